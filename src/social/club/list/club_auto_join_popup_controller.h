#pragma once

#include "framework/popups/popup_controller.h"
#include "framework/popups/popup_view.h"

namespace Taviolo {

class ClubServiceUtility;
struct DClubAutoJoinPopupViewAction;
struct DPlayerClubChangedAction;

/// Asks the player to join whichever club the server picks.
class ClubAutoJoinPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Button>, JoinButton);
        SERIALIZED(Ref<Label>, ConfirmLabel);
    };

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
};

/// The popup that joins a club chosen by the server, and then shows that club's hub.
class ClubAutoJoinPopupController final
    : public APopupController,
      public Handles<DClubAutoJoinPopupViewAction, DPlayerClubChangedAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DClubAutoJoinPopupViewAction action) override;
    void HandleDispatchAction(DPlayerClubChangedAction action) override;

    Inject<ClubServiceUtility> _clubServiceUtility{this};
};

}  // namespace Taviolo
