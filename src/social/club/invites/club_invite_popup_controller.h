/*
 * Declares the popup for a single invitation, its two actions and its context. The view holds the
 * invite to fill the labels and to find the ids for its links; the controller holds the same
 * invite through the context and uses it to accept or decline.
 */
#pragma once

#include <string>

#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ClubServiceUtility;
struct DClubInviteAcceptedAction;
struct DClubInviteRejectedAction;

struct DClubInvitePopupViewAction {
    enum class Type { Accept, Decline };

    // Defaults to Accept, so a decline has to name its type.
    Type ActionType{};
};

/// A link of the invitation popup to the club or to the member who sent it.
struct DClubInvitePopupViewNavigateAction {
    enum class Type { Player, Club };

    Type ActionType{};
    // A club's id or a player's id, depending on ActionType; the two must be set together, since
    // nothing else tells them apart.
    std::string ClubOrPlayerId{};
};

/// One invitation that a club has sent the player.
class ClubInvitePopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<LabelButton>, AcceptButton);
        SERIALIZED(Ref<LabelButton>, DeclineButton);
        SERIALIZED(Ref<LabelButton>, ViewClubButton);
        SERIALIZED(Ref<LabelButton>, ViewPlayerButton);
        SERIALIZED(Ref<Label>, BodyLabel);
        SERIALIZED(Ref<Label>, ReceivedDateLabel);
    };

    // Null is allowed: it leaves the labels as they are and disables the links.
    void SetData(const Message<Serverproto::ClubInvite>& invite);
    void AcceptInvite();
    void DeclineInvite();
    void ViewPlayer();
    void ViewClub();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    Message<Serverproto::ClubInvite> _invite;
};

/// Accepts or declines an invitation to a club, or leads to the club or to its sender.
class ClubInvitePopupController final
    : public APopupController,
      public Handles<DClubInvitePopupViewAction, DClubInviteAcceptedAction, DClubInviteRejectedAction,
                     DClubInvitePopupViewNavigateAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(Message<Serverproto::ClubInvite> invite) : Invite(std::move(invite)) {}

        Message<Serverproto::ClubInvite> Invite;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    // Returns the very context the popup was opened with, or null if that was of another type.
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DClubInvitePopupViewAction action) override;
    void HandleDispatchAction(DClubInviteAcceptedAction action) override;
    void HandleDispatchAction(DClubInviteRejectedAction action) override;
    void HandleDispatchAction(DClubInvitePopupViewNavigateAction action) override;

    Inject<ClubServiceUtility> _clubServiceUtility{this};
    // Sole source of the invite for accepting and declining; the controller does not ask the view
    // for it.
    Ref<Context> _context;
    Ref<ClubInvitePopupView> _view;
};

}  // namespace Taviolo
