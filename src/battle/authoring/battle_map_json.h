#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vector.h"
#include "framework/tessark.h"

// A battle map as the map tools edit and save it. The fields are the keys of its JSON form.
namespace Gamedata::Json {

struct BattleMapEncounterLoc {
    Engine::Vector3 Position() const { return {x, verticality, y}; }
    void SetPosition(Engine::Vector3 position);
    /// The box that the encounter covers on the ground.
    Engine::Vector3 Size() const;

    SERIALIZED(std::string, id);
    SERIALIZED(float, x);
    SERIALIZED(float, y);
    SERIALIZED(uint8_t, num_lanes);
    SERIALIZED(uint8_t, grid_gap);
    SERIALIZED(float, verticality);
};

struct BattleMapEncounters {
    SERIALIZED(std::vector<BattleMapEncounterLoc>, encounters);
};

/// A run of tiles in one row, both ends included.
struct BattleMapObstruction {
    SERIALIZED(int16_t, x_start);
    SERIALIZED(int16_t, x_end);
    SERIALIZED(int16_t, y);
};

struct BattleMap {
    uint32_t NumTilesX() const;
    uint32_t NumTilesY() const;

    SERIALIZED(std::string, id);
    SERIALIZED(std::string, tool_display_name);
    SERIALIZED(std::vector<std::string>, tool_tags);
    /// In world units; `size_y` is the depth.
    SERIALIZED(float, size_x);
    SERIALIZED(float, size_y);
    SERIALIZED(BattleMapEncounters, encounters);
    SERIALIZED(std::vector<BattleMapObstruction>, obstructions);
};

}  // namespace Gamedata::Json
