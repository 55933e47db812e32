/*
 * Runs the popup that lists what each member of a club contributed to a challenge. The start is a
 * chain: find the challenge's definition, initialize the dialog manager, send the contribution and
 * club requests side by side, then load the view and fill it from both replies. A scrim hold spans
 * the chain and also records whether the start is still open, which lets a failure end it once
 * only. After that the controller forwards ticks to its dialogs and answers the view's button by
 * entering the club's hub.
 */
#include "social/leaderboard_challenge/screen/leaderboard_challenge_club_contribution_controller.h"

#include "app/kit/dialogs/dialog_manager.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "net/services/club_service.h"
#include "net/services/event_service.h"
#include "social/hub/social_game_state.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_club_contribution_view.h"

namespace Taviolo {

REGISTER_TYPE(LeaderboardChallengeClubContributionController);

// Keeps the order of `entries`, one contribution for each. The roster serves only to find the
// leader, and the search stops at the first member with that role.
std::vector<Ref<LeaderboardChallengeClubContributionController::ClubContribution>>
LeaderboardChallengeClubContributionController::ConvertToLeaderboardEntries(
    const google::protobuf::RepeatedPtrField<Serverproto::EventMilestoneRewardClubMemberEntry>& entries,
    const Serverproto::Club& club) {
    std::string leaderId;
    for (const Serverproto::ClubRosterEntry& member : club.roster()) {
        if (member.player().club_role() == Serverproto::LEADER_ROLE) {
            leaderId = member.player().id();
            break;
        }
    }
    std::vector<Ref<ClubContribution>> contributions;
    for (const Serverproto::EventMilestoneRewardClubMemberEntry& entry : entries) {
        // Without the check for an empty `leaderId`, a club with no leader in its roster would
        // mark an entry whose player id is also empty.
        contributions.push_back(New<ClubContribution>(Share(entry.player()), entry.amount_earned(),
                                                      !leaderId.empty() && entry.player().id() == leaderId));
    }
    return contributions;
}

void LeaderboardChallengeClubContributionController::Initialize(const Ref<ITransitionContext>& context,
                                                                Action completed) {
    APopupController::Initialize(context, completed);
    // The cast gives null for a context of another type. The definition then stays null as well,
    // so a wrong context and an unknown challenge leave through the same exit below.
    _context = Cast<Context>(context);
    if (_context) {
        _definition = _leaderboardChallengeDC
                          ->GetLeaderboardChallenge(_context->LeaderboardChallenge.definition_id(),
                                                    _context->LeaderboardChallenge.start_time())
                          .first;
    }
    // `completed` is still called, so that whoever waits for the start is not left waiting, and
    // the popup then closes. `_dialogManager` has not been created at this point, which is why
    // `Shutdown` and `TickUpdate` check it for null.
    if (!_definition) {
        completed();
        Close();
        return;
    }
    _dialogManager = Scope().Instantiate<DialogManager>();
    // The popup is not ready until both reads have answered and the list shows; until then it holds the
    // player's taps on its own, whoever else lifts the scrim meanwhile.
    _loadScrim.Take(_dispatchSystem.Get());
    const auto jobs = New<AsyncJobExecutor>();
    // The dialog manager is initialized before the requests go out, since a failed request shows
    // its alert through it.
    jobs->Add({Weak{this}, [this](Action done) { _dialogManager->Initialize(done); }});
    jobs->Execute(
        {this, [this, completed] {
             // A request that fails calls `Failed` and not its `finished`. The executor's
             // completion then does not run, so the view is not loaded with one of the replies
             // missing.
             const auto requests = New<AsyncJobExecutor>();
             requests->Add(
                 {this, [this, completed](Action finished) {
                      const auto request = NewMessage<Serverproto::GetEventMilestoneContributionsRequest>();
                      request->set_club_id(_context->ClubId);
                      // The contributions are looked up by the club and the challenge's personal
                      // milestone table, not by the challenge's own id.
                      request->set_reward_table_id(_definition->personal_milestone_table_id());
                      const auto arrived =
                          [this, finished](
                              const Message<Serverproto::GetEventMilestoneContributionsResponse>& reply) {
                              _clubContributions = reply;
                              finished();
                          };
                      _eventService->GetEventMilestoneContributions(
                          request,
                          {.success = {this, arrived},
                           .failure = {this, [this, completed](int64_t) { Failed(completed); }},
                           .silence = {this, &LeaderboardChallengeClubContributionController::IsShutdown}});
                  }});
             requests->Add(
                 {this, [this, completed](Action finished) {
                      const auto request = NewMessage<Serverproto::ClubRequest>();
                      request->set_id(_context->ClubId);
                      const auto arrived = [this, finished](const Message<Serverproto::ClubResponse>& reply) {
                          _club = Share(reply->club());
                          finished();
                      };
                      _clubService->GetClub(
                          request,
                          {.success = {this, arrived},
                           .failure = {this, [this, completed](int64_t) { Failed(completed); }},
                           .silence = {this, &LeaderboardChallengeClubContributionController::IsShutdown}});
                  }});
             requests->Execute(
                 {this, [this, completed] {
                      LoadView<LeaderboardChallengeClubContributionView>(
                          {this,
                           [this, completed](const Ref<LeaderboardChallengeClubContributionView>& view) {
                               _view = view;
                               // Both replies are stored by now, because each `arrived` sets its
                               // field before it calls `finished`. That is what allows the two
                               // pointers to be dereferenced here without a check.
                               view->SetData(
                                   ConvertToLeaderboardEntries(_clubContributions->club_members(), *_club),
                                   _club);
                               // Lifted only after the view has its data, and before `completed`
                               // reports the popup as ready.
                               _loadScrim.Release();
                               completed();
                           }});
                  }});
         }});
}

// The hold doubles as the flag for a start still in progress. If both requests fail, the first
// failure releases it, and the second finds it released and returns, so `completed` runs once and
// one alert shows.
void LeaderboardChallengeClubContributionController::Failed(const Action& completed) {
    // The alert stands below the scrims: the start ends first, so that its acknowledgement can be tapped,
    // and the other read, if it still comes, waits behind the alert.
    if (!_loadScrim.IsHeld()) {
        return;
    }
    _loadScrim.Release();
    completed();
    _dialogManager->Alert(_lm->Localize("RPC_ERROR_NO_CLUB"), {this, [this] { Close(); }});
}

void LeaderboardChallengeClubContributionController::Shutdown() {
    if (_dialogManager) {
        _dialogManager->Shutdown();
    }
    // Answers silenced by the shutdown never lift the scrim.
    _loadScrim.Release();
    APopupController::Shutdown();
}

void LeaderboardChallengeClubContributionController::TickUpdate() {
    APopupController::TickUpdate();
    if (_dialogManager) {
        _dialogManager->TickUpdate();
    }
}

Ref<ITransitionContext> LeaderboardChallengeClubContributionController::GetCurrentContext() {
    return _context;
}

void LeaderboardChallengeClubContributionController::HandleDispatchAction(
    DLeaderboardChallengeClubContributionViewAction action) {
    // `_club` is null until the club request has answered, and the hub's context is built from it.
    // The action's own `Id` is not read.
    if (action.ActionType == DLeaderboardChallengeClubContributionViewAction::Type::OpenClub && _club) {
        EnterState<SocialGameState>(
            New<SocialGameState::ClubHubContext>(_club, ClubHubRosterSortMode::Default));
    }
}

}  // namespace Taviolo
