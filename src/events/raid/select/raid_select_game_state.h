#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// The co-op hub: the club's raids and the club expedition to choose from.
class RaidSelectGameState final : public AGameState {
public:
    struct RaidSelectTransitionContext : GameStateTransitionContext {};

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
