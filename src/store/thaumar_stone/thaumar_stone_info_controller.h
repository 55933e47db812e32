#pragma once

#include "framework/popups/popup_controller.h"
#include "store/thaumar_stone/thaumar_stone_actions.h"

namespace Taviolo {

/// The rules of the stones, as the template tells them.
class ThaumarStoneInfoController final : public APopupController,
                                         public Handles<DThaumarStoneInfoViewAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DThaumarStoneInfoViewAction) override {}
};

}  // namespace Taviolo
