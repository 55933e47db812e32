/*
 * Declares the game state of a tower map, entered with a context that carries the tower's
 * identifier. The two derived contexts inherit that constructor and add no data, so their type
 * alone sets them apart.
 */
#pragma once

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// One map of a tower.
class TowerGameState final : public AGameState {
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

    void Entering(const Ref<ITransitionContext>& context) override;
    /// The tower's scene fills the screen.
    bool ShowGlobalBackdrop() const override { return false; }
};

}  // namespace Taviolo
