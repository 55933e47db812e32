#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Where a club's expedition is entered, at a difficulty of the player's choice.
class ExpeditionDifficultySelectGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(Message<Serverproto::ExpeditionDefinition> definition)
            : Definition(std::move(definition)) {}

        Message<Serverproto::ExpeditionDefinition> Definition;
    };
};

}  // namespace Taviolo
