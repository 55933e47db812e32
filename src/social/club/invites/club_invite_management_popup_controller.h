/*
 * Declares the popup in which a manager handles join requests, in three layers. Rows report clicks
 * as DClubInviteListItemAction, the view binds rows from a shared list of invites, and the
 * controller answers the actions and supplies that list. Rows never call the controller directly;
 * the action with its invite is their only link.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Tessark::UI {
class WrappedScrollRect;
}

namespace Taviolo {

class ClubDomainController;
class ClubServiceUtility;
class GamedataDomainController;
class PlayerDomainController;
struct DClubInviteAcceptedAction;
struct DClubInviteRejectedAction;
struct DClubInvitesProcessedAction;

/// A manager's answer to a request to join the club.
struct DClubInviteListItemAction {
    enum class Type { Approve, Reject };

    Message<Serverproto::ClubInvite> Invite{};
    // Defaults to Approve, the first enumerator, so code that builds a rejection has to set the
    // type.
    Type ActionType{};
};

/// One player who asks to join the club, with the buttons to let them in or turn them away.
class ClubInviteManagementListItem final : public WrappedScrollRectListItem {
public:
    /// The row ignores its owner.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<Object>& owner);
    // Clears the click handlers and unloads the row's registry; it can run twice without harm to
    // the registry.
    void Shutdown() override;
    // The invite must not be null, as its fields are read at once. The avatar may be null.
    void SetData(const Message<Serverproto::ClubInvite>& invite, const Gamedata::InventoryItem* avatar);
    void ApproveClicked();
    void RejectClicked();

private:
    Ref<DispatchSystem> _dispatchSystem;
    // Created in Initialize and null again after Shutdown; SetData loads no avatar while it is
    // null.
    Ref<SingleAssetRegistry> _assetRegistry;
    // The invite of the latest SetData, sent along with either answer.
    Message<Serverproto::ClubInvite> _invite;

    SERIALIZED(Ref<RawImage>, _playerAvatarImage);
    SERIALIZED(Ref<Label>, _playerName);
    SERIALIZED(Ref<Label>, _playerLevel);
    SERIALIZED(Ref<Button>, _approveButton);
    SERIALIZED(Ref<Button>, _rejectButton);
    SERIALIZED(Ref<Image>, _vipBg);
};

/// The requests to join the player's club.
class ClubInviteManagementPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, InvitesScrollRect);
        SERIALIZED(Ref<Label>, EmptyLabel);
    };

    using Invites = std::vector<Message<Serverproto::ClubInvite>>;

    // Also shows EmptyLabel when the list is empty or null, and hides it otherwise.
    void SetInvites(std::shared_ptr<const Invites> invites);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void InitializeItem(const Ref<ClubInviteManagementListItem>& item);
    void BindItem(const Ref<ClubInviteManagementListItem>& item, int index);

    Inject<GamedataDomainController> _gamedataDc{this};
    // Const for the view, which reads the rows from it but cannot change them.
    std::shared_ptr<const Invites> _invites = std::make_shared<Invites>();
};

/// Lets a manager approve or reject the requests to join the club. It stays open until it is closed.
class ClubInviteManagementPopupController final
    : public APopupController,
      public Handles<DClubInviteListItemAction, DClubInviteAcceptedAction, DClubInviteRejectedAction,
                     DClubInvitesProcessedAction> {
public:
    // Names the club whose requests are managed. The club serves for matching rejected invites;
    // the requests themselves are looked up by player.
    struct Context : ITransitionContext {
        explicit Context(Message<Serverproto::Club> club) : Club(std::move(club)) {}

        Message<Serverproto::Club> Club;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    // Built anew from _club, so it carries the club of the latest accepted action and not
    // necessarily the one the popup was opened with.
    Ref<ITransitionContext> GetCurrentContext() override { return New<Context>(_club); }
    // Reads the requests again from ClubDomainController and replaces the whole list; no single
    // row is added or removed.
    void SetInvites();

private:
    void HandleDispatchAction(DClubInviteListItemAction action) override;
    void HandleDispatchAction(DClubInviteAcceptedAction action) override;
    void HandleDispatchAction(DClubInviteRejectedAction action) override;
    void HandleDispatchAction(DClubInvitesProcessedAction action) override;

    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<ClubDomainController> _clubDc{this};

    // Null until the view has loaded, which SetInvites allows for.
    Ref<ClubInviteManagementPopupView> _view;
    Message<Serverproto::Club> _club;
    // The controller's working list, cleared and refilled in place. That is why the view must not
    // be given this vector itself.
    std::shared_ptr<ClubInviteManagementPopupView::Invites> _joinRequests =
        std::make_shared<ClubInviteManagementPopupView::Invites>();
};

}  // namespace Taviolo
