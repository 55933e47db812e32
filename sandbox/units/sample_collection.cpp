#include "sandbox/units/sample_collection.h"

#include <algorithm>
#include <array>

#include "sandbox/core/inventory.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t MIN_LEVEL = 10;
constexpr uint64_t TONIC = 42;
constexpr uint64_t GOLD = 1;
constexpr uint64_t UNLOCKABLE_UNIT = 1009;
constexpr uint64_t SHORT_UNIT = 1010;
constexpr uint64_t OWNED_SPELL = 3001;
constexpr uint64_t UNLOCKABLE_SPELL = 3002;
constexpr uint64_t WINTER_SKIN = 2501;

uint64_t ShardsOf(uint64_t id) {
    return id + 1000;
}

struct OwnedUnit {
    uint64_t Id;
    /// Of the player's level, in tenths.
    uint64_t LevelTenths;
    uint64_t Rarity;
    uint64_t GearTier;
    int EquippedSlots;
    int64_t Shards;
};

constexpr std::array<OwnedUnit, 8> OWNED = {{
    {1001, 10, 3, 2, 3, 20},
    {1002, 8, 2, 1, 6, 12},
    {1003, 6, 2, 1, 2, 4},
    {1004, 5, 1, 1, 0, 10},
    {1005, 3, 2, 1, 1, 25},
    {1006, 10, 4, 2, 0, 8},
    {1007, 2, 1, 1, 4, 2},
    {1008, 0, 1, 1, 0, 6},
}};

}  // namespace

void GiveSampleCollection(World& world) {
    Player& player = world.Player();
    const uint64_t level = std::max(player.level(), MIN_LEVEL);
    player.set_level(level);
    for (const OwnedUnit& owned : OWNED) {
        const uint64_t unitLevel = std::clamp<uint64_t>(level * owned.LevelTenths / 10, 1, level);
        Unit unit = MakeUnit(world, owned.Id, unitLevel, owned.Rarity, owned.GearTier);
        for (int slot = 0; slot < owned.EquippedSlots && slot < unit.gear_slot_equipped_size(); ++slot) {
            unit.set_gear_slot_equipped(slot, true);
        }
        PutUnit(world, nullptr, unit);
        SetCount(world, ShardsOf(owned.Id), owned.Shards);
    }
    // Gear that the first unit can put on, and its winter coat.
    SetCount(world, 424, 1);
    SetCount(world, 425, 1);
    SetCount(world, 415, 2);
    SetCount(world, WINTER_SKIN, 1);

    SetCount(world, ShardsOf(UNLOCKABLE_UNIT), 10);
    SetCount(world, ShardsOf(SHORT_UNIT), 12);

    // Enough for three levels of the sixth unit, and the promotions and unlocks above.
    SetCount(world, TONIC, 300);
    SetCount(world, GOLD, 6000);

    // One spell owned, whatever a new player starts with.
    player.mutable_spell_inventory()->Clear();
    PutSpell(world, nullptr, MakeSpell(world, OWNED_SPELL, 2));
    SetCount(world, ShardsOf(UNLOCKABLE_SPELL), 10);
}

}  // namespace Taviolo::Sandbox
