#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/states/transition_context.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"
#include "social/pvp/model/social_pvp_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class DispatchSystem;
class GameStateMachine;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class PlayerDomainController;
class SystemDialogManager;
class UnansweredCallGuard;

/// Sends the steps of a friendly challenge to the server (invite, accept, reject, cancel, resume) behind a
/// scrim, explains a refusal in a dialog, logs the challenge's analytics and, once an invite or an answer is
/// taken, opens the squad screen for the battle. Each owner makes, initializes and shuts down its own.
class SocialPvpChallengeController final : public Object,
                                           public Loggable<LogCategory::SocialPvp>,
                                           public Handles<DSocialPvpInviteStatusUpdatedDynamicMessageAction> {
public:
    using Source = DSocialPvpBattleKelvoSdkLogs::Source;
    using Profile = Message<Serverproto::PlayerProfileSimple>;
    /// The challenge's id, and whether it is accepted already.
    using Sent = Callback<void(const std::string& challengeId, bool accepted)>;

    void Initialize();
    /// The owning screen's guard: a step whose answer never came is read again through it, with the screen's
    /// own state, and the next step waits for that.
    void SetGuard(Ref<UnansweredCallGuard> guard) { _guard = std::move(guard); }
    /// For an owner that shows no challenges of its own: a step whose answer never came has the record and
    /// the challenges read again, and where the server took a challenge or its acceptance, the challenge is
    /// resumed, as the step's answer would have led on to its lobby.
    void ReadLostStepsItself();
    /// Replies that come later run none of the callbacks.
    void Shutdown();
    bool IsShutdown() const { return _isShutDown; }

    void SendChallenge(const Profile& opponentProfile, Sent OnChallengeSent, Action OnError, Source src,
                       const std::string& challengePostId);
    void ResumeChallenge(const Profile& opponentProfile, const std::string& challengeId,
                         Sent OnChallengeResumed, Action OnError);
    /// The opponent is taken from the reply.
    void AcceptChallenge(const Profile& opponentProfile, const std::string& challengeId,
                         Action OnChallengeAccepted, Action OnError, Source src);
    void CancelChallenge(const std::string& playerId, const std::string& challengeId,
                         Action OnChallengeCancelled, Action OnError);
    void RejectChallenge(const std::string& opponentId, const std::string& challengeId,
                         Action OnChallengeRejected, Action OnError);

    bool IsChallengeAccepted() const { return _isChallengeAccepted; }
    int64_t BattleEndExpiry() const { return _battleEndExpiry; }

private:
    using Reply = Message<Serverproto::ModifySocialPvpInviteResponse>;

    void HandleDispatchAction(DSocialPvpInviteStatusUpdatedDynamicMessageAction action) override;

    /// Shows the scrim and sends the request. Only cancel and reject hide the scrim when done: the others
    /// leave it to the change of screen that follows.
    void Send(const Message<Serverproto::ModifySocialPvpInviteRequest>& request,
              Callback<void(const Reply& reply)> success, Action OnError);
    void ShowErrorMessage(int64_t code, Action OnError);
    /// The guard's read of `ReadLostStepsItself`.
    void ReadTheLostStep(const Callback<void(bool isRead)>& finished);
    /// Whether that entry of the challenges list holds what the last step would have made.
    bool HoldsTheLastStep(const Serverproto::Friend& entry) const;
    void EnterSquadSelect(const Ref<GameStateTransitionContext>& context);
    void LogEvent(const std::string& name, const char* st2, Source src, const std::string& challengePostId,
                  bool withClub);

    /// Of the last pushed status.
    int64_t _battleEndExpiry = 0;
    bool _isChallengeAccepted = false;
    /// What the pushes have told of each challenge whose reply may still come: whether it was accepted, and
    /// its battle-start expiry. The network may tell a status twice, late or after another challenge's, so an
    /// ended challenge stays ended and a push of another challenge changes nothing of this one.
    struct PushedOutcome {
        bool IsAccepted = false;
        int64_t BattleStartExpiry = 0;
    };
    std::map<std::string, PushedOutcome> _pushedOutcomes;
    bool _isShutDown = false;
    Ref<UnansweredCallGuard> _guard;
    /// Whether `_guard` is this controller's own, made by `ReadLostStepsItself`.
    bool _ownsGuard = false;
    /// The last step sent: what it was, the friend it was sent to, and its challenge.
    struct Step {
        Serverproto::SocialPvpInviteActions Action = Serverproto::CHALLENGE_INVITE;
        std::string OpponentId;
        std::string ChallengeId;
    };
    Step _lastStep;
    /// Holds the player's taps from an answer to a challenge to the server's reply, whatever opens meanwhile.
    ScrimHold _sendScrim;
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<LocalizationManager> _lm{this};
    Inject<SystemDialogManager> _dialogManager{this};
    Inject<PlayerDomainController> _PlayerDC{this};
};

}  // namespace Taviolo
