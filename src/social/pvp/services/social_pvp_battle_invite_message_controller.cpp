/*
 * Turns pushed challenge and friend-online actions into drop-down messages shown one at a time,
 * and keeps the challenge state that other code asks for. Handlers only queue: TickUpdate starts
 * the front entry when nothing blocks it, the view runs the animation, and MessageFinished removes
 * the entry and lets the next one start. The entry on show stays at the front of its queue until
 * then, and the queue edits here rely on that. Queues outlive ReleaseAssets, so a release and a
 * new load lose no entry already queued. Changes to the two settings go to the server and reach
 * the local player record only on success.
 */
#include "social/pvp/services/social_pvp_battle_invite_message_controller.h"

#include <algorithm>

#include "app/kit/resync/unanswered_call_guard.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/popups/i_contextual_message_controller.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view_controller.h"
#include "gamedata/owned_records.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "social/pvp/services/social_pvp_battle_invite_message_view.h"
#include "social/pvp/services/social_pvp_challenge_controller.h"

namespace Taviolo {

REGISTER_TYPE(SocialPvpBattleInviteMessageController);

namespace {

using Source = DSocialPvpBattleKelvoSdkLogs::Source;

}  // namespace

// The challenge controller is made in the callback of LoadAssets, which runs after a failed load
// too, so chat challenges have their controller even when the message view is absent. It is made
// here and not in LoadAssets because assets may be released and loaded again, while one challenge
// controller serves until Shutdown.
void SocialPvpBattleInviteMessageController::Initialize(Action finished) {
    LoadAssets({this, [this, finished] {
                    _socialPvpChallengeController = Scope().Instantiate<SocialPvpChallengeController>();
                    _socialPvpChallengeController->Initialize();
                    _socialPvpChallengeController->ReadLostStepsItself();
                    if (finished) {
                        finished();
                    }
                }});
}

// Calls finished on success and on failure alike, so whoever waits for it is not held up by a
// missing view. Registering for actions comes last, once _view is set and initialized. At the
// first load this is still before the challenge controller exists, which is why the handlers check
// that pointer.
void SocialPvpBattleInviteMessageController::LoadAssets(Action finished) {
    _viewController->Load<SocialPvpBattleInviteMessageView>(
        {this,
         [this, finished](const Ref<SocialPvpBattleInviteMessageView>& view) {
             _view = view;
             _view->Initialize();
             _dispatchSystem->Register(this);
             if (finished) {
                 finished();
             }
         }},
        {this, &SocialPvpBattleInviteMessageController::IsShutdown}, false, nullptr,
        // Without its view the app still starts; the pushes then go unheard.
        {this, [this, finished] {
             LogError("Failed to load the friendly challenge messages");
             if (finished) {
                 finished();
             }
         }});
}

// Stops the actions first, then gives up the view. Queues, withdrawn ids and the last acceptance
// stay, so LoadAssets can pick up where this left off. Also runs as part of Shutdown, possibly
// with no view loaded.
void SocialPvpBattleInviteMessageController::ReleaseAssets() {
    _dispatchSystem->Unregister(this);
    if (_view) {
        _viewController->Release(_view);
    }
    _view = nullptr;
    // A message cut off by the release never reports its end. Its entry stays at the front of its queue and
    // shows again once the view is back, instead of holding every later message back for good.
    _canShowNextMessage = true;
    // With nothing marked as showing, DropWaitingInvites treats the front invite as waiting again,
    // so a withdrawal that comes after a reload can still remove it.
    _showing.reset();
}

// The flag is set before anything is torn down, because the pending view load and the availability
// call ask IsShutdown to learn whether they should still report back.
void SocialPvpBattleInviteMessageController::Shutdown() {
    _isShutdown = true;
    ReleaseAssets();
    if (_socialPvpChallengeController) {
        _socialPvpChallengeController->Shutdown();
        _socialPvpChallengeController = nullptr;
    }
    if (_guard) {
        _guard->Shutdown();
        _guard = nullptr;
    }
    _battleInviteQueue.clear();
    _playerOnlineQueue.clear();
    _invalidChallengeIds.clear();
    _opponentSquad.clear();
    // A reply silenced by the shutdown never lifts the scrim.
    _statusScrim.Release();
}

// Starts at most one message per call. Invites go before online notices: while an invite is queued
// the method returns before looking at the other queue, even if the invite itself cannot show yet.
// Outside battle an invite waits for the state machine's permission; in battle it shrinks to the
// indicator. Online notices have no battle form and wait until they may show.
void SocialPvpBattleInviteMessageController::TickUpdate() {
    if (_battleCovers.AnyStands() || !_canShowNextMessage || _isAnyActivePopup || !_view ||
        _contextualMessageController->IsCurrentMessageShowing()) {
        return;
    }
    const bool mayShow = _gameStateMachine->CanShowSocialPvpBattleInvite();
    if (!_battleInviteQueue.empty()) {
        if (mayShow) {
            // Lowered before the view starts, so the following ticks return early until
            // MessageFinished raises it again.
            _canShowNextMessage = false;
            Show(Shown::Invite);
        } else if (_gameStateMachine->IsInBattle()) {
            _canShowNextMessage = false;
            // Set by hand, as this branch does not go through Show. The indicator counts as a
            // showing invite, so a withdrawal meanwhile leaves the front entry for MessageFinished
            // to pop.
            _showing = Shown::Invite;
            _view->Show(true);
            _view->ShowInGameMessageIndicator({this, [this] { MessageFinished(Shown::Invite); }});
        }
        return;
    }
    if (!_playerOnlineQueue.empty() && mayShow) {
        _canShowNextMessage = false;
        Show(Shown::Online);
    }
}

// The queue of the given kind must not be empty, as its front is read without a check; TickUpdate
// makes sure of that. The entry is not popped here.
void SocialPvpBattleInviteMessageController::Show(Shown which) {
    _showing = which;
    _view->Show(true);
    // The kind is captured with the callback, so that the end of the message pops the queue it
    // came from, whatever has been added to the other one in the meantime.
    const Action finished{this, [this, which] { MessageFinished(which); }};
    if (which == Shown::Invite) {
        const DSocialPvpInviteStatusUpdatedDynamicMessageAction& front = _battleInviteQueue.front();
        _view->ShowInviteMessage(front.ChallngerPlayerProfile, front.ChallengeId, finished);
    } else {
        _view->ShowPlayerIsOnline(_playerOnlineQueue.front().Profile, finished);
    }
}

// The single place where a shown entry leaves its queue. The emptiness checks cover a queue that
// was cleared while its message was still on show.
void SocialPvpBattleInviteMessageController::MessageFinished(Shown which) {
    _showing.reset();
    if (_view) {
        _view->Show(false);
    }
    // An invite shown only as the battle's sign goes with it: it is not offered again after the battle.
    if (which == Shown::Invite && !_battleInviteQueue.empty()) {
        _battleInviteQueue.pop_front();
    } else if (which == Shown::Online && !_playerOnlineQueue.empty()) {
        _playerOnlineQueue.pop_front();
    }
    _canShowNextMessage = true;
}

// Has to run before the new entry is pushed. The flag starts out false, and with both queues empty
// this raises it, so the first message can start. Called after the push it would find a queue that
// is not empty and leave the flag down. With a message on show its entry is still queued, so the
// flag stays false and the newcomer waits for MessageFinished.
void SocialPvpBattleInviteMessageController::AllowNextMessageIfIdle() {
    _canShowNextMessage = _canShowNextMessage || AreQueuesEmpty();
}

bool SocialPvpBattleInviteMessageController::IsInviteQueued(std::string_view challengeId) const {
    return std::ranges::any_of(
        _battleInviteQueue, [challengeId](const auto& queued) { return queued.ChallengeId == challengeId; });
}

// Popping is left to MessageFinished for the invite on show; erasing it here would make that pop
// take the next invite instead. With A showing and B, C waiting, a withdrawal of B searches from
// index 1 and leaves A, C. A withdrawal of A finds nothing to erase. With no invite showing, the
// search starts at index 0.
void SocialPvpBattleInviteMessageController::DropWaitingInvites(std::string_view challengeId) {
    const bool isFrontShowing = _showing == Shown::Invite && !_battleInviteQueue.empty();
    const auto waiting = _battleInviteQueue.begin() + (isFrontShowing ? 1 : 0);
    _battleInviteQueue.erase(
        std::remove_if(waiting, _battleInviteQueue.end(),
                       [challengeId](const auto& queued) { return queued.ChallengeId == challengeId; }),
        _battleInviteQueue.end());
}

bool SocialPvpBattleInviteMessageController::IsValidChallenge(std::string_view challengeId) const {
    return std::ranges::find(_invalidChallengeIds, challengeId) == _invalidChallengeIds.end();
}

// Only the latest status that is neither an invite, a rejection nor a cancellation is remembered,
// so a later one for another challenge turns this false for the earlier id. A cancellation does
// not reset it; IsValidChallenge answers that separately.
bool SocialPvpBattleInviteMessageController::IsBattleInviteAccpted(std::string_view challengeId) const {
    return _battleInvitStatus.ChallengeId == challengeId &&
           _battleInvitStatus.Status == Serverproto::CHALLENGE_ACCEPTED;
}

// Reading consumes. If the stored squad is of challenge B and A is asked for, B is popped and
// dropped, the result is empty, and a later request for B is empty as well. A second request for
// the same challenge also gets nothing until another squad is pushed.
DSocialPvpSquadUpdateDynamicMessage SocialPvpBattleInviteMessageController::GetOpponentsSquad(
    std::string_view challengeId) {
    while (!_opponentSquad.empty()) {
        DSocialPvpSquadUpdateDynamicMessage squad = std::move(_opponentSquad.front());
        _opponentSquad.pop_front();
        if (squad.ChallengeId == challengeId) {
            return squad;
        }
    }
    return {};
}

void SocialPvpBattleInviteMessageController::HandleDispatchAction(
    DSocialPvpInviteStatusUpdatedDynamicMessageAction action) {
    if (action.ChallengeId.empty()) {
        return;
    }
    switch (action.Status) {
        case Serverproto::CHALLENGE_REJECTED:
        case Serverproto::CHALLENGE_CANCELED:
            // Recorded even when no such invite is queued, so that an invite arriving after its
            // own withdrawal is turned away below.
            _invalidChallengeIds.push_back(action.ChallengeId);
            DropWaitingInvites(action.ChallengeId);
            return;
        case Serverproto::CHALLENGE_INVITE:
            // A network may tell an invite twice, or after its withdrawal that overtook it on the way.
            if (!IsValidChallenge(action.ChallengeId) || IsInviteQueued(action.ChallengeId)) {
                return;
            }
            // Sent before the action is moved into the queue, since its id is read here. Repeated
            // and withdrawn invites have returned already and are not logged.
            _dispatchSystem->Dispatch(DSocialPvpBattleKelvoSdkLogs{.Name = action.ChallengeId,
                                                                   .St2 = "BATTLE_INVITE_RECIEVED",
                                                                   .Src = Source::DROP_DOWN_MESSAGE});
            AllowNextMessageIfIdle();
            _battleInviteQueue.push_back(std::move(action));
            return;
        default:
            _battleInvitStatus = std::move(action);
            return;
    }
}

// The search includes the notice on show, as that one is still in the queue. Notices without a
// profile or with an empty id cannot be told apart, so they are queued without the check.
void SocialPvpBattleInviteMessageController::HandleDispatchAction(DSocialPvpPlayerIsOnline action) {
    // The same friend's notice told twice shows once.
    const std::string& friendId = action.Profile ? action.Profile->id() : std::string();
    if (!friendId.empty() && std::ranges::any_of(_playerOnlineQueue, [&friendId](const auto& queued) {
            return queued.Profile && queued.Profile->id() == friendId;
        })) {
        return;
    }
    AllowNextMessageIfIdle();
    _playerOnlineQueue.push_back(std::move(action));
}

void SocialPvpBattleInviteMessageController::HandleDispatchAction(
    DSocialPvpBattleInviteMessageViewAction action) {
    switch (action.ActionType) {
        case DSocialPvpBattleInviteMessageViewAction::Type::Accept:
            if (_socialPvpChallengeController) {
                // Accepting does not pop the invite; the callback only hides the view. The entry
                // leaves the queue when the view reports the end of the message.
                _socialPvpChallengeController->AcceptChallenge(action.Challenger, action.ChalllengeId,
                                                               {this,
                                                                [this] {
                                                                    if (_view) {
                                                                        _view->Show(false);
                                                                    }
                                                                }},
                                                               nullptr, Source::DROP_DOWN_MESSAGE);
            }
            break;
        case DSocialPvpBattleInviteMessageViewAction::Type::Dismiss:
            // The invite stays open on the server and in the friends list.
            _dispatchSystem->Dispatch(DSocialPvpBattleKelvoSdkLogs{.Name = action.ChalllengeId,
                                                                   .St2 = "BATTLE_INVITE_IGNORED",
                                                                   .Src = Source::DROP_DOWN_MESSAGE});
            break;
    }
}

void SocialPvpBattleInviteMessageController::HandleDispatchAction(DBattleStateTransitionViewAction action) {
    _battleCovers.Follow(action);
}

void SocialPvpBattleInviteMessageController::HandleDispatchAction(DPopupsActiveAction action) {
    _isAnyActivePopup = action.ActiveCount > 0;
}

void SocialPvpBattleInviteMessageController::HandleDispatchAction(
    DSocialPvpSquadUpdateDynamicMessage action) {
    for (const auto& unit : action.Units) {
        Serverproto::BindPartialFields(*unit);
    }
    for (const auto& spell : action.Spells) {
        Serverproto::BindPartialFields(*spell);
    }
    // Cleared before the push, so a newer squad replaces the stored one even when it belongs to
    // another challenge.
    _opponentSquad.clear();
    _opponentSquad.push_back(std::move(action));
}

// Once cleared, IsValidChallenge is true again for ids withdrawn before, and a late invite of one
// of them would be queued.
void SocialPvpBattleInviteMessageController::HandleDispatchAction(DSocialPvpClearInvalidChallengeList) {
    _invalidChallengeIds.clear();
}

void SocialPvpBattleInviteMessageController::HandleDispatchAction(DSendSocialPvpChallengeFromChat action) {
    if (_socialPvpChallengeController) {
        _socialPvpChallengeController->SendChallenge(action.PlayerSimpleProfile, nullptr, nullptr, action.Src,
                                                     action.ChallengePostId);
    }
}

// Status and scrim choice are copied out of the action, because the callbacks run after this
// handler has returned. The player record changes only on success, so after a failure it still
// holds the old value for the screen to go back to.
void SocialPvpBattleInviteMessageController::HandleDispatchAction(DSocialPvpPlayerAvailabilityStatus action) {
    if (action.ShowScrim) {
        _statusScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    }
    auto request = NewMessage<Serverproto::UpdatePlayerAvailabilityRequest>();
    request->set_status(action.Status);
    const Serverproto::PlayerAvailabilityStatus status = action.Status;
    const bool showScrim = action.ShowScrim;
    _playerService->UpdatePlayerAvailability(
        request, {.success = {this,
                              [this, status](const auto&) {
                                  if (const auto& player = _playerDC->Player()) {
                                      player->set_availibility_status(status);
                                  }
                              }},
                  .failure = {this, &SocialPvpBattleInviteMessageController::StatusNotSaved},
                  .done = {this,
                           [this, showScrim] {
                               // Both settings share one scrim hold. A call that took none must
                               // not release it, or it would lift the scrim of a popups change
                               // still waiting for its answer.
                               if (showScrim) {
                                   _statusScrim.Release();
                               }
                           }},
                  .silence = {this, &SocialPvpBattleInviteMessageController::IsShutdown}});
}

void SocialPvpBattleInviteMessageController::HandleDispatchAction(DSocialPvpPlayerOnlineNotifstatus action) {
    _statusScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    auto request = NewMessage<Serverproto::UpdateReceivePlayerOnlinePopupsStatusRequest>();
    request->set_status(action.Status);
    const Serverproto::ReceivePlayerOnlinePopupsStatus status = action.Status;
    _playerService->UpdateReceivePlayerOnlinePopupsStatus(
        request, {.success = {this,
                              [this, status](const auto&) {
                                  if (const auto& player = _playerDC->Player()) {
                                      player->set_receive_player_online_popups(status);
                                  }
                              }},
                  .failure = {this, &SocialPvpBattleInviteMessageController::StatusNotSaved},
                  .done = {this, [this] { _statusScrim.Release(); }}});
}

// When the guard takes the failure on itself, the notice is not sent from here; it follows from
// the read callback set in Guard. Other failures are announced at once.
void SocialPvpBattleInviteMessageController::StatusNotSaved(int64_t code) {
    if (Guard().Failed(code)) {
        return;
    }
    _dispatchSystem->Dispatch(DSocialPvpStatusNotSavedAction{});
}

// Made on the first failure and kept until Shutdown, so the read callback is set once. The
// callback holds the controller weakly because the controller itself owns the guard.
UnansweredCallGuard& SocialPvpBattleInviteMessageController::Guard() {
    if (!_guard) {
        _guard = Scope().Instantiate<UnansweredCallGuard>();
        _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                             _dispatchSystem->Dispatch(DSocialPvpStatusNotSavedAction{});
                             finished(true);
                         }});
    }
    return *_guard;
}

}  // namespace Taviolo
