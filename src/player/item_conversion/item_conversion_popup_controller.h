#pragma once

#include <vector>

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Tells the player what duplicates a grant has turned into.
class ItemConversionPopupController : public APopupController {
public:
    struct Context : ITransitionContext {
        explicit Context(std::vector<Message<Serverproto::InventoryItemConversion>> conversions)
            : Conversions(std::move(conversions)) {}

        std::vector<Message<Serverproto::InventoryItemConversion>> Conversions;
    };
};

}  // namespace Taviolo
