#pragma once

// The sandbox's towers: the standard tower of three maps and the tower of the ember event, and the player's
// progress on their maps.

#include <cstdint>
#include <vector>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

inline constexpr uint64_t STANDARD_TOWER_ID = 13001;
inline constexpr uint64_t STANDARD_TOWER_MAPS = 3;
/// A new run may begin this long after the last one began.
inline constexpr uint64_t TOWER_REFRESH_S = 8 * 60 * 60;

const std::vector<serverproto::Tower>& AllTowers(const World& world);
/// Null for a tower that the sandbox does not have.
const serverproto::Tower* FindTower(const World& world, uint64_t towerId);
/// Refuses for a map that the sandbox does not have.
const serverproto::TowerMap& TowerMapOf(const World& world, const serverproto::TowerIdentifier& id);

/// Null while the map is locked.
serverproto::TowerStatus* FindTowerStatus(World& world, const serverproto::TowerIdentifier& id);
/// The maps of the tower that are still locked to the player, in the order of play: at most `count`.
std::vector<serverproto::TowerIdentifier> LockedTowerMaps(World& world, uint64_t towerId, size_t count);
/// Opens the map when it is locked.
serverproto::TowerStatus& OpenTowerMap(World& world, const serverproto::TowerIdentifier& id);
serverproto::TowerStatusResponse& TowerStatuses(World& world);
/// The enemies of the run's floor on that map as a battle lost against them leaves them: each kept at that
/// share of its health for the next battle there.
void WoundTheFloorsEnemies(World& world, const serverproto::TowerIdentifier& id, float health);

}  // namespace Taviolo::Sandbox
