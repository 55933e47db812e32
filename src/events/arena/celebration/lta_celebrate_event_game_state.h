#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The rewards and the top ranks of an arena.
class LtaCelebrateEventGameState : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        Context(Message<Serverproto::LimitedTimeArena> arena, bool reachedTopPlacement)
            : LimitedTimeArena(std::move(arena)), ReachedTopPlacement(reachedTopPlacement) {}

        Message<Serverproto::LimitedTimeArena> LimitedTimeArena;
        bool ReachedTopPlacement;
    };
};

}  // namespace Taviolo
