/*
 * Runs the results screen that follows an arena battle. Entering the game state registers the
 * controller, whose Initialize queues jobs for the backdrop, the leaderboard definitions, the
 * results view and, when one is due, the level-up popup. ShowResults reveals the view either when
 * the jobs are done or, with a level-up, when that popup closes. From then on the view's taps
 * arrive as dispatched actions and become state changes. The jobs and the tap handlers share one
 * transition context.
 */
#include "events/arena/results/lta_pvp_battle_results_controller.h"

#include "events/arena/model/lta_state_utils.h"
#include "events/arena/results/lta_pvp_battle_results_view.h"
#include "events/daily/widgets/daily_pvp_reward_helper.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_domain_controller.h"
#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_controller_registry.h"
#include "gamedata/server_enums.h"
#include "player/inventory/inventory_game_state.h"
#include "player/model/player_domain_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/pvp/widgets/pvp_battle_results_backdrop_view.h"

namespace Taviolo {

REGISTER_TYPE(LtaPvpBattleResultsController);

void LtaPvpBattleResultsGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<LtaPvpBattleResultsController>(context);
}

REGISTER_TYPE(LtaPvpBattleResultsGameState);

// A context of another type ends in FeatureInitializeFailed before a job is queued. Otherwise each
// job gets a callback to call, or pass on, when it is done, and FeatureInitializeFinish waits for
// the whole list.
void LtaPvpBattleResultsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // Kept as a member because the job callbacks and the action handlers read it long after this
    // method has returned, and CreateContext hands it out again.
    _context = Cast<LtaPvpBattleResultsGameState::TransitionContext>(context);
    if (!_context) {
        FeatureInitializeFailed("Incorrect context type");
        return;
    }
    // Created after the context check, so it stays null when that check fails; TickUpdate and
    // Shutdown test for this. It gets its widget only once the results view has loaded.
    _dailyPvpRewardHelper = Scope().Instantiate<DailyPvpRewardHelper>();
    // Kinds of points that the client does not know are not shown.
    std::erase_if(_context->CombatPoints, [](const Message<Serverproto::CombatPoints>& points) {
        // The null test comes first because the type is read through the pointer. Entries are
        // erased from the context itself, so the view counts only what is left: five entries with
        // one null and one of unknown type give three rows.
        return !points || EnumFromServer<Gamedata::CombatPointType>(static_cast<uint64_t>(points->type())) ==
                              Gamedata::CombatPointType::Invalid;
    });

    const auto jobs = New<SyncJobExecutor>();
    jobs->Add({this, [this](Action loaded) {
                   const auto show = [this, loaded](const Ref<PvpBattleResultsBackdropView>& backdrop) {
                       if (_context->Victory) {
                           backdrop->ShowVictory();
                       } else {
                           backdrop->ShowDefeat();
                       }
                       loaded();
                   };
                   LoadAndRegisterView<PvpBattleResultsBackdropView>({this, show}, true);
               }});
    // A battle rejoined as the app starts comes here before home has told the leaderboard challenges, whose
    // milestones the results show.
    jobs->Add({this, [this](Action known) { _leaderBoardChallengeDc->LoadDefinitions(known); }});
    // Queued after the definitions because SetData looks up the arena's challenge among them once.
    // Without a match the combat point rows get no milestone item.
    jobs->Add({this, [this](Action loaded) {
                   const auto keep = [this, loaded](const Ref<LtaPvpBattleResultsView>& view) {
                       _resultsView = view;
                       // The literal false says that the player made no top placement, so the
                       // confirm button here leads to the lobby. The last argument pairs each
                       // squad with its player's battle number, which decides whose dead a report
                       // counts for.
                       view->SetData(_context->Victory, _context->Draw, _context->LimitedTimeArena,
                                     _context->LocalPlayer, _context->OtherPlayer,
                                     _context->LocalPlayerBattleUnits, _context->OtherPlayerBattleUnits,
                                     _context->DeadUnitReport, _context->CombatPoints, false,
                                     {_context->LocalPlayerId, _context->OtherPlayerId});
                       view->SetPvpTakeoverData(_context->PvpTakeoverResult);
                       // The helper works on a widget owned by the view, so this cannot happen
                       // before the view is there.
                       _dailyPvpRewardHelper->Initialize(view->DailyPvpRewardWidget());
                       loaded();
                   };
                   LoadAndRegisterView<LtaPvpBattleResultsView>({this, keep}, false);
               }});
    // The same request data serves the check and the dispatch below, so the popup type that was
    // checked is the one asked for.
    const DPopupRequestAction levelUp{TypeOf<PassportSeasonLevelUpController>(),
                                      PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned()};
    // A popup that is refused never closes, and the results would wait for it for ever.
    _showsLevelUp = _playerDc->PendingPassportSeasonLevelUp() &&
                    _popupControllerRegistry->CanShow(levelUp.PopupControllerType, false);
    if (_showsLevelUp) {
        // The job's own callback travels inside the request, so ending this job is left to whoever
        // handles the popup.
        jobs->Add({this, [this, levelUp](Action opened) {
                       _dispatchSystem->Dispatch(
                           DPopupRequestAction{levelUp.PopupControllerType, levelUp.Context, opened});
                   }});
    }
    jobs->Execute({this, [this] {
                       // With a level-up the results wait for the popup's close action; without
                       // one nothing else would show them.
                       if (!_showsLevelUp) {
                           ShowResults();
                       }
                       FeatureInitializeFinish(_context);
                   }});
}

// Reached from the end of the jobs and from the closing of a level-up popup. The second does not
// look at _showsLevelUp, so the null test covers a close that comes before the view has loaded.
void LtaPvpBattleResultsController::ShowResults() {
    if (_resultsView) {
        _resultsView->Show(true);
    }
}

// The view and the helper do not tick by themselves here: the view's count-down and trophies stand
// still without this call.
void LtaPvpBattleResultsController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_resultsView) {
        _resultsView->TickUpdate();
    }
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->TickUpdate();
    }
}

void LtaPvpBattleResultsController::Shutdown() {
    AFeatureController::Shutdown();
    if (_dailyPvpRewardHelper) {
        _dailyPvpRewardHelper->Shutdown();
    }
}

// Builds a new container on each call from this controller's scope, for the arena helpers that
// need more than the dispatch system.
Ref<WidgetDependencyContainer> LtaPvpBattleResultsController::Dependencies() {
    return New<WidgetDependencyContainer>(Ref<Container>(&Scope()), _dispatchSystem.Get(), _lm.Get());
}

// Shared by the milestones action, which looks up the table id, and the progress widget, which
// sends it along.
void LtaPvpBattleResultsController::EnterMilestones(uint64_t tableId) {
    EnterState<EventMilestoneRewardGameState>(LtaStateUtils::PersonalMilestones(tableId));
}

void LtaPvpBattleResultsController::HandleDispatchAction(DLtaPvpBattleResultsViewAction action) {
    using Type = DLtaPvpBattleResultsViewAction::Type;
    // The arena may be null. Lobby, top placement and milestones then do nothing, while chat and
    // inventory work without it.
    const Message<Serverproto::LimitedTimeArena>& arena = _context->LimitedTimeArena;
    switch (action.ActionType) {
        case Type::ChatWidget:
            LtaStateUtils::OpenChat(*_dispatchSystem, action.ChatChannel);
            return;
        case Type::Inventory:
            EnterState<InventoryGameState>(LtaStateUtils::Emotes());
            return;
        case Type::Lobby:
            if (arena) {
                LtaStateUtils::Enter(Dependencies(), arena);
            }
            return;
        case Type::PlayerHasTopPlacement:
            if (arena) {
                // IsShutdown goes along as a callback, so that the helper can ask whether this
                // controller is still running.
                LtaStateUtils::EnterCelebrateForTopPlacement(
                    Dependencies(), arena, {this, &LtaPvpBattleResultsController::IsShutdown});
            }
            return;
        case Type::Milestones: {
            if (!arena) {
                return;
            }
            // The lookup takes the definition and the arena's start time together, and only the
            // first part of the result is used. When no challenge is found the tap has no effect.
            const auto challenge =
                _leaderBoardChallengeDc
                    ->GetLeaderboardChallenge(arena->leaderboard_challenge_definition(), arena->start_time())
                    .first;
            if (challenge) {
                EnterMilestones(challenge->milestone_rewards().id());
            }
            return;
        }
    }
}

// Other popups can close while this screen is up, so both the action and the controller's type
// must match before the results are shown.
void LtaPvpBattleResultsController::HandleDispatchAction(DPopupControllerAction action) {
    if (action.Action == DPopupControllerAction::ActionType::Close &&
        Is<PassportSeasonLevelUpController>(action.PopupController)) {
        ShowResults();
    }
}

void LtaPvpBattleResultsController::HandleDispatchAction(DLtaLeaderboardProgressWidgetAction action) {
    if (action.ActionType == DLtaLeaderboardProgressWidgetAction::Type::Clicked) {
        EnterMilestones(action.MilestoneRewardsTableId);
    }
}

}  // namespace Taviolo
