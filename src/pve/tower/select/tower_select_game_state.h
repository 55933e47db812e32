#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// The list of every tower map, from which an open one is entered.
class TowerSelectGameState final : public AGameState {
public:
    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
