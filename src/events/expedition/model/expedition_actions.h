#pragma once

#include <cstdint>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DExpeditionDefinitionLoaded {
    Message<Serverproto::ExpeditionDefinition> Definition{};
};

struct DExpeditionStatusLoaded {
    Message<Serverproto::ExpeditionStatus> Status{};
};

/// The expedition domain has taken in a status.
struct DExpeditionStatusLoadedAction {};

struct DExpeditionProgressLoaded {
    std::vector<Message<Serverproto::ExpFloorProgress>> Progress{};
};

/// Null means that no unit is consumed.
struct DExpeditionUnitsStatusChanged {
    Message<Serverproto::ExpeditionUnitStatus> UnitStatus{};
};

/// The definition ids of units that have just been deployed.
struct DExpeditionUnitsConsumed {
    static DExpeditionUnitsConsumed Of(const std::vector<Message<Serverproto::Unit>>& units) {
        DExpeditionUnitsConsumed action;
        for (const auto& unit : units) {
            action.Units.push_back(unit->definition_id());
        }
        return action;
    }

    std::vector<uint64_t> Units{};
};

struct DExpeditionBoardLayoutLoadedAction {
    Message<Serverproto::ExpeditionFloorLayout> Layout{};
};

/// Claiming a chest or deploying units has changed the floor.
struct DExpeditionBoardLayoutChangedAction {
    Message<Serverproto::ExpeditionFloorLayout> Layout{};
};

/// The expedition was tapped in the co-op hub. Without a status it has not been started.
struct DShowExpeditionAction {
    Message<Serverproto::ExpeditionDefinition> Definition{};
    Message<Serverproto::ExpeditionStatus> Status{};
};

}  // namespace Taviolo
