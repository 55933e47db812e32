#pragma once

#include <cstdint>

#include "framework/states/game_state.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The floors of the current expedition, or the way to choose its difficulty while the club has not set out.
class ExpeditionFloorSelectGameState final : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        Context(Message<Serverproto::ExpeditionDefinition> definition,
                Message<Serverproto::ExpeditionStatus> status)
            : Definition(std::move(definition)), Status(std::move(status)) {}

        Message<Serverproto::ExpeditionDefinition> Definition;
        /// None while the club has not set out.
        Message<Serverproto::ExpeditionStatus> Status;
    };

    /// A battle has just unlocked a floor.
    struct FloorUnlockedContext final : Context {
        FloorUnlockedContext(Message<Serverproto::ExpeditionDefinition> definition,
                             Message<Serverproto::ExpeditionStatus> status, uint32_t newFloorIndex)
            : Context(std::move(definition), std::move(status)), NewFloorIndex(newFloorIndex) {}

        uint32_t NewFloorIndex;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
