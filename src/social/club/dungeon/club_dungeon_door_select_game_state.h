#pragma once

#include "framework/states/game_state.h"

namespace Taviolo {

/// The door choice that follows a won dungeon battle. The history never leads back into it.
class ClubDungeonDoorSelectGameState final : public AGameState {
public:
    void Entering(const Ref<ITransitionContext>& context) override;
    bool CanBeNavigatedBackInto() const override { return false; }
    bool ShowGlobalBackdrop() const override { return false; }
};

}  // namespace Taviolo
