/*
 * Feeds small hand-made stat tables to UnitStatCalculator and compares single stats of a unit
 * record with figures worked out by hand. A stat starts from the base and rarity values, gains
 * growth per level above 1, then gear, merit items and a stone. The level is either passed in or,
 * with a null second argument, read from the record. Rows that don't exist give 0 and log an
 * error, which the tests collect with TakeErrors.
 */
#include "units/model/unit_stat_calculator.h"

#include <gmock/gmock.h>

#include <limits>

#include "support/gamedata_fixture.h"

namespace Taviolo {
namespace {

using StatType = UnitStatCalculator::StatType;
using UnitStatCalculatorTest = GamedataFixture;

constexpr const char* TABLES = R"({
    unit: [{id: 1001, stat_progression_table: 9, gear_slot_table: 9,
        base_stats: {offense: 100, speed: 10, crit_chance: 0.1, potency: 0.2, evasion: 0.12345, attack_speed: 2},
        rarity_progression: [{}, {offense: 150}],
        gear_tiers: [{slot: [{offense: true}, {offense: true, health: true}]},
                     {slot: [{offense: true}, {offense: true}]}],
        gear_tier_merit_items: [{tier_granted_at: 2, stats: {offense: 1000}},
                                {tier_granted_at: 2, stats: {offense: 2000}}]}],
    stat_progression_table: [{id: 9, growth_at_rarity: [{base_multiplier: 0.1, offense: 0.5},
                                                        {base_multiplier: 0.02, offense: 0.7}]}],
    gear_slot_table: [{id: 9, data: {offense: {tier: [{value: [8, 3]}, {value: [40]}]}}}],
    inventory_item: [{id: 99, sub_data_type: "ThaumarStoneSubData",
                      sub_data: {offense: 0.05, speed: 0.05, crit_chance: 0.05, potency: 0.5}}]})";

TEST_F(UnitStatCalculatorTest, AddsGrowthGearMeritAndStone) {
    _gamedata->SetGamedata(SampleGamedataWith(TABLES));
    // The stone raises offense, speed and potency by a share (0.2 * 1.5 = 0.3) but adds to crit
    // chance (0.1 + 0.05 = 0.15). Speed has no growth row, so level 30 leaves it at 10, and 10.5
    // comes back as 11. Evasion is rounded to four decimals.
    const struct {
        StatType stat;
        int level, rarity, gearTier;
        uint64_t stoneId;
        float expected;
    } cases[] = {
        {StatType::Offense, 1, 1, 0, 0, 100},
        {StatType::Offense, 11, 1, 0, 0, 150},
        {StatType::Offense, 30, 2, 0, 0, 351},
        {StatType::Offense, 11, 1, 1, 0, 150 + 3},
        {StatType::Offense, 1, 1, 2, 0, 100 + 8 + 3 + 40 + 1000},
        {StatType::Offense, 1, 1, 0, 99, 105},
        {StatType::Speed, 30, 1, 0, 99, 11},
        {StatType::CritChance, 1, 1, 0, 99, 0.15f},
        {StatType::Potency, 1, 1, 0, 99, 0.3f},
        {StatType::Evasion, 1, 1, 0, 0, 0.1235f},
        {StatType::AttackSpeed_Deprecated, 1, 1, 0, 0, 0},
        {StatType::Offense, 1, 1, 3, 0, 0},
        {StatType::Offense, 1, 0, 0, 0, 0},
    };
    for (const auto& [stat, level, rarity, gearTier, stoneId, expected] : cases) {
        Serverproto::Unit unit;
        unit.set_definition_id(Sample::BRINDLE);
        unit.set_rarity(rarity);
        unit.set_gear_tier(gearTier);
        unit.set_thaumar_stone_id(stoneId);
        // These flags describe the current tier only. At tier 1 the second slot gives 3; at tier 2
        // all of tier 1 counts (8 + 3), the second slot adds 40, and just the first of the two
        // merit items adds its 1000.
        unit.add_gear_slot_equipped(false);
        unit.add_gear_slot_equipped(true);
        EXPECT_EQ(New<UnitStatCalculator>()->CalculateUnitStat(unit, level, stat), expected);
    }
    // One error each from the last two cases: gear tier 3, where the table has two, and rarity 0.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("invalid gear tier index"),
                                                   testing::HasSubstr("invalid stat progression table id")));
}

// The record's level and rarity are 64 bits: one past 32 bits is past every row of the tables, never the
// early row that its low bits name.
TEST_F(UnitStatCalculatorTest, ReadsTheRecordsLevelAndRarityWhole) {
    _gamedata->SetGamedata(SampleGamedataWith(TABLES));
    const auto calculator = New<UnitStatCalculator>();
    Serverproto::Unit unit;
    unit.set_definition_id(Sample::BRINDLE);
    unit.set_rarity(1);
    unit.set_level(11);
    const float atEleven = calculator->CalculateUnitStat(unit, nullptr, StatType::Offense);
    EXPECT_EQ(atEleven, 150);
    // Cut to 32 bits this would be level 11 again and give the same 150, hence the check for a
    // strictly greater value.
    unit.set_level((uint64_t{1} << 32) + 11);
    EXPECT_GT(calculator->CalculateUnitStat(unit, nullptr, StatType::Offense), atEleven);

    unit.set_level(1);
    // The low 32 bits of the first two values are 1 and 2, both real rarity rows, so a shortened
    // rarity would give a stat instead of 0.
    for (const uint64_t rarity : {(uint64_t{1} << 32) + 1, (uint64_t{1} << 32) + 2, UINT64_MAX}) {
        unit.set_rarity(rarity);
        EXPECT_EQ(calculator->CalculateUnitStat(unit, 1, StatType::Offense), 0) << rarity;
    }
    EXPECT_THAT(TakeErrors(),
                testing::AllOf(testing::SizeIs(3),
                               testing::Each(testing::HasSubstr("invalid stat progression table id"))));
}

// The record holds no stat below 0: a preview of negative data, or of data whose sums make no number, is the
// 0 that the server then holds, and data past every float previews as the largest there is.
TEST_F(UnitStatCalculatorTest, PreviewsNoStatBelowZero) {
    _gamedata->SetGamedata(SampleGamedataWith(R"({
        unit: [{id: 1001, stat_progression_table: 9, gear_slot_table: 9,
            base_stats: {offense: -50, defense: 20, crit_chance: 3e38, potency: -0.5, evasion: 3e38},
            gear_tiers: [{slot: [{crit_chance: true}, {crit_chance: true}, {evasion: true}]}]}],
        stat_progression_table: [{id: 9, growth_at_rarity: [{base_multiplier: 2, defense: 1}]}],
        gear_slot_table: [{id: 9, data: {crit_chance: {tier: [{value: [-3e38]}]},
                                         evasion: {tier: [{value: [3e38]}]}}}]})"));
    const auto calculator = New<UnitStatCalculator>();
    Serverproto::Unit unit;
    unit.set_definition_id(Sample::BRINDLE);
    unit.set_rarity(1);
    unit.set_gear_tier(1);
    // The flags match the tier's slots by position: the first two carry crit chance, the third
    // evasion.
    unit.add_gear_slot_equipped(true);
    unit.add_gear_slot_equipped(true);
    unit.add_gear_slot_equipped(true);
    const struct {
        StatType stat;
        int level;
        float expected;
    } cases[] = {
        {StatType::Offense, 1, 0},
        {StatType::Defense, 2, 60},
        {StatType::Defense, 1, 20},
        // Level 0 takes a level's growth away: 20 - 40.
        {StatType::Defense, 0, 0},
        {StatType::Potency, 1, 0},
        // 3e38 less twice 3e38: past the lowest float.
        {StatType::CritChance, 1, 0},
        {StatType::Evasion, 1, std::numeric_limits<float>::infinity()},
    };
    // Evasion adds 3e38 from gear to a base of 3e38. Each fits a float, whose limit is about
    // 3.4e38, but the sum doesn't, so infinity is expected.
    for (const auto& [stat, level, expected] : cases) {
        EXPECT_EQ(calculator->CalculateUnitStat(unit, level, stat), expected)
            << static_cast<int>(stat) << " at level " << level;
    }
}

}  // namespace
}  // namespace Taviolo
