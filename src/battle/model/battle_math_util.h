#pragma once

#include "battle/model/battle_records.h"
#include "engine/core/vector.h"

/// Between the battle's world and its grid. In two dimensions, `y` is the depth.
namespace Taviolo::BattleMathUtil {

/// World units in a cell.
inline constexpr float GRID_SCALE = 2.0f;
inline constexpr uint32_t ENCOUNTER_GRID_WIDTH = 10;
inline constexpr uint32_t ENCOUNTER_LANE_GRID_HEIGHT = 3;

struct Cell {
    int x = 0;
    int y = 0;

    bool operator==(const Cell&) const = default;
};

Cell WorldToGrid(Vector2 point);
Cell WorldToGrid(Vector3 point);
/// The centre of a cell.
Vector2 GridToWorld(Cell cell);
Vector3 GridToWorld3(Cell cell);

/// No lanes have no depth.
Vector2 GetEncounterWorldSize(uint32_t numLanes, uint32_t gridGap);
Vector2 GetEncounterWorldSize(const BattleBootstrap::Encounter& encounter);
/// The centre of a lane, from the middle of the encounter's depth.
float GetEncounterLaneWorldYOffset(const BattleBootstrap::Encounter& encounter, int laneNum);

}  // namespace Taviolo::BattleMathUtil
