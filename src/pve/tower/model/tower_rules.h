#pragma once

#include <cstdint>
#include <vector>

#include "proto/serverproto.h"

namespace Taviolo::TowerRules {

/// The number of battle nodes of a map.
inline uint64_t NodeCount(const Serverproto::TowerMap& map) {
    return static_cast<uint64_t>(map.nodes_size());
}

inline bool IsRunFinished(const Serverproto::TowerMap& map, const Serverproto::TowerStatus& status) {
    return status.current_node() >= NodeCount(map);
}

/// The run is finished and its loot taken.
inline bool ShowsVictoryBanner(const Serverproto::TowerMap& map, const Serverproto::TowerStatus& status) {
    return IsRunFinished(map, status) && status.claimed_progression_loot();
}

inline bool IsLootClaimable(const Serverproto::TowerMap& map, const Serverproto::TowerStatus& status) {
    return status.times_completed() >= map.required_completion_count() && !status.claimed_progression_loot();
}

/// The last map of the tower: a map's id is its place in the tower's list. The id is compared whole, so that
/// one 2^32 past the last is not taken for it.
inline bool IsFinalMap(const Serverproto::Tower& tower, const Serverproto::TowerMap& map) {
    return tower.maps_size() > 0 && map.id().map_id() == static_cast<uint64_t>(tower.maps_size() - 1);
}

inline bool IsNextMapAvailable(const Serverproto::Tower& tower, const Serverproto::TowerMap& map,
                               const Serverproto::TowerStatus& status) {
    return !IsFinalMap(tower, map) && IsRunFinished(map, status) && status.claimed_progression_loot();
}

/// The map's own price when it has one, else what every node's entry costs together, beaten ones included.
inline uint64_t AutoCompleteCost(const Serverproto::TowerMap& map) {
    if (map.auto_complete_cost_count() != 0) {
        return map.auto_complete_cost_count();
    }
    uint64_t sum = 0;
    for (const Serverproto::TowerNode& node : map.nodes()) {
        sum += node.battledata().entry_cost_count();
    }
    return sum;
}

/// The claim waits for the run to end, however often the map has been completed. The counts are compared
/// whole: a difference cut to 32 bits would let a count far out of reach pass as reached.
inline bool MayClaimLoot(const Serverproto::TowerMap& map, const Serverproto::TowerStatus& status) {
    return IsLootClaimable(map, status) && IsRunFinished(map, status);
}

/// The row that the list of maps opens at: the first map in play whose loot is still to be claimed (for the
/// last map, any with a status), except that a match at row 0 lets a later one take its place.
inline int InitialListIndex(const std::vector<const Serverproto::TowerMap*>& maps,
                            const Serverproto::TowerStatusResponse* statuses) {
    int index = 0;
    if (statuses == nullptr) {
        return index;
    }
    for (size_t i = 0; i < maps.size(); ++i) {
        const bool isLast = i + 1 == maps.size();
        for (const Serverproto::TowerStatus& status : statuses->statuses()) {
            const bool sameMap = status.id().tower_id() == maps[i]->id().tower_id() &&
                                 status.id().map_id() == maps[i]->id().map_id();
            if (sameMap && (!status.claimed_progression_loot() || isLast)) {
                index = static_cast<int>(i);
                break;
            }
        }
        if (index > 0) {
            break;
        }
    }
    return index;
}

}  // namespace Taviolo::TowerRules
