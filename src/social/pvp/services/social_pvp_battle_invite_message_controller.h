#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/model/battle_actions.h"
#include "battle/model/battle_covers.h"
#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/popups/popup_actions.h"
#include "framework/tessark.h"
#include "social/pvp/model/social_pvp_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class DispatchSystem;
class GameStateMachine;
class IContextualMessageController;
namespace UI {
class ViewController;
}
}  // namespace Tessark

namespace Taviolo {

class PlayerDomainController;
class SocialPvpBattleInviteMessageView;
class SocialPvpChallengeController;
class UnansweredCallGuard;

/// The app-wide receiver of the friendly challenges' pushes. It drops a message from the top of any screen
/// for each challenge that comes in (to accept or dismiss) and for each friend who comes online, one at a
/// time, and only a small sign while a battle runs. It also keeps what the squad screen asks of a challenge:
/// whether it was withdrawn or declined, its last acceptance and the friend's last squad; and it tells the
/// server the player's two friendly-challenge settings.
class SocialPvpBattleInviteMessageController
    : public Object,
      public IAssetDependentLifecycleObject,
      public Loggable<LogCategory::SocialPvp>,
      public Handles<DSocialPvpInviteStatusUpdatedDynamicMessageAction, DSocialPvpPlayerIsOnline,
                     DSocialPvpBattleInviteMessageViewAction, DBattleStateTransitionViewAction,
                     DPopupsActiveAction, DSocialPvpSquadUpdateDynamicMessage,
                     DSocialPvpClearInvalidChallengeList, DSendSocialPvpChallengeFromChat,
                     DSocialPvpPlayerAvailabilityStatus, DSocialPvpPlayerOnlineNotifstatus> {
public:
    void Initialize(Action finished) override;
    void LoadAssets(Action finished) override;
    void ReleaseAssets() override;
    void Shutdown() override;
    void TickUpdate();
    bool IsShutdown() const { return _isShutdown; }

    /// False once the challenge has been withdrawn or declined.
    bool IsValidChallenge(std::string_view challengeId) const;
    /// Whether the last pushed acceptance is of this challenge; a resumed one does not count.
    bool IsBattleInviteAccpted(std::string_view challengeId) const;
    /// Takes queued squads off their queue until one of that challenge comes; an empty one when none does.
    DSocialPvpSquadUpdateDynamicMessage GetOpponentsSquad(std::string_view challengeId);
    bool AreQueuesEmpty() const { return _battleInviteQueue.empty() && _playerOnlineQueue.empty(); }

private:
    void HandleDispatchAction(DSocialPvpInviteStatusUpdatedDynamicMessageAction action) override;
    void HandleDispatchAction(DSocialPvpPlayerIsOnline action) override;
    void HandleDispatchAction(DSocialPvpBattleInviteMessageViewAction action) override;
    void HandleDispatchAction(DBattleStateTransitionViewAction action) override;
    void HandleDispatchAction(DPopupsActiveAction action) override;
    void HandleDispatchAction(DSocialPvpSquadUpdateDynamicMessage action) override;
    void HandleDispatchAction(DSocialPvpClearInvalidChallengeList action) override;
    void HandleDispatchAction(DSendSocialPvpChallengeFromChat action) override;
    void HandleDispatchAction(DSocialPvpPlayerAvailabilityStatus action) override;
    void HandleDispatchAction(DSocialPvpPlayerOnlineNotifstatus action) override;
    /// A switch that the server did not keep goes back to the record; one whose answer never came may have
    /// been kept, and goes to the record once it has been read again.
    void StatusNotSaved(int64_t code);
    UnansweredCallGuard& Guard();

    enum class Shown { Invite, Online };
    void Show(Shown which);
    void MessageFinished(Shown which);
    /// A message may start on the next frame only if none shows and none waits.
    void AllowNextMessageIfIdle();
    /// Whether an invite of that challenge waits to show, or shows.
    bool IsInviteQueued(std::string_view challengeId) const;
    /// Drops the invites of that challenge that still wait to show; the one showing goes by itself.
    void DropWaitingInvites(std::string_view challengeId);

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<UI::ViewController> _viewController{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<IContextualMessageController> _contextualMessageController{this};

    Ref<SocialPvpChallengeController> _socialPvpChallengeController;
    Ref<UnansweredCallGuard> _guard;
    Ref<SocialPvpBattleInviteMessageView> _view;
    bool _canShowNextMessage = false;
    /// What shows now, the front of its queue; none while nothing does.
    std::optional<Shown> _showing;
    /// The battle covers that stand: no message drops down beneath one.
    BattleCovers _battleCovers;
    bool _isAnyActivePopup = false;
    std::deque<DSocialPvpInviteStatusUpdatedDynamicMessageAction> _battleInviteQueue;
    DSocialPvpInviteStatusUpdatedDynamicMessageAction _battleInvitStatus;
    std::deque<DSocialPvpPlayerIsOnline> _playerOnlineQueue;
    std::vector<std::string> _invalidChallengeIds;
    /// Never more than one: the friend's last squad.
    std::deque<DSocialPvpSquadUpdateDynamicMessage> _opponentSquad;
    bool _isShutdown = false;
    /// Holds the player's taps from a change of the player's availability, or of the online popups, to its
    /// answer.
    ScrimHold _statusScrim;
};

}  // namespace Taviolo
