/*
 * Runs the challenge screen: it decides which tabs exist, and what each shows, from the definition
 * and status in its context. The view reports a choice of tab and menu as an action, which leads
 * to the ranked rewards, a hidden-board notice, the club list or a fetched leaderboard. A fetch
 * holds a scrim from its start until the board shows, the screen changes or the controller shuts
 * down. The remaining actions lead away from the board, to milestones, player profiles, club
 * contributions and reward details.
 */
#include "social/leaderboard_challenge/screen/leaderboard_challenge_controller.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "events/milestones/event_milestone_reward_game_state.h"
#include "events/model/event_extensions.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/input/ui_input_react_controller.h"
#include "framework/jobs/job_executor.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "home/model/hud_config.h"
#include "home/profile/player_profile_game_state.h"
#include "player/item_details/item_count_info_popup_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/hub/social_game_state.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_club_contribution_controller.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_list_item.h"
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_potential_rewards_widget.h"

namespace Taviolo {

REGISTER_TYPE(LeaderboardChallengeController);

class HomeGameState;

namespace {
// Passed as the rank when the player has none to show. Ranks count upwards from the best, so a
// negative one falls inside no band and no row is marked.
constexpr int32_t NO_PLAYER_RANK = -1;
}  // namespace

void LeaderboardChallengeController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _context = Cast<LeaderboardChallengeGameState::LeaderboardChallengeTransitionContext>(context);
    // The rest of the class dereferences the context and its definition, so a start without them
    // ends here, before a view is loaded.
    if (!_context || !_context->Definition) {
        FeatureInitializeFailed("Incorrect context type");
        return;
    }
    LoadAndRegisterView<LeaderboardChallengeView>(
        {this, [this](const Ref<LeaderboardChallengeView>& view) {
             _view = view;
             const Serverproto::LeaderboardChallengeDefinition& definition = *_context->Definition;
             view->Initialize(_inputReactController.Get());
             view->SetData(_context->Definition,
                           LeaderboardChallengeDomainController::IsLeaderboardHidden(definition));
             // A tab exists only if its board has rewards, and the order of these checks is the
             // order in which the tabs are passed on. A definition with personal and club rewards
             // but no global ones gives Personal, then ClubGlobal.
             std::vector<LeaderboardChallengeTab> tabs;
             if (LeaderboardChallengeUtils::AreRewardsDefined(definition.personal_rewards())) {
                 tabs.push_back(LeaderboardChallengeTab::Personal);
             }
             if (LeaderboardChallengeUtils::AreRewardsDefined(definition.global_rewards())) {
                 tabs.push_back(LeaderboardChallengeTab::PlayerGlobal);
             }
             if (LeaderboardChallengeUtils::AreRewardsDefined(definition.club_global_rewards())) {
                 tabs.push_back(LeaderboardChallengeTab::ClubGlobal);
             }
             view->SetActiveTabs(tabs);
             _dispatchSystem->Dispatch(DHudShowAction{DHudConfig::Default()});
             // Reported only once the view has its data and tabs, so the feature does not count as
             // started while the view is still loading.
             FeatureInitializeFinish(_context);
         }});
}

void LeaderboardChallengeController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Ticks can arrive before the view has finished loading.
    if (_view) {
        _view->TickUpdate();
    }
}

Ref<GameStateTransitionContext> LeaderboardChallengeController::CreateContext() {
    return _context;
}

// The tab's score, or null when there is no status or the status has no score for that board.
// Callers must check for null, and they substitute `NO_PLAYER_RANK` or 0 points. The pointer leads
// into the context's status and must not outlive it.
const Serverproto::LeaderboardChallengeScoringInfo* LeaderboardChallengeController::ScoringInfo(
    LeaderboardChallengeTab tab) const {
    const Message<Serverproto::LeaderboardChallengeStatus>& status = _context->Status;
    if (!status) {
        return nullptr;
    }
    switch (tab) {
        case LeaderboardChallengeTab::Personal:
            return status->has_personal_score_info() ? &status->personal_score_info() : nullptr;
        case LeaderboardChallengeTab::ClubGlobal:
            return status->has_club_score_info() ? &status->club_score_info() : nullptr;
        case LeaderboardChallengeTab::PlayerGlobal:
            return status->has_global_score_info() ? &status->global_score_info() : nullptr;
    }
    // Reached only by a value outside the enumeration, since the switch covers each tab and has no
    // default.
    return nullptr;
}

// Returns a reference into the definition, or into the static default instance when there are no
// personal tables, so nothing is copied.
const LeaderboardChallengeUtils::RewardBands& LeaderboardChallengeController::Bands(
    LeaderboardChallengeTab tab) const {
    const Serverproto::LeaderboardChallengeDefinition& definition = *_context->Definition;
    // A negative tier is logged and read as the first table. `GetLeaderBoardRewards` would clamp
    // -1 to the same table, so what this branch adds is the log entry. Tiers past the last table
    // are left to that function's clamp.
    if (tab == LeaderboardChallengeTab::Personal && _context->Status &&
        _context->Status->personal_challenge_tier() < 0) {
        Log::Error(LogCategory::Leaderboard, "Got invalid challenge tier in status - got value of {0}",
                   _context->Status->personal_challenge_tier());
        const auto& tables = definition.personal_rewards();
        return tables.empty() ? Serverproto::LeaderboardChallengeRankedRewards::default_instance().rewards()
                              : tables[0].rewards();
    }
    return LeaderboardChallengeUtils::GetLeaderBoardRewards(definition, _context->Status, tab);
}

void LeaderboardChallengeController::HandleDispatchAction(DLeaderboardChallengeSelectTabAction action) {
    if (!_view) {
        return;
    }
    const LeaderboardChallengeUtils::RewardBands& bands = Bands(action.Tab);
    // Ranked rewards come from the definition alone, so this case is settled first. It needs no
    // fetch, and it works for a player without a club and while the board is hidden.
    if (action.Menu == LeaderboardChallengeMenu::RankedRewards) {
        const auto* info = ScoringInfo(action.Tab);
        _view->ShowRankRewards(bands, info != nullptr ? info->rank() : NO_PLAYER_RANK);
        return;
    }
    // A player without a club has no club standing to look at, so the tab leads to the list of
    // clubs instead.
    if (action.Tab == LeaderboardChallengeTab::ClubGlobal &&
        !PlayerExtensions::IsInAnyClub(_playerDC->Record())) {
        EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
        return;
    }
    const Serverproto::LeaderboardChallengeDefinition& definition = *_context->Definition;
    // While the board is hidden nothing is fetched. The view gets the end time, the bands and the
    // player's own points, with 0 standing in when there is no score.
    if (LeaderboardChallengeDomainController::IsLeaderboardHidden(definition)) {
        const auto* info = ScoringInfo(action.Tab);
        _view->SetHidden(true, EventExtensions::ToDateTime(definition.end_time()), &bands,
                         info != nullptr ? info->points() : 0, action.Tab);
        return;
    }
    LoadLeaderboard(action.Tab);
}

void LeaderboardChallengeController::Shutdown() {
    // A board that loads after the screen has gone never lifts the scrim.
    _loadScrim.Release();
    AFeatureController::Shutdown();
}

// Fetches the tab's board and shows it, or leaves for the home screen when the fetch fails. The
// definition must be present, which `Initialize` has ensured.
void LeaderboardChallengeController::LoadLeaderboard(LeaderboardChallengeTab tab) {
    _loadScrim.Take(_dispatchSystem.Get());
    const Serverproto::LeaderboardChallengeDefinition& definition = *_context->Definition;
    // Both results are shared pointers because the callbacks run after this function may have
    // returned. The job writes them and the completion reads them.
    const auto entries = std::make_shared<std::vector<LeaderboardChallengeEntry>>();
    const auto failed = std::make_shared<bool>(false);
    const auto jobs = New<SyncJobExecutor>();
    const uint64_t id = definition.definition_id();
    const uint64_t start = definition.start_time();
    // The job calls `finished` after a failure as well, with `failed` set, so the completion below
    // runs either way and can lift the scrim.
    jobs->Add({this, [this, id, start, tab, entries, failed](Action finished) {
                   LeaderboardChallengeUtils::LoadLeaderBoardEntries(
                       id, start, *_leaderboardDC, tab,
                       {this,
                        [entries, failed, finished](bool success,
                                                    const std::vector<LeaderboardChallengeEntry>& loaded) {
                            *entries = loaded;
                            *failed = !success;
                            finished();
                        }},
                       {this, &LeaderboardChallengeController::IsShutdown});
               }});
    jobs->Execute({this, [this, tab, entries, failed] {
                       if (*failed) {
                           EnterState<HomeGameState>();
                           // The change of state covers the screen from here.
                           _loadScrim.Release();
                           return;
                       }
                       const Serverproto::LeaderboardChallengeDefinition& shown = *_context->Definition;
                       // Before the start there are no standings, so the rewards are shown without
                       // a rank. The comparison is strict: with a start at 12:00, a synced time of
                       // 11:59 shows the rewards and 12:00 shows the leaderboard.
                       if (EventExtensions::ToDateTime(shown.start_time()) > Chronos::SyncedRealTimeUtc()) {
                           _view->ShowRankRewards(Bands(tab), NO_PLAYER_RANK);
                       } else {
                           _view->ShowLeaderboard(Bands(tab), *entries);
                       }
                       // Comes after the view has changed, so the player cannot tap the old
                       // content while the new board is being put in place.
                       _loadScrim.Release();
                   }});
}

void LeaderboardChallengeController::HandleDispatchAction(DLeaderboardChallengeViewAction action) {
    if (action.ActionType != DLeaderboardChallengeViewAction::Type::GoToMilestones) {
        return;
    }
    const Serverproto::LeaderboardChallengeDefinition& definition = *_context->Definition;
    AnalyticsData tags;
    // The start time is part of the id, so two runs of one definition stay apart: definition 42
    // started at 1000 gives "42_1000".
    tags["LEADERBOARD_ID"] = Format("{0}_{1}", definition.definition_id(), definition.start_time());
    // Without a status only `LEADERBOARD_ID` is sent.
    if (const Message<Serverproto::LeaderboardChallengeStatus>& status = _context->Status) {
        const int32_t tier = status->personal_challenge_tier();
        // The first board with both a score and rewards names the shard: personal, then global,
        // then club. The personal case also needs a tier that indexes a table, so tier 2 with two
        // tables falls through to the global check. A personal shard joins the table's id to the
        // challenge group, while the other two join it to the tier. If none fits, the tag is left
        // out.
        if (status->has_personal_score_info() &&
            LeaderboardChallengeUtils::AreRewardsDefined(definition.personal_rewards()) && tier >= 0 &&
            tier < definition.personal_rewards_size()) {
            tags["LEADERBOARD_SHARD"] =
                Format("{0}_{1}", definition.personal_rewards(tier).id(), status->challenge_group_index());
        } else if (status->has_global_score_info() &&
                   LeaderboardChallengeUtils::AreRewardsDefined(definition.global_rewards())) {
            tags["LEADERBOARD_SHARD"] = Format("{0}_{1}", definition.global_rewards().id(), tier);
        } else if (status->has_club_score_info() &&
                   LeaderboardChallengeUtils::AreRewardsDefined(definition.club_global_rewards())) {
            tags["LEADERBOARD_SHARD"] = Format("{0}_{1}", definition.club_global_rewards().id(), tier);
        }
    }
    // `tags` is moved into the context, so it must not be read after this point.
    EnterState<EventMilestoneRewardGameState>(New<EventMilestoneRewardGameState::Context>(
        action.RewardTableId, EventMilestoneRewardType::Personal, MilestoneTypes::LeaderboardChallenge,
        std::move(tags), EventExtensions::ToDateTime(definition.end_time()), 0, std::string{}));
}

void LeaderboardChallengeController::HandleDispatchAction(DLeaderboardChallengeShowTargetAction action) {
    // With no id there is neither a profile nor a club to open.
    if (action.ID.empty()) {
        return;
    }
    if (!action.IsClub) {
        EnterState<PlayerProfileGameState>(
            New<PlayerProfileGameState::RemotePlayerTransitionContext>(action.ID));
        return;
    }
    // The popup finds its definition by this pair of id and start time, so both must come from the
    // challenge on screen.
    Serverproto::LeaderboardChallengeIdentifier challenge;
    challenge.set_definition_id(_context->Definition->definition_id());
    challenge.set_start_time(_context->Definition->start_time());
    _dispatchSystem->Dispatch(DPopupRequestAction{
        .PopupControllerType = TypeOf<LeaderboardChallengeClubContributionController>(),
        .Context = New<LeaderboardChallengeClubContributionController::Context>(challenge, action.ID)});
}

void LeaderboardChallengeController::HandleDispatchAction(DKothRankRewardSelectedAction action) {
    // The request is empty when the action gives nothing to show, and then no popup is asked for.
    if (std::optional<DPopupRequestAction> request = RewardInfoPopupRequest(action)) {
        _dispatchSystem->Dispatch(*request);
    }
}

void LeaderboardChallengeController::HandleDispatchAction(DInventoryItemListItemAction action) {
    // The owner tells which kind of row the tapped item belongs to. The casts are tried in turn
    // and give null for another type, so an item owned by something else is ignored. For a
    // leaderboard row the popup is requested here, while the other two owners are asked to show
    // their rewards themselves.
    if (const auto row = Cast<LeaderboardChallengeListItem>(action.OwnerIdentifier)) {
        _dispatchSystem->Dispatch(
            DPopupRequestAction{.PopupControllerType = TypeOf<ItemCountInfoPopupController>(),
                                .Context = New<ItemCountInfoPopupController::TransitionContext>(
                                    row->RewardItems(), row->GetRewardsTitle())});
    } else if (const auto band = Cast<KothRankRewardListItem>(action.OwnerIdentifier)) {
        band->RequestRewardInfoPopup();
    } else if (const auto widget = Cast<LeaderboardChallengePotentialRewardsWidget>(action.OwnerIdentifier)) {
        widget->ShowRewardDetails();
    }
}

}  // namespace Taviolo
