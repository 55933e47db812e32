/*
 * Converts between world positions and grid cells, and works out the size of an encounter and the
 * place of its lanes from lane count and gap.
 */
#include "battle/model/battle_math_util.h"

#include "engine/core/scalar.h"

namespace Taviolo::BattleMathUtil {

Cell WorldToGrid(Vector2 point) {
    // Floor, not a cast, keeps cells even below zero: -0.5 falls in cell -1, where truncation
    // would give 0.
    return {Math::FloorToInt(point.x / GRID_SCALE), Math::FloorToInt(point.y / GRID_SCALE)};
}

Cell WorldToGrid(Vector3 point) {
    return WorldToGrid(Vector2(point.x, point.z));
}

Vector2 GridToWorld(Cell cell) {
    return {(static_cast<float>(cell.x) + 0.5f) * GRID_SCALE,
            (static_cast<float>(cell.y) + 0.5f) * GRID_SCALE};
}

Vector3 GridToWorld3(Cell cell) {
    const Vector2 centre = GridToWorld(cell);
    return {centre.x, 0.0f, centre.y};
}

Vector2 GetEncounterWorldSize(uint32_t numLanes, uint32_t gridGap) {
    // An encounter has at least one lane; one without any has no depth, where the gaps' sum would wrap.
    const uint32_t rows =
        numLanes == 0 ? 0 : numLanes * ENCOUNTER_LANE_GRID_HEIGHT + gridGap * (numLanes - 1);
    // Three lanes with a gap of 1 make 3 * 3 + 1 * 2 = 11 rows, so 20 wide and 22 deep.
    return {ENCOUNTER_GRID_WIDTH * GRID_SCALE, static_cast<float>(rows) * GRID_SCALE};
}

Vector2 GetEncounterWorldSize(const BattleBootstrap::Encounter& encounter) {
    return GetEncounterWorldSize(encounter.num_lanes(), encounter.grid_gap());
}

float GetEncounterLaneWorldYOffset(const BattleBootstrap::Encounter& encounter, int laneNum) {
    constexpr float LANE_DEPTH = ENCOUNTER_LANE_GRID_HEIGHT * GRID_SCALE;
    const float gaps = static_cast<float>(int64_t{encounter.grid_gap()} * laneNum) * GRID_SCALE;
    // For those three lanes the centres are -8, 0 and 8.
    return -GetEncounterWorldSize(encounter).y / 2 + LANE_DEPTH / 2 +
           static_cast<float>(laneNum) * LANE_DEPTH + gaps;
}

}  // namespace Taviolo::BattleMathUtil
