#pragma once

#include <vector>

#include "app/kit/system_message_util.h"
#include "battle/model/squad_select_actions.h"
#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Serverproto {
class BattleService;
}

namespace Tessark {
class DispatchSystem;
namespace UI {
class ViewController;
}
}  // namespace Tessark

namespace Taviolo {

class BattleInviteMessageView;
class PlayerDomainController;
class RemoteBattleStateTransitionController;
class UnansweredCallGuard;

/// The co-op battle invitations from friends that are still open, wherever the player is. The newest shows
/// in a small message with its answers; an accepted one leads into the co-op battle. Battles and the
/// player's own starts decline them.
class BattleInviteMessageController : public Object,
                                      public IAssetDependentLifecycleObject,
                                      public Handles<DSystemMessageAction<Serverproto::BattleInviteMsg>,
                                                     DSystemMessageAction<Serverproto::CancelBattleInviteMsg>,
                                                     DBattleInviteViewAction, DBattleInviteAction> {
public:
    /// The open invitations, newest last. It grows without bound.
    class InviteMessageStack {
    public:
        InviteMessageStack() { _messages.reserve(5); }

        size_t Count() const { return _messages.size(); }
        void Push(Message<Serverproto::BattleInviteMsg> msg);
        /// The newest, or null when empty.
        Message<Serverproto::BattleInviteMsg> Peek() const;
        /// Takes off and returns the newest, or null when empty.
        Message<Serverproto::BattleInviteMsg> Pop();
        /// True when at least one expired invitation was dropped.
        bool RemoveExpired();
        /// Drops every entry whose invitation equals this one field for field.
        void RemoveInvite(const Serverproto::BattleInvite& invite);

        /// Past its server expiry by the synchronised clock; one without an expiry never was valid.
        static bool IsInviteExpired(const Serverproto::BattleInvite& invite);

    private:
        std::vector<Message<Serverproto::BattleInviteMsg>> _messages;
    };

    void Initialize(Action finished) override;
    void LoadAssets(Action finished) override;
    void ReleaseAssets() override;
    void Shutdown() override;
    void TickUpdate();

    /// While on, every invitation that arrives is declined at once; switching it on declines the open ones.
    void EnableAutoDecline(bool enable);
    /// Declines every open invitation, and calls back when the server has been told of all.
    void DeclineAllInvites(Action finished);
    /// Shows the newest open invitation, or hides the message when none is left.
    void ShowPendingInvites();
    bool IsShutdown() const { return _isShutdown; }

    const InviteMessageStack& PendingInvites() const { return _pendingInvites; }

private:
    void HandleDispatchAction(DSystemMessageAction<Serverproto::BattleInviteMsg> action) override;
    void HandleDispatchAction(DSystemMessageAction<Serverproto::CancelBattleInviteMsg> action) override;
    void HandleDispatchAction(DBattleInviteViewAction action) override;
    void HandleDispatchAction(DBattleInviteAction action) override;

    void AcceptCoopPveBattleInvite(const Message<Serverproto::BattleInvite>& invite);
    void DeclineCoopPveBattleInvite(const Message<Serverproto::BattleInvite>& invite);
    void SendDeclineRequest(const Message<Serverproto::BattleInvite>& invite, Action finished);
    /// The squad that an accepted invitation brings; none when the player has saved none that fits.
    Message<Serverproto::PlayerSquadSelection> SquadForInvite(const Serverproto::BattleInvite& invite) const;
    void AcceptFailed();
    /// An accept whose answer never came may have put the player in the battle on the server, which takes
    /// what the battle costs: the player's record is read again before the next accept goes out.
    UnansweredCallGuard& Guard();
    void EnterCoopBattle(const Message<Serverproto::CoopFindMatchResponse>& reply,
                         const Message<Serverproto::BattleLib_Bootstrap>& bootstrap);
    void HideView();

    Inject<DispatchSystem> _dispatch{this};
    Inject<UI::ViewController> _viewController{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<RemoteBattleStateTransitionController> _remoteBattleStateTransitionController{this};
    Ref<BattleInviteMessageView> _view;
    Ref<UnansweredCallGuard> _guard;
    InviteMessageStack _pendingInvites;
    bool _autoDeclineInvites = false;
    bool _isShutdown = false;
    /// Holds the player's taps from an answer's tap to the server's, whatever opens meanwhile.
    ScrimHold _answerScrim;
};

}  // namespace Taviolo
