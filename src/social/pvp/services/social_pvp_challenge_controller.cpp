/*
 * Carries a friendly challenge from the player's tap to the squad screen. Each step builds a
 * request and a reply handler and hands both to `Send`, which records the step, holds the scrim
 * and calls the player service. Handlers tell the caller, log the event and, for invites,
 * acceptances and resumes, enter the squad screen. Pushed statuses come in separately by dispatch
 * and are kept by challenge id, because a push may overtake the reply to the invite it belongs to.
 * A failure goes to the guard first and to an error dialog after that. `Initialize` comes before
 * the first push can be heard, and `Shutdown` silences what is still under way.
 */
#include "social/pvp/services/social_pvp_challenge_controller.h"

#include <algorithm>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "battle/squad/squad_select_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "net/rpc_extensions.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(SocialPvpChallengeController);

namespace {

using State = SquadSelectGameState;
using Request = Message<Serverproto::ModifySocialPvpInviteRequest>;

// Fills in only what the steps share. An invite passes an empty challenge id, since the server's
// reply is what names the challenge, and adds its opponent and chat post itself.
Request NewRequest(Serverproto::SocialPvpInviteActions action, const std::string& challengeId) {
    auto request = NewMessage<Serverproto::ModifySocialPvpInviteRequest>();
    request->set_action(action);
    request->set_challenge_id(challengeId);
    return request;
}

// Gives the context a message of its own, so that it does not depend on how long the reply lives.
Message<Serverproto::ItemCount> BolsterCostOf(const Serverproto::ModifySocialPvpInviteResponse& reply) {
    auto cost = NewMessage<Serverproto::ItemCount>();
    cost->CopyFrom(reply.bolster_cost());
    return cost;
}

Message<Serverproto::PlayerProfileSimple> ChallengerOf(
    const Serverproto::ModifySocialPvpInviteResponse& reply) {
    auto challenger = NewMessage<Serverproto::PlayerProfileSimple>();
    challenger->CopyFrom(reply.challenger());
    return challenger;
}

}  // namespace

void SocialPvpChallengeController::Initialize() {
    _dispatchSystem->Register<DSocialPvpInviteStatusUpdatedDynamicMessageAction>(this);
}

// The controller holds the guard by `Ref`, so the guard's way back is weak; two strong references
// would keep both alive for good.
void SocialPvpChallengeController::ReadLostStepsItself() {
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, &SocialPvpChallengeController::ReadTheLostStep});
    _ownsGuard = true;
}

void SocialPvpChallengeController::Shutdown() {
    // Set first, because every call under way asks `IsShutdown` to learn whether its callbacks may
    // still run.
    _isShutDown = true;
    // A guard given through `SetGuard` belongs to the screen, which may still use it: that one is
    // only let go, not shut down.
    if (_guard && _ownsGuard) {
        _guard->Shutdown();
    }
    _guard = nullptr;
    _dispatchSystem->Unregister(this);
    // A reply silenced by the shutdown never lifts the scrim.
    _sendScrim.Release();
}

void SocialPvpChallengeController::HandleDispatchAction(
    DSocialPvpInviteStatusUpdatedDynamicMessageAction action) {
    // These two fields follow the latest push of whichever challenge, so a rejection of one clears
    // the acceptance of another. Decisions about a particular challenge go by `_pushedOutcomes`
    // instead.
    _isChallengeAccepted = action.Status == Serverproto::CHALLENGE_ACCEPTED;
    _battleEndExpiry = action.BattleStartExpiryUtc;
    switch (action.Status) {
        case Serverproto::CHALLENGE_ACCEPTED:
            // An acceptance told again, or after the challenge has ended, changes nothing.
            _pushedOutcomes.try_emplace(action.ChallengeId, PushedOutcome{true, action.BattleStartExpiryUtc});
            break;
        case Serverproto::CHALLENGE_REJECTED:
        case Serverproto::CHALLENGE_CANCELED:
            // Overwrites an earlier acceptance, whereas `try_emplace` above never overwrites. Told
            // as accepted, cancelled, accepted, a challenge ends as not accepted, because the
            // third push finds an entry already there. With `insert_or_assign` in both places the
            // late repeat would revive it.
            _pushedOutcomes.insert_or_assign(action.ChallengeId, PushedOutcome{});
            break;
        default:
            break;
    }
}

// The reply decides between two contexts: one for an invite that still waits for its answer, one
// for a challenge that is already accepted. The choice needs both the reply's status and any push
// kept for the same challenge id.
void SocialPvpChallengeController::SendChallenge(const Profile& opponentProfile, Sent OnChallengeSent,
                                                 Action OnError, Source src,
                                                 const std::string& challengePostId) {
    Request request = NewRequest(Serverproto::CHALLENGE_INVITE, {});
    request->set_chat_post_id(challengePostId);
    // A null profile is sent as an empty opponent id; the request itself still goes out.
    request->set_opponent_id(opponentProfile ? opponentProfile->id() : std::string());
    const auto replied = [this, opponentProfile, OnChallengeSent, src, challengePostId](const Reply& reply) {
        // The reply has its own status constant. `CHALLENGE_ACCEPTED`, without `STATUS`, is the
        // value used in pushes and as the action of a request.
        const bool acceptedReply = reply->status() == Serverproto::CHALLENGE_STATUS_ACCEPTED;
        if (OnChallengeSent) {
            OnChallengeSent(reply->challenge_id(), acceptedReply);
        }
        // A pushed status counts only when it is of this very challenge: an acceptance of an earlier one
        // must not send an unanswered invite down the accepted path, nor a push of another challenge that
        // came after this one's acceptance keep it from it.
        const auto pushed = _pushedOutcomes.find(reply->challenge_id());
        const bool pushedOfThisChallenge = pushed != _pushedOutcomes.end();
        // Copied before the erase below, which invalidates the iterator. The copy picks the path
        // and may also supply the battle's start expiry: with 0 in the reply and 5000 in the push,
        // 5000 is used; with 7000 in the reply, the reply's 7000 wins. Without a push the reply's
        // value stands, even 0.
        const PushedOutcome outcome = pushedOfThisChallenge ? pushed->second : PushedOutcome{};
        if (pushedOfThisChallenge) {
            _pushedOutcomes.erase(pushed);
        }
        const bool acceptedByPush = outcome.IsAccepted;
        if (!acceptedReply && !acceptedByPush) {
            LogEvent(reply->challenge_id(), "BATTLE_INVITE_SENT", src, challengePostId, true);
            // The opponent here is the profile the caller passed in, and `false` marks the
            // challenge as not yet accepted. The accepted path below takes the challenger from the
            // reply instead.
            EnterSquadSelect(New<State::SocialPvpChallengeSendContext>(
                opponentProfile, reply->challenge_id(), reply->invite_expiration_timestamp(),
                reply->battle_start_expiration_timestamp(), false, BolsterCostOf(*reply)));
            return;
        }
        // Accepted in the reply, or by a push that the reply carried or that came before it.
        const int64_t battleStart = reply->battle_start_expiration_timestamp() != 0 || !pushedOfThisChallenge
                                        ? reply->battle_start_expiration_timestamp()
                                        : outcome.BattleStartExpiry;
        LogEvent(reply->challenge_id(), "BATTLE_INVITE_ACCEPTED", src, challengePostId, true);
        EnterSquadSelect(New<State::SocialPvpChallengAcceptContext>(
            ChallengerOf(*reply), reply->challenge_id(), reply->invite_expiration_timestamp(), battleStart,
            true, BolsterCostOf(*reply)));
    };
    Send(request, {this, replied}, OnError);
}

void SocialPvpChallengeController::ResumeChallenge(const Profile& opponentProfile,
                                                   const std::string& challengeId, Sent OnChallengeResumed,
                                                   Action OnError) {
    const auto replied = [this, opponentProfile, OnChallengeResumed](const Reply& reply) {
        // A resume may be answered without a challenge. Then there is no lobby to enter, and the
        // caller's callback does not run either.
        if (reply->challenge_id().empty()) {
            return;
        }
        const bool accepted = reply->status() == Serverproto::CHALLENGE_STATUS_ACCEPTED;
        if (OnChallengeResumed) {
            OnChallengeResumed(reply->challenge_id(), accepted);
        }
        // Uses the general context for both cases and carries the acceptance as a flag, unlike an
        // invite, which picks a context type for each. A resume logs no event.
        EnterSquadSelect(New<State::SocialPvpContext>(
            opponentProfile, reply->challenge_id(), reply->invite_expiration_timestamp(),
            reply->battle_start_expiration_timestamp(), accepted, BolsterCostOf(*reply)));
    };
    Send(NewRequest(Serverproto::CHALLENGE_RESUME, challengeId), {this, replied}, OnError);
}

void SocialPvpChallengeController::AcceptChallenge(const Profile&, const std::string& challengeId,
                                                   Action OnChallengeAccepted, Action OnError, Source src) {
    const auto replied = [this, challengeId, OnChallengeAccepted, src](const Reply& reply) {
        if (OnChallengeAccepted) {
            OnChallengeAccepted();
        }
        EnterSquadSelect(New<State::SocialPvpChallengAcceptContext>(
            ChallengerOf(*reply), reply->challenge_id(), reply->invite_expiration_timestamp(),
            reply->battle_start_expiration_timestamp(), true, BolsterCostOf(*reply)));
        // Logs the id the caller asked for, without club or chat post.
        LogEvent(challengeId, "BATTLE_INVITE_ACCEPTED", src, {}, false);
    };
    Send(NewRequest(Serverproto::CHALLENGE_ACCEPTED, challengeId), {this, replied}, OnError);
}

// The player id is not used: the challenge id alone names what is withdrawn. Success changes no
// screen, so updating the display is left to `OnChallengeCancelled`.
void SocialPvpChallengeController::CancelChallenge(const std::string&, const std::string& challengeId,
                                                   Action OnChallengeCancelled, Action OnError) {
    const auto replied = [this, challengeId, OnChallengeCancelled](const Reply&) {
        if (OnChallengeCancelled) {
            OnChallengeCancelled();
        }
        LogEvent(challengeId, "BATTLE_INVITE_CANCELLED", Source::FRIENDS_VIEW, {}, false);
    };
    Send(NewRequest(Serverproto::CHALLENGE_CANCELED, challengeId), {this, replied}, OnError);
}

// Works as `CancelChallenge` does, with its own action and event; the opponent id is likewise
// unused.
void SocialPvpChallengeController::RejectChallenge(const std::string&, const std::string& challengeId,
                                                   Action OnChallengeRejected, Action OnError) {
    const auto replied = [this, challengeId, OnChallengeRejected](const Reply&) {
        if (OnChallengeRejected) {
            OnChallengeRejected();
        }
        LogEvent(challengeId, "BATTLE_INVITE_REJECTED", Source::FRIENDS_VIEW, {}, false);
    };
    Send(NewRequest(Serverproto::CHALLENGE_REJECTED, challengeId), {this, replied}, OnError);
}

// The one way to the server for all five steps, so the guard's check, the record of the step and
// the scrim apply to each of them.
void SocialPvpChallengeController::Send(const Request& request, Callback<void(const Reply& reply)> success,
                                        Action OnError) {
    // While the outcome of an earlier step is unknown, a new one is dropped: no scrim, no request
    // and neither callback. `_lastStep` must stay untouched here, as the guard's read still
    // compares the server's list with it.
    if (_guard && !_guard->IsSure()) {
        return;
    }
    // Recorded before the call, so that a failure can be checked against it. An invite to friend
    // f7 leaves f7 and an empty challenge id; accepting challenge c3 leaves an empty opponent and
    // c3.
    _lastStep = {request->action(), request->opponent_id(), request->challenge_id()};
    // Taken before the request goes out, so that a second tap cannot send the step twice. The hold
    // ends in `done`, in `ShowErrorMessage` or in `Shutdown`.
    _sendScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    // A reply that leads to another screen has asked for that change by then, which covers the way on.
    const Action done = {this, [this] { _sendScrim.Release(); }};
    _playerService->ModifySocialPvpInvite(
        request, {.success = std::move(success),
                  .failure = {this, [this, OnError](int64_t code) { ShowErrorMessage(code, OnError); }},
                  .done = done,
                  .silence = {this, &SocialPvpChallengeController::IsShutdown}});
}

// Tries the explanations in order: a lost answer goes to the guard, an undefined code is left
// without a dialog, and the rest gets an alert. `OnError` runs only from the alert's callback, so
// a caller must not count on it after every failure. The scrim is released first because two of
// the ways out return early.
void SocialPvpChallengeController::ShowErrorMessage(int64_t code, Action OnError) {
    _sendScrim.Release();
    // The server may have taken a step whose answer never came: the screen reads what it holds.
    if (_guard && _guard->Failed(code)) {
        return;
    }
    // The transport's own codes have no text: the connection dialog speaks for them.
    if (!Serverproto::ResponseCode_IsValid(static_cast<int>(code))) {
        return;
    }
    std::string key = RpcExtensions::GetLocalizationKey(code);
    // Some defined codes carry no text of their own (a challenge already withdrawn or answered).
    if (key.empty()) {
        key = RpcExtensions::GetLocalizationKey(Serverproto::Error);
    }
    // `OnError` is tested because callers may pass none, as the resume in `ReadTheLostStep` does.
    _dialogManager->Alert(_lm->Localize(key), {this, [OnError] {
                                                   if (OnError) {
                                                       OnError();
                                                   }
                                               }});
}

// Finds out from the challenges list whether the server took the last step, and if so resumes that
// challenge in place of the lost reply.
void SocialPvpChallengeController::ReadTheLostStep(const Callback<void(bool isRead)>& finished) {
    const auto listed = [this, finished](const Message<Serverproto::SocialChallengesListResponse>& response) {
        const auto taken = std::ranges::find_if(
            response->friends(),
            [this](const Serverproto::Friend& entry) { return HoldsTheLastStep(entry); });
        // The read has succeeded even if no friend matches: that the server holds nothing of the
        // step is an answer too.
        finished(true);
        if (taken == response->friends().end()) {
            return;
        }
        // Once the guard is sure again, or the resume would wait on the read that has just ended.
        const Serverproto::SocialPvpStats& stats = taken->socialpvpstats();
        auto opponent = NewMessage<Serverproto::PlayerProfileSimple>();
        opponent->CopyFrom(taken->profile());
        // The id comes from the list because a lost invite never learned its own: the reply would
        // have brought it. `_lastStep.Action` is read before the call, as `Send` then overwrites
        // it with the resume. For a resume `HoldsTheLastStep` is false, so one that is lost in
        // turn does not start another.
        ResumeChallenge(opponent,
                        _lastStep.Action == Serverproto::CHALLENGE_INVITE ? stats.activeinvitesent()
                                                                          : stats.activeinvitereceived(),
                        nullptr, nullptr);
    };
    _playerService->SocialPvpChallenges(NewMessage<Serverproto::SocialChallengesListRequest>(),
                                        {.success = {this, listed},
                                         .failure = {this, [finished](int64_t) { finished(false); }},
                                         .silence = {this, &SocialPvpChallengeController::IsShutdown}});
}

bool SocialPvpChallengeController::HoldsTheLastStep(const Serverproto::Friend& entry) const {
    const Serverproto::SocialPvpStats& stats = entry.socialpvpstats();
    switch (_lastStep.Action) {
        case Serverproto::CHALLENGE_INVITE:
            // A challenge of the player's to that friend stands, whether or not taken up since.
            return !_lastStep.OpponentId.empty() && entry.profile().id() == _lastStep.OpponentId &&
                   !stats.activeinvitesent().empty();
        case Serverproto::CHALLENGE_ACCEPTED:
            // The empty check matters: a friend without a received invite has an empty id there,
            // which would equal an empty recorded one. The id alone is not enough either, since
            // the entry must also be marked active.
            return !_lastStep.ChallengeId.empty() && stats.activeinvitereceived() == _lastStep.ChallengeId &&
                   stats.ischallengeactive();
        default:
            // A withdrawal, a refusal or a resume leads to no lobby of its own.
            return false;
    }
}

// The three kinds of context meet here as their base type, and each entry asks for the scrim of a
// state change.
void SocialPvpChallengeController::EnterSquadSelect(const Ref<GameStateTransitionContext>& context) {
    _gameStateMachine->EnterState<SquadSelectGameState>(context, DShowScrimAction::ForStateChange());
}

// Callers pass the challenge id as `name`. With `withClub` false, the chat post is left out along
// with the club; with no player loaded, only the club fields keep their defaults.
void SocialPvpChallengeController::LogEvent(const std::string& name, const char* st2, Source src,
                                            const std::string& challengePostId, bool withClub) {
    DSocialPvpBattleKelvoSdkLogs log{.Name = name, .St2 = st2, .Src = src};
    if (withClub) {
        log.ChallengePostId = challengePostId;
        if (const auto& player = _PlayerDC->Player()) {
            log.ClubName = player->club_name();
            log.ClubID = player->club_id();
        }
    }
    _dispatchSystem->Dispatch(log);
}

}  // namespace Taviolo
