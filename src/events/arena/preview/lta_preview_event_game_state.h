#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// An arena that has not started yet.
class LtaPreviewEventGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        explicit Context(Message<Serverproto::LimitedTimeArena> arena) : LimitedTimeArena(std::move(arena)) {}

        Message<Serverproto::LimitedTimeArena> LimitedTimeArena;
    };
};

}  // namespace Taviolo
