#pragma once

#include <cstdint>

#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// The popup that sells more of one kind of energy.
class EnergyRefreshController final : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(uint64_t energyItemId) : EnergyItemId(energyItemId) {}

        uint64_t EnergyItemId;
        Action EnergyRefreshedCallback;
        /// The player has closed the popup.
        Action EnergyRefreshCancelCallback;
    };
};

}  // namespace Taviolo
