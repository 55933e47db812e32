/*
 * Loads the popup's view and calls `completed` from the load callback, so whoever waits on it
 * waits for the view as well.
 */
#include "store/details/store_item_secondary_info_controller.h"

namespace Taviolo {

REGISTER_TYPE(StoreItemSecondaryInfoController);

void StoreItemSecondaryInfoController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    LoadView<StoreItemSecondaryInfoView>(
        {this, [completed](const Ref<StoreItemSecondaryInfoView>&) { completed(); }});
}

}  // namespace Taviolo
