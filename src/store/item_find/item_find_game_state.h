#pragma once

#include <cstdint>

#include "framework/states/game_state.h"

namespace Taviolo {

/// Where an item can be had: battles, events, shipments and the store.
class ItemFindGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(uint64_t itemId) : ItemId(itemId) {}

        uint64_t ItemId;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
