#pragma once

#include <cstdint>

#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// The popup that presents a new trophy.
class ProfileTrophyCelebrationController : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(uint64_t itemId) : ItemId(itemId) {}

        uint64_t ItemId;
    };
};

}  // namespace Taviolo
