#pragma once

#include <utility>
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
class LocalizationManager;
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

    /// A battle on its way to start, from its request until it is refused or the battle has begun. While one
    /// stands, the invitation message shows nothing and invitations that arrive are declined as they come,
    /// as inside a battle: the player cannot join a friend's battle on the way into another. It lets go with
    /// `Release` or with its holder.
    class StartHold final {
    public:
        StartHold() = default;
        StartHold(StartHold&& other) noexcept
            : _owner(std::exchange(other._owner, nullptr)), _isHeld(std::exchange(other._isHeld, false)) {}
        StartHold& operator=(StartHold&& other) noexcept;
        StartHold(const StartHold&) = delete;
        StartHold& operator=(const StartHold&) = delete;
        ~StartHold() { Release(); }

        void Release();
        bool IsHeld() const { return _isHeld; }

    private:
        friend class BattleInviteMessageController;
        explicit StartHold(BattleInviteMessageController* owner) : _owner(owner), _isHeld(true) {}

        Weak<BattleInviteMessageController> _owner;
        bool _isHeld = false;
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
    /// A claim for a start of the player's own; one already held is let go first.
    void HoldForBattleStart(StartHold& hold);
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
    /// Tells the server of the decline. One that the player tapped has its lost answer read again, so that
    /// the next accept goes out on the record as the server has it; one declined on the player's behalf as
    /// a battle starts reads nothing over that battle.
    void SendDeclineRequest(const Message<Serverproto::BattleInvite>& invite, Action finished,
                            bool isTapped = false);
    /// The squad that an accepted invitation brings; none when the player has saved none that fits.
    Message<Serverproto::PlayerSquadSelection> SquadForInvite(const Serverproto::BattleInvite& invite) const;
    void AcceptFailed();
    /// An accept whose answer never came may have put the player in the battle on the server, which takes
    /// what the battle costs: the player's record is read again before the next accept goes out.
    UnansweredCallGuard& Guard();
    void EnterCoopBattle(const Message<Serverproto::CoopFindMatchResponse>& reply,
                         const Message<Serverproto::BattleLib_Bootstrap>& bootstrap);
    void HideView();
    /// Whether an invitation that arrives now is declined at once.
    bool DeclinesOnArrival() const { return _autoDeclineInvites || _startsUnderWay > 0; }
    /// Remembers an invitation that the player has answered, or that its sender has withdrawn, until it
    /// expires: the server may tell of it again, late, and it is not offered a second time.
    void Close(const Serverproto::BattleInvite& invite);
    bool IsClosed(const Serverproto::BattleInvite& invite) const;

    Inject<DispatchSystem> _dispatch{this};
    Inject<UI::ViewController> _viewController{this};
    Inject<Serverproto::BattleService> _battleService{this};
    Inject<LocalizationManager> _lm{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<RemoteBattleStateTransitionController> _remoteBattleStateTransitionController{this};
    Ref<BattleInviteMessageView> _view;
    Ref<UnansweredCallGuard> _guard;
    InviteMessageStack _pendingInvites;
    /// Invitations answered or withdrawn that have not yet expired.
    std::vector<Message<Serverproto::BattleInvite>> _closedInvites;
    bool _autoDeclineInvites = false;
    bool _isShutdown = false;
    /// The claims of starts that stand.
    int _startsUnderWay = 0;
    /// An accepted invitation's own start, until its battle has begun or the accept has failed.
    StartHold _acceptHold;
    /// Holds the player's taps from an answer's tap to the server's, whatever opens meanwhile.
    ScrimHold _answerScrim;
};

}  // namespace Taviolo
