#pragma once

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Shows what instant battles have won.
class InstantBattleRewardsController : public APopupController {
public:
    /// The rewards of an event's instant battles.
    struct EventContext : ITransitionContext {
        explicit EventContext(Message<Serverproto::InventoryDelta> delta) : Delta(std::move(delta)) {}

        Message<Serverproto::InventoryDelta> Delta;
    };
};

}  // namespace Taviolo
