// What the screens preview of a unit's stats is what the server then holds: each unit of the game data, at
// its rarities, levels and gear tiers, with and without each stone, worked out by both.

#include <cmath>
#include <vector>

#include "gamedata/gamedata_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/unit_stats.h"
#include "support/journey.h"
#include "support/stat_pairs.h"
#include "units/model/unit_stat_calculator.h"

namespace Taviolo {
namespace {

using Stat = UnitStatCalculator::StatType;

using StatPreviews = Journey;

// Works in two passes: the sandbox first builds and keeps a record for each combination, then the
// game's calculator works out the same stats from those records and the two results are compared.
TEST_F(StatPreviews, EveryUnitsPreviewedStatsAreThoseItsRecordThenHolds) {
    constexpr uint64_t LEVELS[] = {1, 2, 7, 20, 45};
    constexpr double SHOWN_PRECISION = 1e-4;
    StartAtHome();
    std::vector<Serverproto::Unit> held;
    Server().Edit([&](Sandbox::World& world) {
        // The leading 0 stands for no stone, so each combination is also tried bare.
        std::vector<uint64_t> stones{0};
        for (const Gamedata::InventoryItem* item : List(world.Data().InventoryItem())) {
            if (item->SubData_as<Gamedata::ThaumarStoneSubData>() != nullptr) {
                stones.push_back(item->Id());
            }
        }
        for (const Gamedata::Unit* definition : List(world.Data().Unit())) {
            const auto rarities = List(definition->RarityProgression()).size();
            const auto tiers = List(definition->GearTiers()).size();
            // Rarities count from 1, and a unit without a progression is still tried at rarity 1.
            // Tiers start at 0 and include the count itself: three tiers give 0, 1, 2 and 3.
            for (uint64_t rarity = 1; rarity <= std::max<uint64_t>(rarities, 1); ++rarity) {
                for (const uint64_t level : LEVELS) {
                    for (uint64_t tier = 0; tier <= static_cast<uint64_t>(tiers); ++tier) {
                        for (const uint64_t stone : stones) {
                            Serverproto::Unit unit =
                                Sandbox::MakeUnit(world, definition->Id(), level, rarity, tier);
                            // Fills every other slot, so six slots would have 0, 2 and 4 equipped
                            // and 1, 3 and 5 empty.
                            for (int slot = 0; slot < unit.gear_slot_equipped_size(); slot += 2) {
                                unit.set_gear_slot_equipped(slot, true);
                            }
                            unit.set_thaumar_stone_id(stone);
                            // Must follow the gear and the stone, or the held stats would be
                            // worked out without them.
                            Sandbox::WorkOutStats(world, unit);
                            held.push_back(unit);
                        }
                    }
                }
            }
        }
    });
    // With no records the loops below would compare nothing and the test would pass.
    ASSERT_FALSE(held.empty());
    const auto calculator = Get<UnitStatCalculator>();
    int differences = 0;
    for (const Serverproto::Unit& unit : held) {
        // Relies on the stats being numbered from 0 with Evasion last; one added after it would go
        // uncompared.
        for (int each = 0; each <= static_cast<int>(Stat::Evasion); ++each) {
            const auto stat = static_cast<Stat>(each);
            if (stat == Stat::AttackSpeed_Deprecated) {
                continue;
            }
            const float previewed = calculator->CalculateUnitStat(unit, static_cast<int>(unit.level()), stat);
            // A whole stat drops its fraction before the comparison: a preview of 104.7 counts as
            // 104.
            const double shown = IsWholeStat(stat) ? std::trunc(previewed) : previewed;
            // The count rises only for a real difference, and only the first ten are described: 25
            // differences give ten messages and a total of 25 below.
            if (std::abs(shown - HeldStat(unit, stat)) > SHOWN_PRECISION && ++differences <= 10) {
                ADD_FAILURE() << "unit " << unit.definition_id() << " level " << unit.level() << " rarity "
                              << unit.rarity() << " tier " << unit.gear_tier() << " stone "
                              << unit.thaumar_stone_id() << " stat " << each << ": previewed " << shown
                              << ", held " << HeldStat(unit, stat);
            }
        }
    }
    EXPECT_EQ(differences, 0) << "of " << held.size() << " records";
}

}  // namespace
}  // namespace Taviolo
