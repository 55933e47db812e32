#pragma once

#include <cstdint>
#include <string>

#include "battle/squad/squad_select_game_state.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/controls/cost_button.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/views/view.h"
#include "social/pvp/model/social_pvp_actions.h"

namespace Tessark {
class GameStateMachineNavigationTracker;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Taviolo {

class CostController;
class GamedataDomainController;
class PlayerAvatar;
class SocialPvpBattleInviteMessageController;
class SystemDialogManager;

/// The friendly lobby over the squad screen: the opponent, one count-down (to the invite's expiry while it
/// waits, then to the battle) and the bolster button. When the invite expires it says so and goes back to
/// the challenges; when the battle's count-down ends it presses Battle for the player.
class SocialPvpLobbyView final : public AStandardView,
                                 public Handles<DSocialPvpInviteStatusUpdatedDynamicMessageAction,
                                                DSocialPvPLobbyAction, DSocialPvpBattleStarted> {
public:
    enum class InvitationState { InvitationSent, InvitationAccepted, InvitationInvalid };

    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Label>, TimerLabel);
        SERIALIZED(Ref<CostButton>, BolsterButton);
        SERIALIZED(Ref<SceneObject>, BolsterVfx);
        SERIALIZED(Ref<Taviolo::PlayerAvatar>, Avatar);
        SERIALIZED(Ref<Label>, Username);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, BolsterAudio);
        SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, BolsterLoopAudio);
    };

    bool WillHandleBackButton() const override { return false; }

    void Initialize(const Ref<SquadSelectGameState::SocialPvpContext>& context);
    void TickUpdate();
    /// The pushed acceptance of this lobby's challenge.
    void AcceptInvitation(int64_t battleStartExpiry);
    void InvalidateInvitation() { _invitationState = InvitationState::InvitationInvalid; }

    InvitationState State() const { return _invitationState; }
    const std::string& ChallengeId() const { return _challengeId; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DSocialPvpInviteStatusUpdatedDynamicMessageAction action) override;
    void HandleDispatchAction(DSocialPvPLobbyAction action) override;
    void HandleDispatchAction(DSocialPvpBattleStarted action) override;

    void ShowAcceptedLook();
    void ConfirmBolster();
    /// Greys the bolster once paid, whose tap then says so and asks nothing again.
    void ShowBolsterApplied();
    /// True only on the tick in which the timer runs out.
    static bool CheckTimerExpiry(const Ref<TimerLabel>& timer);
    void InviteExpired();

    Ref<TimerLabel> _inviteExpiryTimer;
    Ref<TimerLabel> _battleCountDownTimer;
    int64_t _battleTimer = 0;
    InvitationState _invitationState = InvitationState::InvitationSent;
    std::string _challengeId;
    bool _isBolsterInProgress = false;
    bool _isAlreadyTriggeredBattle = false;
    /// The friend's acceptance of this challenge has been logged.
    bool _isAcceptanceLogged = false;
    Inject<GameStateMachineNavigationTracker> _navigationTracker{this};
    Inject<GamedataDomainController> _gameDC{this};
    Inject<CostController> _costController{this};
    Inject<SystemDialogManager> _dialogManager{this};
    InjectOptional<SocialPvpBattleInviteMessageController> _socialPvpBattleInviteMessageController{this};
};

}  // namespace Taviolo
