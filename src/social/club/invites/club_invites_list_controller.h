/*
 * Declares the row, the view and the controller of a list of club invites. The controller hands
 * the view a vector of invites through SetData, and the view binds its rows to them by index. A
 * row holds no pointer to the view or the controller: its buttons are reported as a dispatched
 * action, which the controller handles beside the actions that tell of accepted, rejected,
 * requested or processed invites and of a changed club.
 */
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/features/feature_controller.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/view.h"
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
// A forward declaration is enough here even though the handlers below take these actions by value;
// the full definitions are needed only where a handler is defined or called.
struct DClubInviteAcceptedAction;
struct DClubInviteRejectedAction;
struct DClubInvitesProcessedAction;
struct DClubJoinRequestAction;
struct DPlayerClubChangedAction;

struct DClubInvitesListItemClickedAction {
    enum class Type { ViewInvite, ViewClub, CancelInvite };

    // Value-initialised to the first enumerator, so an action whose type was never set reads as
    // ViewInvite.
    Type ActionType{};
    Message<Serverproto::ClubInvite> Invite{};
};

/// One pending invitation: from a club to the player, or the player's own request to join one.
class ClubInvitesListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    // The row has no field for the index, the avatar or the direction, only for the invite, so
    // whatever depends on those three has to be applied during this call.
    void SetData(const Message<Serverproto::ClubInvite>& invite, int dataIndex,
                 const Gamedata::InventoryItem* avatar, bool isJoinRequest);
    void Shutdown() override;

    void ViewInviteClicked();
    void ViewClubClicked();
    void CancelInviteClicked();

private:
    // Needs only the type, because the row already keeps the invite and the dispatch system.
    void Report(DClubInvitesListItemClickedAction::Type type);

    Ref<DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _lm;
    Ref<SingleAssetRegistry> _assetRegistry;
    Message<Serverproto::ClubInvite> _invite;

    SERIALIZED(Ref<Label>, _clubNameLabel);
    SERIALIZED(Ref<Graphic>, _background);
    SERIALIZED(Color, _oddBgColor);
    SERIALIZED(Color, _evenBgColor);
    SERIALIZED(Ref<RawImage>, _icon);
    SERIALIZED(Ref<SceneObject>, _incomingButtonsRoot);
    SERIALIZED(Ref<Button>, _viewInviteButton);
    SERIALIZED(Ref<SceneObject>, _outgoingButtonsRoot);
    SERIALIZED(Ref<Button>, _viewClubButton);
    SERIALIZED(Ref<Button>, _cancelRequestButton);
};

/// The player's pending invitations in both directions.
class ClubInvitesListView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<WrappedScrollRect>, InvitesScrollRect);
        SERIALIZED(Ref<Label>, NoInvitesLabel);
    };

    // Taken by value, so the view has a vector of its own: adding to or clearing the caller's
    // vector later does not change the number of rows here.
    void SetData(std::vector<Message<Serverproto::ClubInvite>> invites);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void InitializeInvitesListItem(const Ref<ClubInvitesListItem>& item);
    void BindInvitesListItem(const Ref<ClubInvitesListItem>& item, int index);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    std::vector<Message<Serverproto::ClubInvite>> _invites;
};

/// The social area's invites tab: what the club domain knows of the player's invitations, redrawn whenever
/// that changes.
class ClubInvitesListController final
    : public AFeatureController,
      public Handles<DClubInvitesListItemClickedAction, DClubInviteAcceptedAction, DClubInviteRejectedAction,
                     DClubJoinRequestAction, DClubInvitesProcessedAction, DPlayerClubChangedAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void RefreshInviteList();

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    // One overload for each action type in the Handles list above; a new action has to be added in
    // both places.
    void HandleDispatchAction(DClubInvitesListItemClickedAction action) override;
    void HandleDispatchAction(DClubInviteAcceptedAction action) override;
    void HandleDispatchAction(DClubInviteRejectedAction action) override;
    void HandleDispatchAction(DClubJoinRequestAction action) override;
    void HandleDispatchAction(DClubInvitesProcessedAction action) override;
    void HandleDispatchAction(DPlayerClubChangedAction action) override;

    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<ClubDomainController> _clubDc{this};
    Ref<ClubInvitesListView> _view;
};

}  // namespace Taviolo
