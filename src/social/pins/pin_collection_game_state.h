#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// The pin book as a screen of its own, behind the lockable feature of the pins.
class PinCollectionGameState final : public AGameState {
public:
    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
