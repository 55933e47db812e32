/*
 * Looks up dungeon nodes by position and tallies beaten defences in club messages. The two summary
 * counts are both drawn from the map that GetNumDefeatedPerTeam builds.
 */
#include "proto/club_records.h"

#include <algorithm>

#include "engine/core/errors.h"

namespace Serverproto {

uint64_t GetNodeId(const ClubDungeon& dungeon, int mapIndex, int nodeIndex) {
    // A dungeon without maps already takes this path at index 0.
    if (mapIndex >= dungeon.maps_size()) {
        return NODE_ID_PAST_THE_END;
    }
    const ClubDungeonMap& map = Engine::At(dungeon.maps(), mapIndex);
    if (nodeIndex >= map.nodes_size()) {
        return NODE_ID_PAST_THE_END;
    }
    return Engine::At(map.nodes(), nodeIndex).id();
}

bool AssignedToNode(const ClubWarSquad& squad) {
    return !squad.gd_node_id().empty();
}

Engine::OrderedMap<uint64_t, uint64_t> GetNumDefeatedPerTeam(const ClubWarNodeDetailResponse& node) {
    Engine::OrderedMap<uint64_t, uint64_t> counts;
    for (const ClubWarDefense& defense : node.defenses()) {
        for (const uint64_t teamId : defense.defeated_by_team_ids()) {
            // A new team starts from 0. Defences beaten by teams 7 and 9 and by team 7 alone give
            // 7 a count of 2 and 9 a count of 1.
            ++counts[teamId];
        }
    }
    return counts;
}

uint64_t GetNumDefeatedSquadsForTeam(const ClubWarNodeDetailResponse& node, uint64_t teamId) {
    // A team that has beaten none is not in the map and gets 0.
    return GetNumDefeatedPerTeam(node)[teamId];
}

uint64_t GetNumDefeatedSquadsMax(const ClubWarNodeDetailResponse& node) {
    // Stays 0 when no defence is beaten.
    uint64_t most = 0;
    for (const auto& [teamId, count] : GetNumDefeatedPerTeam(node)) {
        most = std::max(most, count);
    }
    return most;
}

}  // namespace Serverproto
