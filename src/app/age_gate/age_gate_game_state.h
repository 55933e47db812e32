#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// Takes the place of every other screen while the player has yet to pass the age gate.
class AgeGateGameState final : public AGameState {
public:
    void Entering(const Ref<ITransitionContext>& context) override;
    bool CanBeNavigatedBackInto() const override { return false; }
    bool CanBeDeepLinkedAwayFrom() const override { return false; }
};

}  // namespace Taviolo
