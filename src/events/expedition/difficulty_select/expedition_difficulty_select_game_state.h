#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Where a club's expedition is entered, at a difficulty of the player's choice.
class ExpeditionDifficultySelectGameState final : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(Message<Serverproto::ExpeditionDefinition> definition)
            : Definition(std::move(definition)) {}

        Message<Serverproto::ExpeditionDefinition> Definition;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
    /// The choice is made once: the screen is never gone back into.
    bool CanBeNavigatedBackInto() const override { return false; }
};

}  // namespace Taviolo
