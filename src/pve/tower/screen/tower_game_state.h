#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// One map of a tower.
class TowerGameState : public AGameState {
public:
    struct AContext : GameStateTransitionContext {
        explicit AContext(Message<Serverproto::TowerIdentifier> towerId) : TowerId(std::move(towerId)) {}

        Message<Serverproto::TowerIdentifier> TowerId;
    };

    struct TowerContext : AContext {
        using AContext::AContext;
    };

    struct TowerEventContext : AContext {
        using AContext::AContext;
    };
};

}  // namespace Taviolo
