/*
 * Drives the arena's leaderboard popup, which shows either rankings or rewards for one of three
 * categories. The current choice lives in the context, and tab actions change it there through
 * SwitchCategory. Rewards go to the view directly, while rankings are first requested, then stored
 * in members and handed over by ShowLeaderBoard. Taps on rows open a reward popup or a player's
 * profile.
 */
#include "events/arena/leaderboard/lta_leaderboard_controller.h"

#include "engine/core/log.h"
#include "events/arena/leaderboard/lta_leaderboard_view.h"
#include "framework/jobs/job_executor.h"
#include "home/profile/player_profile_game_state.h"
#include "player/item_details/item_count_info_popup_controller.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_list_item.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_potential_rewards_widget.h"

namespace Taviolo {

REGISTER_TYPE(LtaLeaderboardController);

// Contest has no case of its own: it takes the default and becomes the Personal tab, as would any
// category added later without a case.
LeaderboardChallengeTab LtaLeaderboardController::TabFor(Category category) {
    switch (category) {
        case Category::Global:
            return LeaderboardChallengeTab::PlayerGlobal;
        case Category::Club:
            return LeaderboardChallengeTab::ClubGlobal;
        default:
            return LeaderboardChallengeTab::Personal;
    }
}

// Answers from the category held in the context, so that has to be up to date before the call.
// Without a context it answers for Contest, which gives the Personal tab.
LeaderboardChallengeTab LtaLeaderboardController::GetTabForCategory(Category) const {
    return TabFor(_currentContext ? _currentContext->Category : Category::Contest);
}

void LtaLeaderboardController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _currentContext = Cast<Context>(context);
    if (!_currentContext) {
        LogWarning("Context was invalid!");
        completed();
        return;
    }
    // The rewards need no request for entries, so the view is loaded at once and filled from the
    // arena alone.
    if (_currentContext->RankingsCategory != RankingsCategory::LeaderBoard) {
        LoadView<LtaLeaderboardView>({this, [this, completed](const Ref<LtaLeaderboardView>& view) {
                                          _leaderBoardView = view;
                                          _leaderBoardView->SetRewardData(
                                              _currentContext->LimitedTimeArena,
                                              GetTabForCategory(_currentContext->Category));
                                          completed();
                                      }});
        return;
    }
    _leaderBoard.clear();
    // The order of the two jobs matters: ShowLeaderBoard, called in the second, reads the entries
    // that the first has stored. Each job has to call its done, or the popup's own callback would
    // not be reached.
    const auto jobs = New<SyncJobExecutor>();
    jobs->Add({this, [this](Action done) { LoadLeaderBoard(_leaderBoard, done); }});
    jobs->Add({this, [this](Action done) {
                   LoadView<LtaLeaderboardView>({this, [this, done](const Ref<LtaLeaderboardView>& view) {
                                                     _leaderBoardView = view;
                                                     ShowLeaderBoard();
                                                     done();
                                                 }});
               }});
    jobs->Execute({this, [completed] { completed(); }});
}

void LtaLeaderboardController::TickUpdate() {
    APopupController::TickUpdate();
    // The view is missing until its asset has loaded, and on the rankings path that comes after
    // the request for entries.
    if (_leaderBoardView) {
        _leaderBoardView->TickUpdate();
    }
}

void LtaLeaderboardController::ShowLeaderBoard() {
    if (_leaderBoardView) {
        // The flag goes along so that the view can tell an empty board from one whose request
        // failed; the list is empty in both cases.
        _leaderBoardView->SetLeaderBoardData(_currentContext->LimitedTimeArena, _leaderBoard,
                                             GetTabForCategory(_currentContext->Category),
                                             _isLeaderBoardKnown);
    }
}

void LtaLeaderboardController::SwitchCategory(Category category, RankingsCategory rankingsCategory) {
    // Tapping the tab that is already open sends no new request. Both values have to match: going
    // from the Global rankings to the Global rewards passes, since the second one differs.
    if (!_currentContext ||
        (category == _currentContext->Category && rankingsCategory == _currentContext->RankingsCategory)) {
        return;
    }
    // Written before anything below runs, because GetTabForCategory and LoadLeaderBoard read the
    // choice from the context.
    _currentContext->Category = category;
    _currentContext->RankingsCategory = rankingsCategory;
    if (rankingsCategory != RankingsCategory::LeaderBoard) {
        // A tab can be tapped while the view is still loading. The choice is already in the
        // context by then, where the load's callback picks it up.
        if (_leaderBoardView) {
            _leaderBoardView->SetRewardData(_currentContext->LimitedTimeArena, GetTabForCategory(category));
        }
        return;
    }
    _leaderBoard.clear();
    // The view is told nothing until the request finishes, when ShowLeaderBoard hands it the new
    // entries.
    LoadLeaderBoard(_leaderBoard, {this, &LtaLeaderboardController::ShowLeaderBoard});
}

/// A failed request still finishes, with no entries, which are then not known to be none.
void LtaLeaderboardController::LoadLeaderBoard(std::vector<LeaderboardChallengeEntry>& entries,
                                               Action finished) {
    entries.clear();
    const Message<Serverproto::LimitedTimeArena>& arena = _currentContext->LimitedTimeArena;
    // The definition and the start time come from the arena and the tab from the context, as they
    // stand when the request is made. The last argument lets the request notice that this
    // controller has shut down.
    LeaderboardChallengeUtils::LoadLeaderBoardEntries(
        arena->leaderboard_challenge_definition(), arena->start_time(), *_leaderboardDc,
        GetTabForCategory(_currentContext->Category),
        {this,
         [this, finished](bool isLoaded, const std::vector<LeaderboardChallengeEntry>& loaded) {
             _leaderBoard = loaded;
             _isLeaderBoardKnown = isLoaded;
             finished();
         }},
        {this, &LtaLeaderboardController::IsShutdown});
}

void LtaLeaderboardController::HandleDispatchAction(DLtaLeaderboardViewAction) {}

void LtaLeaderboardController::HandleDispatchAction(DLtaUnitsRewardsTabViewAction action) {
    using Type = DLtaUnitsRewardsTabViewAction::Type;
    switch (action.ActionType) {
        // The two lists aren't part of this popup, so choosing one closes it just as closing the
        // tab view does. Nothing here opens the list.
        case Type::ShowUnitList:
        case Type::ShowSpellList:
        case Type::TabViewClose:
            Close();
            return;
        case Type::ShowGlobalRankings:
            SwitchCategory(Category::Global, RankingsCategory::LeaderBoard);
            return;
        // The contest group tab goes on as Contest and so, through TabFor, asks for the Personal
        // board.
        case Type::ShowContestGroupRankings:
            SwitchCategory(Category::Contest, RankingsCategory::LeaderBoard);
            return;
        case Type::ShowClubRankings:
            SwitchCategory(Category::Club, RankingsCategory::LeaderBoard);
            return;
        case Type::ShowGlobalRewards:
            SwitchCategory(Category::Global, RankingsCategory::Rewards);
            return;
        case Type::ShowContestGroupRewards:
            SwitchCategory(Category::Contest, RankingsCategory::Rewards);
            return;
        case Type::ShowClubRewards:
            SwitchCategory(Category::Club, RankingsCategory::Rewards);
            return;
        // Concerns the unit list alone, so this popup stays open as it is.
        case Type::UnitListAutoClosed:
            return;
    }
}

void LtaLeaderboardController::HandleDispatchAction(DInventoryItemListItemAction action) {
    // The same action comes from several kinds of widget, and its owner tells which one was
    // tapped. The casts are tried in turn, the first that fits decides, and an owner of another
    // kind is ignored.
    if (const auto row = Cast<LeaderboardChallengeListItem>(action.OwnerIdentifier)) {
        _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<ItemCountInfoPopupController>(),
                                                      New<ItemCountInfoPopupController::TransitionContext>(
                                                          row->RewardItems(), row->GetRewardsTitle())});
    } else if (const auto band = Cast<KothRankRewardListItem>(action.OwnerIdentifier)) {
        band->RequestRewardInfoPopup();
    } else if (const auto widget = Cast<LeaderboardChallengePotentialRewardsWidget>(action.OwnerIdentifier)) {
        widget->ShowRewardDetails();
    }
}

void LtaLeaderboardController::HandleDispatchAction(DKothRankRewardSelectedAction action) {
    // The request is optional: a selected reward with nothing to show gives none, and no popup is
    // dispatched.
    if (std::optional<DPopupRequestAction> request = RewardInfoPopupRequest(action)) {
        _dispatchSystem->Dispatch(*request);
    }
}

void LtaLeaderboardController::HandleDispatchAction(DLeaderboardChallengeShowTargetAction action) {
    // Without an id there is no profile to open.
    if (action.ID.empty()) {
        return;
    }
    // A club's row takes no tap on this board; one that reaches it still opens nothing.
    if (action.IsClub) {
        Engine::LogError("This type of leaderboard element isn't supported on this view.");
        return;
    }
    // Clubs have been turned away above, so the id is taken as a player's.
    EnterState<PlayerProfileGameState>(New<PlayerProfileGameState::RemotePlayerTransitionContext>(action.ID));
}

}  // namespace Taviolo
