/*
 * Runs the popup that frames the arena's ranking and collection tabs. Initialize loads the main
 * view and the footer, ViewsLoaded dresses the footer for preview, celebration or normal use, and
 * InitializePopUp then asks for the first content popup. The content itself sits in separate
 * popups, requested by dispatch. The current selection lives in the context: the rules answer a
 * tab action with a reaction, the selection is written back, and then the reaction is carried out.
 * Shutdown drops both views, so the handlers test for them before using them.
 */
#include "events/arena/tabs/lta_units_rewards_tab_controller.h"

#include "engine/core/lists.h"
#include "events/arena/collection/lta_units_spells_collection_controller.h"
#include "events/arena/collection/lta_units_spells_collection_view.h"
#include "events/arena/leaderboard/lta_leaderboard_controller.h"
#include "events/arena/leaderboard/lta_leaderboard_view.h"
#include "events/arena/model/lta_phase_controller.h"
#include "events/arena/tabs/lta_units_rewards_tab_view.h"
#include "events/daily/widgets/daily_pvp_reward_helper.h"
#include "events/model/event_domain_controller.h"
#include "framework/jobs/job_executor.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {

REGISTER_TYPE(LtaUnitsRewardsTabController);

void LtaUnitsRewardsTabController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // The rest of the popup works from this context, so one of another type ends the setup before
    // a view is loaded.
    _currentContext = Cast<Context>(context);
    if (!_currentContext) {
        completed();
        return;
    }
    const auto jobs = New<SyncJobExecutor>();
    jobs->Add({this, [this](Action done) {
                   LoadView<LtaUnitsRewardsTabView>({this,
                                                     [this, done](const Ref<LtaUnitsRewardsTabView>& view) {
                                                         _view = view;
                                                         done();
                                                     }},
                                                    false);
               }});
    jobs->Add({this, [this](Action done) {
                   _viewController->Load<LtaUnitsRewardsTabFooterView>(
                       {this,
                        [this, done](const Ref<LtaUnitsRewardsTabFooterView>& view) {
                            _tabFooterView = view;
                            done();
                        }},
                       {this, &LtaUnitsRewardsTabController::IsShutdown}, false);
               }});
    jobs->Execute({this, [this, completed] { ViewsLoaded(completed); }});
}

void LtaUnitsRewardsTabController::ViewsLoaded(const Action& completed) {
    // Both views are needed from here on. If either is missing the caller is still told that setup
    // is over, but no content popup is requested.
    if (!_view || !_tabFooterView) {
        completed();
        return;
    }
    _view->Show(true);
    _tabFooterView->Show(true);
    _tabFooterView->InitializeFooter();
    _tabFooterView->PassBackTo(_view);
    _dailyPvpRewardHelper = Scope().Instantiate<DailyPvpRewardHelper>();
    _dailyPvpRewardHelper->Initialize(_tabFooterView->FooterView()->DailyPvpRewardWidget());
    const Message<Serverproto::LimitedTimeArena>& arena = _currentContext->LimitedTimeArenaData;
    // The preview wins over the celebration when a caller sets both.
    if (_currentContext->PreviewMode) {
        _view->SetToPreviewMode(arena);
        _tabFooterView->SetFooterPreviewMode(arena);
    } else if (_currentContext->CelebrateMode) {
        _tabFooterView->SetFooterCelebrationMode(arena, _eventDc->GetLtaStatus(arena->definition_id()));
    } else {
        // Only this normal face takes the footer context the caller passed; the squad part of the
        // footer is switched off.
        _tabFooterView->UpdateFooterState(_currentContext->FooterContext);
        _tabFooterView->SetSquadUiEnabled(false);
    }
    InitializePopUp(completed);
}

void LtaUnitsRewardsTabController::InitializePopUp(const Action& completed) {
    if (LtaUnitsRewardsTabRules::IsRankingCategory(_currentContext->Category)) {
        // With no leaderboard available the choice is forced to Rewards, even if the caller asked
        // for LeaderBoard. When one is available, an unset choice becomes LeaderBoard and a set
        // one is kept.
        _currentContext->RankingsCategory =
            IsLeaderboardAvailable()
                ? _currentContext->RankingsCategory.value_or(RankingsCategory::LeaderBoard)
                : RankingsCategory::Rewards;
        OpenLeaderboard(completed);
    } else {
        OpenCollection(_currentContext->UnitsCategory != UnitsCategory::Units, completed);
    }
    // The view is told the selection last, after the rankings choice above has been settled, so
    // that its tabs agree with the popup requested.
    _view->SetData(_currentContext->LimitedTimeArenaData);
    _view->SetTabCategoryData(_currentContext->Category, _currentContext->UnitsCategory,
                              _currentContext->RankingsCategory);
}

void LtaUnitsRewardsTabController::OpenLeaderboard(const Action& completed) {
    // An unset choice counts as LeaderBoard here too, since only an exact match with Rewards picks
    // Rewards. Tab actions reach this method without passing through InitializePopUp.
    const RankingsCategory rankings = _currentContext->RankingsCategory == RankingsCategory::Rewards
                                          ? RankingsCategory::Rewards
                                          : RankingsCategory::LeaderBoard;
    // Completion is reported through the content popup's initialized callback, not on return from
    // this method. Tab changes pass nullptr because nothing waits for them.
    _dispatchSystem->Dispatch(
        DPopupRequestAction{.PopupControllerType = TypeOf<LtaLeaderboardController>(),
                            .Context = New<LtaLeaderboardController::Context>(
                                _currentContext->Category, rankings, _currentContext->LimitedTimeArenaData,
                                _currentContext->FooterContext, _currentContext->PreviewMode),
                            .PopupInitializedCallback = completed,
                            .CanShow = {this, [] { return true; }}});
}

void LtaUnitsRewardsTabController::OpenCollection(bool spells, const Action& completed) {
    _dispatchSystem->Dispatch(DPopupRequestAction{
        .PopupControllerType = TypeOf<LtaUnitsSpellsCollectionController>(),
        .Context = spells ? CreateLtaSpellCollectionContext() : CreateLtaUnitCollectionContext(),
        .PopupInitializedCallback = completed,
        .CanShow = {this, [] { return true; }}});
}

Ref<GameStateTransitionContext> LtaUnitsRewardsTabController::CreateLtaUnitCollectionContext() const {
    return CreateCollectionContext(UnitsCategory::Units);
}

Ref<GameStateTransitionContext> LtaUnitsRewardsTabController::CreateLtaSpellCollectionContext() const {
    return CreateCollectionContext(UnitsCategory::Spells);
}

Ref<GameStateTransitionContext> LtaUnitsRewardsTabController::CreateCollectionContext(
    UnitsCategory category) const {
    // Units and spells get the same restriction, whitelists and preview flag; only the category
    // tells them apart. CelebrateMode is not handed on.
    return New<LtaUnitsSpellsCollectionController::Context>(
        category, _currentContext->LimitedTimeArenaData, _currentContext->BattleRestriction,
        _currentContext->LtaWhiteListedUnits, _currentContext->LtaWhiteListedSpells,
        _currentContext->FooterContext, _currentContext->PreviewMode);
}

void LtaUnitsRewardsTabController::Shutdown() {
    APopupController::Shutdown();
    // The footer came straight from the view controller, so it is released there by hand; for the
    // main view, loaded through LoadView, only the reference is dropped here.
    _viewController->Release(_tabFooterView);
    _tabFooterView = nullptr;
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->Shutdown();
        _dailyPvpRewardHelper = nullptr;
    }
    _view = nullptr;
}

void LtaUnitsRewardsTabController::TickUpdate() {
    APopupController::TickUpdate();
    if (_tabFooterView) {
        _tabFooterView->TickUpdate();
    }
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->TickUpdate();
    }
}

// Without a context or an arena the answer is no, so callers need not test for either first.
bool LtaUnitsRewardsTabController::IsLeaderboardAvailable() const {
    return _currentContext && _currentContext->LimitedTimeArenaData &&
           EventDomainController::GetIsLtaLeaderboardAvailable(*_currentContext->LimitedTimeArenaData);
}

LtaUnitsRewardsTabRules::Selection LtaUnitsRewardsTabController::Selection() const {
    return {_currentContext->Category, _currentContext->UnitsCategory, _currentContext->RankingsCategory};
}

void LtaUnitsRewardsTabController::Keep(const LtaUnitsRewardsTabRules::Selection& selection) {
    _currentContext->Category = selection.Category;
    _currentContext->UnitsCategory = selection.UnitsCategory;
    _currentContext->RankingsCategory = selection.RankingsCategory;
}

void LtaUnitsRewardsTabController::HandleBackButton(const Ref<UI::AView>&) {
    // While the view exists it is asked to leave; closing directly is for a popup whose view never
    // loaded or is already gone.
    if (_view) {
        _view->Leave();
        return;
    }
    Close();
}

void LtaUnitsRewardsTabController::HandleDispatchAction(DLtaUnitsRewardsTabViewAction action) {
    if (!_currentContext || !_view) {
        return;
    }
    LtaUnitsRewardsTabRules::Selection selection = Selection();
    const LtaUnitsRewardsTabRules::Reaction reaction = LtaUnitsRewardsTabRules::React(
        selection, action, IsLeaderboardAvailable(), PlayerExtensions::IsInAnyClub(_playerDc->Record()));
    // The selection is written back before the reaction is carried out, because OpenLeaderboard
    // builds its popup from the context; written later, that popup would open with the old
    // categories.
    Keep(selection);
    // Reactions are tried in this order and only the first one set is carried out: closing wins
    // over the club list, and a leaderboard over a collection.
    if (reaction.CloseTabPopup) {
        Close();
        return;
    }
    if (reaction.EnterClubList) {
        EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
        return;
    }
    if (reaction.OpenLeaderboard) {
        OpenLeaderboard(nullptr);
    } else if (reaction.OpenCollection) {
        OpenCollection(_view->CurrentUnitsCategory() == UnitsCategory::Spells, nullptr);
    }
}

void LtaUnitsRewardsTabController::HandleDispatchAction(DLtaJoinedAction) {
    if (_tabFooterView && _currentContext) {
        _tabFooterView->UpdateFooterState(_currentContext->FooterContext);
    }
}

/// Over the squad screen the footer follows its arena, as when a closed window ends under the popup; the
/// preview and celebration faces stay as they are.
void LtaUnitsRewardsTabController::HandleDispatchAction(DLtaPhaseElapsedAction action) {
    if (!_tabFooterView || !_currentContext || !_currentContext->LimitedTimeArenaData ||
        _currentContext->PreviewMode || _currentContext->CelebrateMode) {
        return;
    }
    const uint64_t arenaId = _currentContext->LimitedTimeArenaData->definition_id();
    // Phase changes of other arenas leave the footer alone. With arena 12 open, changes for arenas
    // 7 and 12 give one update, not one for each change.
    if (Lists::Any(action.PhaseChanges, [arenaId](const LtaPhaseController::LtaPhaseChange& change) {
            return change.LimitedTimeArena && change.LimitedTimeArena->definition_id() == arenaId;
        })) {
        _tabFooterView->UpdateFooterState(_currentContext->FooterContext);
    }
}

/// The footer draws over whichever content popup has just come up.
void LtaUnitsRewardsTabController::HandleDispatchAction(UI::DViewShownAction action) {
    if (!_tabFooterView || !action.View ||
        (!Cast<LtaUnitsSpellsCollectionView>(action.View) && !Cast<LtaLeaderboardView>(action.View))) {
        return;
    }
    // The footer goes one above the popup: a popup at order 20 puts it at 21. Depths are sorted
    // after the change so that they are worked out from the new order.
    _tabFooterView->SetSortingOrder(action.View->SortingOrder() + 1);
    _viewController->SortViewDepths();
}

}  // namespace Taviolo
