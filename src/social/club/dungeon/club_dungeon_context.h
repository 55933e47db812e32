#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The dungeon's timed state as the dungeon screen shows it.
enum class ClubDungeonState : int32_t {
    Invalid = 0,     ///< Not derived yet, or dropped while the screen reloads.
    NotStarted = 1,  ///< The club has no dungeon.
    Active = 2,      ///< Battles may be fought.
    Expired = 3,     ///< No more battles; the rewards are being collected.
    Ended = 4,
};

/// One visit of the dungeon screen: the player's club, the dungeon and the player's standing in it, with
/// what follows from them. Node ids number the whole path; a position past the end has the largest id.
class ClubDungeonContext {
public:
    using Profiles = std::vector<Message<Serverproto::PlayerProfileSimple>>;

    /// Derives the state, the ids and the lookups. Does nothing without a club and a status.
    void Initialize();
    /// Drops the dungeon and the status; the club stays.
    void Shutdown();
    void InvalidateDungeonState() { _currentState = ClubDungeonState::Invalid; }

    /// The club mates standing on the node, or null when nobody is listed there.
    const Profiles* FindPlayers(uint64_t nodeId) const;
    /// The node with that id, or null.
    Message<Serverproto::ClubDungeonNode> GetNode(uint64_t nodeId) const;
    /// Whether the id is that of the dungeon's very last node.
    bool IsFinalNode(uint64_t nodeId) const;

    bool HasData() const { return Club && Status; }
    bool HasActiveBonus() const;

    uint64_t CurrentNodeId() const { return _currentNodeId; }
    /// The furthest node reached by the player or any club mate in the status.
    uint64_t CurrentRewardsNodeId() const { return _currentRewardsNodeId; }
    ClubDungeonState CurrentState() const { return _currentState; }

    /// The node at a position of the status, or null when either index lies past the list it indexes.
    Message<Serverproto::ClubDungeonNode> NodeAt(uint64_t mapIndex, uint64_t nodeIndex) const;
    /// The node id of a position of the status. Indices past the end, however large, give the largest id.
    uint64_t NodeIdAt(uint64_t mapIndex, uint64_t nodeIndex) const;

    Message<Serverproto::Club> Club;
    Message<Serverproto::ClubDungeon> DungeonData;
    Message<Serverproto::ClubDungeonStatus> Status;

private:
    void UpdateDungeonState();
    void CacheNodeIds();
    void BuildPlayerProfileLookup();
    void BuildNodeLookup();

    uint64_t _currentNodeId = 0;
    uint64_t _currentRewardsNodeId = 0;
    ClubDungeonState _currentState = ClubDungeonState::Invalid;
    std::map<uint64_t, Profiles> _profilesByNodeId;
    std::map<uint64_t, Message<Serverproto::ClubDungeonNode>> _nodesById;
};

}  // namespace Taviolo
