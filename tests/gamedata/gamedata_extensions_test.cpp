/*
 * Checks the free functions that read skins, battle units, gear slots, stones, unit filters and
 * club war nodes out of gamedata rows. Most tests parse a small JSON set and hand its rows
 * straight to the functions, without loading them into the domain controller. Much of what is
 * asserted is the fallback: which value is used when a field, a row or an index is absent.
 */
#include "gamedata/gamedata_extensions.h"

#include <gmock/gmock.h>

#include "support/gamedata_fixture.h"

namespace Taviolo::GamedataExtensions {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::Field;
using testing::IsEmpty;

using Extensions = GamedataFixture;

TEST_F(Extensions, ASkinReplacesOnlyWhatItHas) {
    // The first skin has no item id. It must not be picked for a unit that wears no skin, which is
    // why its template differs from the unit's own.
    const Gamedata::Unit* unit = List(GamedataFromJson(R"({unit: [{
        template: "own", icon: "own_icon", name_key: "OWN", abilities: [{id: 1, icon: "one"}, {id: 2, icon: "two"}],
        skins: [{template: "unnamed"}, {skin_item_id: 5, template: "skin", name_key: "SKIN",
                 ability_overrides: [{id: 1, icon: "skinned"}, {id: 2}, {id: 2, icon: "too_late"}]}]}]})")
                                          ->Unit())[0];
    Serverproto::Unit owned;
    owned.set_skin_item_id(5);

    EXPECT_EQ(GetTemplateSafe(unit, &owned), "skin");
    EXPECT_EQ(GetTemplateSafe(unit, nullptr), "own");
    // No skin has item id 6, so the unit's own template is used, as it is without an owned unit.
    EXPECT_EQ(GetTemplateSafe(unit, uint64_t{6}), "own");
    EXPECT_EQ(GetNameKey(unit, &owned), "SKIN");
    // The skin was found but has no icon, so this one field falls back to the unit while the
    // template and name come from the skin.
    EXPECT_EQ(GetIcon(unit, &owned), "own_icon");
    EXPECT_EQ(GetAbilityIcon(unit, 5, 1), "skinned");
    // The first override for ability 2 settles the matter even though it has no icon: the result
    // is the ability's own "two", and the later override is not consulted. Ability 3 does not
    // exist and gives an empty text.
    EXPECT_EQ(GetAbilityIcon(unit, 5, 2), "two");
    EXPECT_EQ(GetAbilityIcon(unit, 0, 3), "");
}

TEST_F(Extensions, ABattleUnitFallsBackFromItsAlternativeToItsOwnModelToTheFallback) {
    Serverproto::BattleLib_Bootstrap::Unit unit;
    unit.set_definition_id(7);
    // With neither an alternative nor a model of its own, the unit still gets a usable path, and
    // the error names its definition id.
    EXPECT_EQ(GetTemplateSafe(unit, 0), "unit_fallback/fallback_unit");
    EXPECT_THAT(TakeErrors(), ElementsAre(EndsWith("Invalid Unit Template for UnitId=[7]")));

    unit.set_asset_id("own");
    unit.add_alt_templates()->set_id(2);
    // The alternative with id 2 exists but has no asset yet, so it is passed over for the unit's
    // own model.
    EXPECT_EQ(GetTemplateSafe(unit, 2), "own");
    unit.mutable_alt_templates(0)->set_asset_id("other");
    EXPECT_EQ(GetTemplateSafe(unit, 2), "other");
}

// The number of stats a slot raises picks the column: one stat reads the first value, two the
// second. For tier 1 with offense and attack speed that is 14 out of [20, 14].
TEST_F(Extensions, AGearSlotsValueDependsOnHowManyStatsItRaises) {
    const Gamedata::StaticGamedata* data = GamedataFromJson(R"({
        gear_slot_table: [{data: {offense: {tier: [{value: [10, 7]}, {value: [20, 14]}]}}}],
        unit: [{gear_tiers: [{slot: [{offense: true}, {offense: true, attack_speed: true},
                                     {offense: true, speed: true, evasion: true}, {attack_speed: true}]}]}]})");
    const GearTable table = List(data->GearSlotTable())[0]->Data();
    const auto slots = List(List(List(data->Unit())[0]->GearTiers())[0]->Slot());

    EXPECT_EQ(GetOffenseStatValue(slots[0], table, 0), 10.0f);
    EXPECT_EQ(GetOffenseStatValue(slots[1], table, 1), 14.0f);
    // Three stats would need a third value, which the tier lacks, so the result is 0. The next
    // slot does not raise offense at all.
    EXPECT_EQ(GetOffenseStatValue(slots[2], table, 0), 0.0f);
    EXPECT_EQ(GetOffenseStatValue(slots[3], table, 0), 0.0f);
    // There are tiers 0 and 1, so 2 and -1 lie outside the table. These and a null table give 0.
    EXPECT_EQ(GetOffenseStatValue(slots[0], table, 2), 0.0f);
    EXPECT_EQ(GetOffenseStatValue(slots[0], table, -1), 0.0f);
    EXPECT_EQ(GetOffenseStatValue(slots[0], nullptr, 0), 0.0f);
    EXPECT_TRUE(HasAnyStatValue(slots[1]));
    // Attack speed alone does not count as a stat value here, though it did move slot 1 to the
    // second column.
    EXPECT_FALSE(HasAnyStatValue(slots[3]));
}

TEST_F(Extensions, OnlyAStonesSubDataIsReadAsAStone) {
    const auto items = List(GamedataFromJson(R"({inventory_item: [
        {sub_data_type: ThaumarStoneSubData, sub_data: {offense: -1, attack_speed: 1, evasion: 0.25}},
        {sub_data_type: ThaumarStoneSubData, sub_data: {health: 0.5, crit_chance: 0.25}},
        {sub_data_type: EmoteSubData, sub_data: {template: "wave"}}]})")
                                ->InventoryItem());

    // Offense -1 and attack speed 1 are passed over, and evasion supplies the 0.25. The second
    // stone takes health, 0.5, ahead of its crit chance.
    EXPECT_EQ(GetThaumarStonePrimaryStat(items[0]), 0.25f);
    EXPECT_EQ(GetThaumarStoneMathOperation(items[0]), ThaumarStoneMathOperation::Multiplication);
    EXPECT_EQ(GetThaumarStonePrimaryStat(items[1]), 0.5f);
    EXPECT_EQ(GetThaumarStoneMathOperation(items[1]), ThaumarStoneMathOperation::Addition);
    // The declared sub data type decides: an emote yields 0 and Invalid, whatever its sub data
    // holds.
    EXPECT_EQ(GetThaumarStonePrimaryStat(items[2]), 0.0f);
    EXPECT_EQ(GetThaumarStoneMathOperation(items[2]), ThaumarStoneMathOperation::Invalid);
}

TEST_F(Extensions, AListOfUnitFiltersReplacesTheSingleOne) {
    const auto restrictions = List(GamedataFromJson(R"({battle_restriction: [
        {squad_requirement: {required_unit_filter: {}, required_unit_filter_count: 2}},
        {squad_requirement: {required_unit_filter: {}}},
        {squad_requirement: {required_unit_filter: {}, required_unit_filter_count: 2, required_unit_filters: [
            {min_unit_count: 1}, {unit_filter: {level: 5}, min_unit_count: 1}, {unit_filter: {categories: [1]}},
            {unit_filter: {categories: [1]}, min_unit_count: 3}]}}]})")
                                       ->BattleRestriction());
    const auto filters = [&](int index) {
        return GetRequiredUnitFilters(restrictions[index]->SquadRequirement());
    };

    // A single filter needs a count to matter: the first requirement gives one filter with count
    // 2, the second has no count and gives none.
    EXPECT_THAT(filters(0), ElementsAre(Field(&RequiredUnitFilter::Count, 2)));
    EXPECT_THAT(filters(1), IsEmpty());
    // Once the list is present, the single filter and its count of 2 are ignored. Of the four
    // entries, the last has both categories and a minimum count, and it alone is kept.
    EXPECT_THAT(filters(2), ElementsAre(Field(&RequiredUnitFilter::Count, 3)));
}

TEST_F(Extensions, AHomeBaseIsFoundByItsTeam) {
    const Gamedata::ClubWar* war = List(GamedataFromJson(R"({club_war: [{nodes: [
        {id: "field", initial_owner: TeamA, node_type: Normal}, {id: "keep", initial_owner: TeamA, node_type: HomeBase}]}]})")
                                            ->ClubWar())[0];

    // Team A owns both nodes, so the owner alone is not enough: the node must also be a HomeBase.
    // Team B has none and gets an empty id.
    EXPECT_EQ(GetHomeBaseNodeId(war, Gamedata::ClubWarTeam::TeamA), "keep");
    EXPECT_EQ(GetHomeBaseNodeId(war, Gamedata::ClubWarTeam::TeamB), "");
    // Compares pointers: the result is the node inside the war's own list, not a copy.
    EXPECT_EQ(GetNode(war, "keep"), List(war->Nodes())[1]);
}

}  // namespace
}  // namespace Taviolo::GamedataExtensions
