/*
 * Checks what survives when battle messages are turned into the player's own records, and which
 * data row a gear tier points to. The copies are compared as whole text, so a field carried over
 * by mistake fails as surely as one left out.
 */
#include "proto/squad_records.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

namespace Serverproto {
namespace {

using google::protobuf::TextFormat;

TEST(SquadRecords, GearTierRowsCountFromZero) {
    Unit unit;
    EXPECT_EQ(GearTierDataIndex(unit), -1);

    unit.set_gear_tier(3);
    EXPECT_EQ(GearTierDataIndex(unit), 2);

    // Past 32 bits the tier is past every row, never an early one.
    for (const uint64_t far : {(uint64_t{1} << 32) + 3, uint64_t{1} << 31, UINT64_MAX}) {
        // Cut to 32 bits, 2^32 + 3 would read as tier 3 and give row 2. Held at INT32_MAX instead,
        // it gives INT32_MAX - 1.
        unit.set_gear_tier(far);
        EXPECT_EQ(GearTierDataIndex(unit), INT32_MAX - 1) << far;
    }
}

TEST(SquadRecords, ABattleUnitKeepsItsProgressButNotItsStats) {
    const std::string progress =
        "definition_id: 1 rarity: 2 level: 3 gear_tier: 4 power_rating: 5 skin_item_id: 6 thaumar_stone_id: "
        "7";
    BattleLib_Bootstrap::Unit battleUnit;
    ASSERT_TRUE(TextFormat::ParseFromString(progress + " offense: 8 gear_slot_equipped: true", &battleUnit));

    EXPECT_EQ(FromBattleUnit(battleUnit)->ShortDebugString(), progress);
}

TEST(SquadRecords, ABattleSpellTakesTheLevelOfItsAbility) {
    BattleLib_Bootstrap::Spell battleSpell;
    battleSpell.set_definition_id(9);
    battleSpell.set_power_rating(120);
    // Without an ability there is no level to take, so it reads as 0.
    EXPECT_EQ(FromBattleSpell(battleSpell)->level(), 0u);

    battleSpell.mutable_ability()->set_level(4);
    EXPECT_EQ(FromBattleSpell(battleSpell)->ShortDebugString(),
              "definition_id: 9 level: 4 power_rating: 120");
}

}  // namespace
}  // namespace Serverproto
