#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/vector.h"
#include "framework/tessark.h"

// A battle map as the map tools edit and save it. The fields are the keys of its JSON form.
namespace Gamedata::Json {

struct BattleMapEncounterLoc {
    const std::string& Id() const { return id; }
    /// The ground height is the world's y, and the map's y its depth.
    Engine::Vector3 Position() const { return {x, verticality, y}; }
    void SetPosition(Engine::Vector3 position);
    /// The box that the encounter covers on the ground.
    Engine::Vector3 Size() const;
    uint8_t NumLanes() const { return num_lanes; }
    void SetNumLanes(uint8_t lanes) { num_lanes = lanes; }
    uint8_t GridGap() const { return grid_gap; }
    void SetGridGap(uint8_t gap) { grid_gap = gap; }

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
    int16_t StartX() const { return x_start; }
    void SetStartX(int16_t x) { x_start = x; }
    int16_t EndX() const { return x_end; }
    void SetEndX(int16_t x) { x_end = x; }
    int16_t Y() const { return y; }
    void SetY(int16_t row) { y = row; }

    SERIALIZED(int16_t, x_start);
    SERIALIZED(int16_t, x_end);
    SERIALIZED(int16_t, y);
};

struct BattleMap {
    const std::string& Id() const { return id; }
    const std::string& DisplayName() const { return tool_display_name; }
    std::vector<BattleMapEncounterLoc>& Encounters() { return encounters.encounters; }
    float Width() const { return size_x; }
    void SetWidth(float width) { size_x = width; }
    float Height() const { return size_y; }
    void SetHeight(float height) { size_y = height; }
    const std::vector<BattleMapObstruction>& Obstructions() const { return obstructions; }
    void SetObstructions(std::vector<BattleMapObstruction> runs) { obstructions = std::move(runs); }
    /// Tiles are 2 units square; a part of one counts as a whole.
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
