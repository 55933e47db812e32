/*
 * Derives from the club, the dungeon and the player's status what the dungeon screen asks for: the
 * timed state, the node ids and two lookups by node id. The three messages are filled in from
 * outside, and `Initialize` must run after that, since the derived values do not follow later
 * changes. Positions in the status are pairs of map and node index, which `NodeIdAt` turns into
 * ids that can be compared along the path.
 */
#include "social/club/dungeon/club_dungeon_context.h"

#include <algorithm>

#include "framework/time/chronos.h"
#include "proto/club_records.h"

namespace Taviolo {

void ClubDungeonContext::Initialize() {
    if (!HasData()) {
        return;
    }
    UpdateDungeonState();
    // Without a dungeon the state is already NotStarted, and there are no nodes to number or look
    // up.
    if (DungeonData) {
        CacheNodeIds();
        BuildPlayerProfileLookup();
        BuildNodeLookup();
    }
}

void ClubDungeonContext::Shutdown() {
    DungeonData = nullptr;
    Status = nullptr;
    _profilesByNodeId.clear();
    _nodesById.clear();
    _currentState = ClubDungeonState::Invalid;
}

const ClubDungeonContext::Profiles* ClubDungeonContext::FindPlayers(uint64_t nodeId) const {
    const auto found = _profilesByNodeId.find(nodeId);
    return found != _profilesByNodeId.end() ? &found->second : nullptr;
}

Message<Serverproto::ClubDungeonNode> ClubDungeonContext::GetNode(uint64_t nodeId) const {
    const auto found = _nodesById.find(nodeId);
    return found != _nodesById.end() ? found->second : nullptr;
}

bool ClubDungeonContext::IsFinalNode(uint64_t nodeId) const {
    if (!DungeonData || DungeonData->maps().empty()) {
        return false;
    }
    const auto& lastMap = *DungeonData->maps().rbegin();
    // Looks at the last map alone: if that map has no nodes, no id counts as final.
    return !lastMap.nodes().empty() && lastMap.nodes().rbegin()->id() == nodeId;
}

bool ClubDungeonContext::HasActiveBonus() const {
    // A descriptor without a description key counts as no bonus.
    return DungeonData && DungeonData->has_active_bonus_descriptor() &&
           !DungeonData->active_bonus_descriptor().description_key().empty();
}

Message<Serverproto::ClubDungeonNode> ClubDungeonContext::NodeAt(uint64_t mapIndex,
                                                                 uint64_t nodeIndex) const {
    if (!DungeonData) {
        return nullptr;
    }
    // The indices are compared whole: a server index beyond the int range is past the end, never wrapped
    // round to a real node.
    const auto& maps = DungeonData->maps();
    if (mapIndex >= static_cast<uint64_t>(maps.size())) {
        return nullptr;
    }
    const auto& nodes = maps.Get(static_cast<int>(mapIndex)).nodes();
    if (nodeIndex >= static_cast<uint64_t>(nodes.size())) {
        return nullptr;
    }
    return Share(nodes.Get(static_cast<int>(nodeIndex)));
}

uint64_t ClubDungeonContext::NodeIdAt(uint64_t mapIndex, uint64_t nodeIndex) const {
    const auto node = NodeAt(mapIndex, nodeIndex);
    return node ? node->id() : Serverproto::NODE_ID_PAST_THE_END;
}

void ClubDungeonContext::UpdateDungeonState() {
    if (!DungeonData) {
        _currentState = ClubDungeonState::NotStarted;
        return;
    }
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const DateTime expiry = Chronos::FromServerTimestampS(DungeonData->expire_timestamp());
    const DateTime end = Chronos::FromServerTimestampS(DungeonData->end_timestamp());
    // The end is tested first because a time past the end is past the expiry too. With expiry at
    // 100 and end at 200, 99 is Active, 100 is Expired and 200 is Ended.
    if (now >= end) {
        _currentState = ClubDungeonState::Ended;
    } else if (now >= expiry) {
        _currentState = ClubDungeonState::Expired;
    } else {
        _currentState = ClubDungeonState::Active;
    }
}

void ClubDungeonContext::CacheNodeIds() {
    _currentNodeId = NodeIdAt(Status->current_map(), Status->current_node());
    _currentRewardsNodeId = _currentNodeId;
    for (const auto& mate : Status->other_players()) {
        // With the player on node 5 and mates on 3 and 8, the result is 8. A mate past the end
        // raises it to the past-the-end id.
        _currentRewardsNodeId =
            std::max(_currentRewardsNodeId, NodeIdAt(mate.current_map(), mate.current_node()));
    }
}

void ClubDungeonContext::BuildPlayerProfileLookup() {
    _profilesByNodeId.clear();
    for (const auto& mate : Status->other_players()) {
        const auto& roster = Club->roster();
        const auto entry = std::find_if(
            roster.begin(), roster.end(),
            [&](const Serverproto::ClubRosterEntry& e) { return e.player().id() == mate.public_id(); });
        // A mate in the status who is missing from the roster has no profile to show and is left
        // out.
        if (entry == roster.end()) {
            continue;
        }
        if (const auto profile = Share(entry->player())) {
            // Mates past the end share one list, under the past-the-end id.
            _profilesByNodeId[NodeIdAt(mate.current_map(), mate.current_node())].push_back(profile);
        }
    }
}

void ClubDungeonContext::BuildNodeLookup() {
    _nodesById.clear();
    for (const auto& map : DungeonData->maps()) {
        for (const auto& node : map.nodes()) {
            _nodesById[node.id()] = Share(node);
        }
    }
}

}  // namespace Taviolo
