#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/ordered_map.h"
#include "proto/serverproto.h"

namespace Serverproto {

/// The node id of any position past the end of a dungeon. It is greater than every real one, so all nodes
/// count as completed.
inline constexpr uint64_t NODE_ID_PAST_THE_END = std::numeric_limits<uint64_t>::max();

/// The id of the node at a position, or `NODE_ID_PAST_THE_END`. A negative index throws `std::out_of_range`.
uint64_t GetNodeId(const ClubDungeon& dungeon, int mapIndex, int nodeIndex);

/// False while the squad sits in the club's roster.
bool AssignedToNode(const ClubWarSquad& squad);

/// For each team that has beaten any of the node's defences, how many. Counted afresh on every call, as a
/// message keeps no state beside its fields here: a detail that is edited later counts as it then stands.
Engine::OrderedMap<uint64_t, uint64_t> GetNumDefeatedPerTeam(const ClubWarNodeDetailResponse& node);
uint64_t GetNumDefeatedSquadsForTeam(const ClubWarNodeDetailResponse& node, uint64_t teamId);
/// The count of the team that has beaten the most.
uint64_t GetNumDefeatedSquadsMax(const ClubWarNodeDetailResponse& node);

}  // namespace Serverproto
