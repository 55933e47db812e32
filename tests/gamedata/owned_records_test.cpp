/*
 * Checks the helpers that read a player's unit together with its gamedata row: binding, gear
 * tier-ups, merit items, ability levels and telemetry. Each test starts from the fixture's unit,
 * bound by id to one small row of JSON, and then sets only the fields it needs. Expected log lines
 * are collected with `TakeErrors`.
 */
#include "gamedata/owned_records.h"

#include <gmock/gmock.h>

#include "support/gamedata_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::Key;

class OwnedUnit : public GamedataFixture {
protected:
    OwnedUnit() {
        // The merit items are out of order and two share tier 6, so a lookup that trusts the
        // list's order gives a wrong icon below.
        _gamedata->SetGamedata(GamedataFromJson(R"({constants: [{}], unit: [{
            id: 1, gear_tiers: [{}, {}], abilities: [{id: 1, levels: [{}, {}, {}]}, {id: 2}, {id: -1}],
            gear_tier_merit_items: [{tier_granted_at: 9, icon: "nine"}, {tier_granted_at: 6, icon: "six"},
                {tier_granted_at: 3, icon: "three"}, {tier_granted_at: 6, icon: "second six"}]}]})"));
        _unit.set_definition_id(1);
    }

    Serverproto::Unit _unit;
};

TEST_F(OwnedUnit, AnUnknownDefinitionIsLogged) {
    EXPECT_TRUE(Serverproto::BindPartialFields(_unit));
    _unit.set_definition_id(2);

    EXPECT_FALSE(Serverproto::BindPartialFields(_unit));
    EXPECT_THROW(Serverproto::Definition(_unit), NullReferenceError);
    // Named once, however often it is asked for.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(OwnedUnit, TiersUpWithAllSlotsEquippedBelowTheLastTier) {
    // The row has two gear tiers, so tier 1 can still rise and tier 2 is the last.
    _unit.set_gear_tier(1);
    _unit.add_gear_slot_equipped(false);
    EXPECT_FALSE(Serverproto::CanTierUpGear(_unit));
    _unit.set_gear_slot_equipped(0, true);
    EXPECT_TRUE(Serverproto::CanTierUpGear(_unit));
    _unit.set_gear_tier(2);
    EXPECT_FALSE(Serverproto::CanTierUpGear(_unit));
    // A tier past 32 bits is past the last tier, not an early one or one below zero.
    for (const uint64_t far : {(uint64_t{1} << 32) + 1, uint64_t{1} << 31, UINT64_MAX}) {
        // Cut to 32 bits, the first value would be 1, the tier that passed above.
        _unit.set_gear_tier(far);
        EXPECT_FALSE(Serverproto::CanTierUpGear(_unit)) << far;
    }
}

TEST_F(OwnedUnit, ShowsTheLatestMeritItemOrTheNextOne) {
    // At tier 7 the highest grant reached is 6, and the first row listed for it wins over "second
    // six". At tier 2 nothing is reached, so the lowest grant, 3, shows as locked.
    const std::tuple<int, std::string_view, bool> cases[] = {
        {2, "three", false}, {3, "three", true}, {7, "six", true}, {9, "nine", true}};
    for (const auto& [gearTier, icon, isUnlocked] : cases) {
        _unit.set_gear_tier(gearTier);
        const Serverproto::MeritItem merit = Serverproto::GetCurrentGearTierMeritItem(_unit);
        EXPECT_EQ(Str(merit.Item->Icon()), icon);
        EXPECT_EQ(merit.IsUnlocked, isUnlocked);
    }
}

TEST_F(OwnedUnit, AbilityLevelsAreClamped) {
    _unit.add_ability_level(2);
    _unit.add_ability_level(5);
    const auto abilities = List(Serverproto::Definition(_unit)->Abilities());

    // An ability's id is its zero-based position in the unit's levels: id 1 reads 5, which is cut
    // to the row's three levels and logged. Ids 2 and -1 have no entry and give 0 without a log
    // line.
    EXPECT_EQ(Serverproto::GetAbilityLevel(_unit, abilities[0]), 3u);
    EXPECT_EQ(Serverproto::GetAbilityLevel(_unit, abilities[1]), 0u);
    EXPECT_EQ(Serverproto::GetAbilityLevel(_unit, abilities[2]), 0u);
    EXPECT_THAT(TakeErrors(),
                ElementsAre(EndsWith("Unit [1] has out of range ability level [5] for ability id [1]")));
}

TEST_F(OwnedUnit, TelemetryCountsPiecesAndNumbersAbilitiesFromOne) {
    _unit.add_ability_level(4);
    _unit.add_gear_slot_equipped(true);
    _unit.add_gear_slot_equipped(false);
    auto data = Serverproto::ToTelemetryData(_unit);

    // The order of the keys is checked too.
    EXPECT_THAT(data, ElementsAre(Key("ITEM"), Key("ITEM_CATEGORY"), Key("ITEM_POWER"), Key("ITEM_LEVEL"),
                                  Key("CHAR_STARS"), Key("CHAR_TIER"), Key("CHAR_TPIECES"),
                                  Key("THAUMAR_STONE"), Key("CHAR_A1_LVL")));
    EXPECT_EQ(data["CHAR_TPIECES"].As<int32_t>(), 1);
    // The level at position 0 is sent as stored, under the number 1.
    EXPECT_EQ(data["CHAR_A1_LVL"].As<uint64_t>(), 4u);
}

}  // namespace
}  // namespace Taviolo
