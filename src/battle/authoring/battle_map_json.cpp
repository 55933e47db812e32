/*
 * Turns the stored numbers of a map into world boxes and tile counts, and world positions back
 * into stored fields.
 */
#include "battle/authoring/battle_map_json.h"

#include "battle/model/battle_math_util.h"
#include "engine/core/scalar.h"

namespace Gamedata::Json {

using namespace Engine;
using namespace Taviolo::BattleMathUtil;

namespace {

constexpr float ENCOUNTER_THICKNESS = 0.1f;

// A length of 5 is 2.5 tiles and gives 3. The clamp comes before the conversion to unsigned, where
// a negative count would wrap to a huge one.
uint32_t TilesIn(float length) {
    return std::max(0, Math::CeilToInt(length / GRID_SCALE));
}

}  // namespace

void BattleMapEncounterLoc::SetPosition(Vector3 position) {
    x = position.x;
    verticality = position.y;
    y = position.z;
}

Vector3 BattleMapEncounterLoc::Size() const {
    const Vector2 footprint = GetEncounterWorldSize(num_lanes, grid_gap);
    return {footprint.x, ENCOUNTER_THICKNESS, footprint.y};
}

uint32_t BattleMap::NumTilesX() const {
    return TilesIn(size_x);
}

uint32_t BattleMap::NumTilesY() const {
    return TilesIn(size_y);
}

}  // namespace Gamedata::Json
