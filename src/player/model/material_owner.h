#pragma once

#include <cstdint>
#include <optional>

#include "gamedata/tables.h"

namespace Taviolo {

class GamedataDomainController;

/// The unit or the spell that a material raises: where a tap on the material's picture leads.
struct MaterialOwner {
    enum class Kind { Unit, Spell };

    Kind What = Kind::Unit;
    uint64_t Id = 0;
};

/// None for an item that is no unit's or spell's material, and for a material that names no unit or spell of
/// the game data: its picture then leads nowhere and takes no tap.
std::optional<MaterialOwner> MaterialOwnerOf(const GamedataDomainController& gamedata,
                                             const Gamedata::InventoryItem* item);

}  // namespace Taviolo
