#pragma once

#include "framework/dispatch/dispatch_handler.h"
#include "framework/popups/popup_controller.h"
#include "store/details/store_item_secondary_info_view.h"

namespace Taviolo {

/// The popup of one more word on an offer, for those that open it as a popup. Its close button closes it
/// through the popup's own close handling.
class StoreItemSecondaryInfoController final : public APopupController,
                                               public Handles<DStoreItemSecondaryInfoViewAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DStoreItemSecondaryInfoViewAction) override {}
};

}  // namespace Taviolo
