#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// Plays the intro again, and then goes home.
class StandaloneIntroCinematicGameState final : public AGameState {
public:
    void Entering(const Ref<ITransitionContext>& context) override;

    bool CanBeNavigatedBackInto() const override { return false; }
    bool ShowGlobalBackdrop() const override { return false; }
};

}  // namespace Taviolo
