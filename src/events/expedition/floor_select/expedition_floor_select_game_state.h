#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The floors of the current expedition.
class ExpeditionFloorSelectGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        Context(Message<Serverproto::ExpeditionDefinition> definition,
                Message<Serverproto::ExpeditionStatus> status)
            : Definition(std::move(definition)), Status(std::move(status)) {}

        Message<Serverproto::ExpeditionDefinition> Definition;
        Message<Serverproto::ExpeditionStatus> Status;
    };
};

}  // namespace Taviolo
