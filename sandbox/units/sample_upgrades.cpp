/*
 * Puts a player into a fixed state by writing units, item counts and spells straight into the
 * world. No request is being answered, so nullptr stands where the handlers pass their reply's
 * delta. Units are built and adjusted as local copies first, and count only once PutUnit stores
 * them.
 */
#include "sandbox/units/sample_upgrades.h"

#include <algorithm>

#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t LEVEL = 30;
constexpr uint64_t GOLD = 1;
constexpr uint64_t GEMS = 2;
constexpr uint64_t ABILITY_PAGES = 43;
constexpr uint64_t ABILITY_TOMES = 44;
constexpr uint64_t GEARED_UNIT = 1001;
constexpr uint64_t LOCKED_ABILITY_UNIT = 1002;
constexpr int LOCKED_ABILITY = 1;
constexpr uint64_t SECOND_GEARED_UNIT = 1006;
constexpr int FILLED_SLOTS = 5;
constexpr uint64_t CHARM_PART = 416;
constexpr uint64_t LAST_LEVEL_SPELL = 3001;
constexpr uint64_t RAISED_SPELL = 3002;
constexpr uint64_t LOCKED_SPELL = 3003;
constexpr uint64_t STONE_DUST = 22031;
constexpr uint64_t EMBER_SHARD = 22011;
constexpr uint64_t TIDE_DROP = 22021;

uint64_t RunesOf(uint64_t spellId) {
    return spellId + 1000;
}

}  // namespace

void GiveSampleUpgrades(World& world) {
    Player& player = world.Player();
    // Level 12 becomes 30 and 45 stays. The units below stand at 25, 12 and 20, so none passes the
    // player.
    player.set_level(std::max(player.level(), LEVEL));

    Unit geared = MakeUnit(world, GEARED_UNIT, 25, 3, 2);
    for (int slot = 0; slot < FILLED_SLOTS; ++slot) {
        geared.set_gear_slot_equipped(slot, true);
    }
    for (int ability = 0; ability < geared.ability_level_size(); ++ability) {
        geared.set_ability_level(ability, 2);
    }
    PutUnit(world, nullptr, geared);

    Unit locked = MakeUnit(world, LOCKED_ABILITY_UNIT, 12, 2, 1);
    // Level 0 is what locked means; GearTierUp raises such an ability to 1.
    locked.set_ability_level(LOCKED_ABILITY, 0);
    PutUnit(world, nullptr, locked);

    // Another unit that can use the charm, for the list of those that use a gear.
    PutUnit(world, nullptr, MakeUnit(world, SECOND_GEARED_UNIT, 20, 2, 2));

    // The charm's two parts, and pages for one more ability level but not two.
    SetCount(world, CHARM_PART, 2);
    SetCount(world, ABILITY_PAGES, 6);
    SetCount(world, ABILITY_TOMES, 0);
    SetCount(world, GOLD, 40000);
    SetCount(world, GEMS, 500);

    // Clearing has to come before the two PutSpell calls, and leaves the third spell unowned.
    player.mutable_spell_inventory()->Clear();
    PutSpell(world, nullptr, MakeSpell(world, LAST_LEVEL_SPELL, 5));
    PutSpell(world, nullptr, MakeSpell(world, RAISED_SPELL, 2));
    // Runes have the spell's id plus 1000: 3002 is raised with item 4002.
    SetCount(world, RunesOf(RAISED_SPELL), 25);
    SetCount(world, RunesOf(LOCKED_SPELL), 10);

    SetCount(world, STONE_DUST, 6);
    SetCount(world, EMBER_SHARD, 1);
    SetCount(world, TIDE_DROP, 1);
    Unlock(world, Gamedata::LockableFeature::ThaumarStone);
}

}  // namespace Taviolo::Sandbox
