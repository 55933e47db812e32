/*
 * Loads the action menu's view for the entry in the context, then fills, places and reveals it in
 * that order.
 */
#include "app/kit/action_popup/generic_action_popup_view_controller.h"

#include "app/kit/action_popup/generic_action_popup_view.h"

namespace Taviolo {

REGISTER_TYPE(GenericActionPopupViewController);

void GenericActionPopupViewController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const Ref<Context> menu = Cast<Context>(context);
    // A context of another type opens nothing, but the transition is still completed so that its
    // caller is not left waiting.
    if (!menu) {
        Close();
        completed();
        return;
    }
    const auto open = [this, menu, completed](const Ref<GenericActionPopupView>& view) {
        // The entry may have gone while the view was loading.
        if (menu->PopperTransform) {
            view->ConfigureButtons(menu->ButtonConfigs);
            view->SetPosition(*menu->PopperTransform, menu->Direction, menu->BoundsTransform);
            view->PlayRevealAnimation();
        } else {
            Close();
        }
        // Runs on both branches, after the menu is either ready or closed.
        completed();
    };
    LoadView<GenericActionPopupView>({this, open});
}

}  // namespace Taviolo
