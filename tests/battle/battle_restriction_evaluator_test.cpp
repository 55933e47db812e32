#include "battle/model/battle_restriction_evaluator.h"

#include <gmock/gmock.h>

#include "support/gamedata_fixture.h"
#include "units/model/persisted_player_battle_units.h"

namespace Taviolo::BattleRestrictionEvaluator {
namespace {

using testing::ElementsAre;

constexpr const char* TWO_VILLAINS_WITH_HEROES =
    "unit_filter: {categories: [101]}, squad_requirement: {required_unit_filters: "
    "[{unit_filter: {categories: [102]}, min_unit_count: 2}]}";

class BattleRestrictionTest : public GamedataFixture {
protected:
    template <class Record>
    static Message<Record> Owned(uint64_t id, int level) {
        const auto record = NewMessage<Record>();
        record->set_definition_id(id);
        record->set_level(level);
        return record;
    }

    static Restriction Rule(const std::string& fields) {
        return List(GamedataFromJson("{battle_restriction: [{" + fields + "}]}")->BattleRestriction())
            .front();
    }

    const OwnedUnit _hero = Owned<Serverproto::Unit>(Sample::BRINDLE, 10);
    const OwnedUnit _novice = Owned<Serverproto::Unit>(Sample::TOLLA, 1);
    const OwnedUnit _wolf = Owned<Serverproto::Unit>(Sample::VASK, 10);
    const OwnedUnit _toad = Owned<Serverproto::Unit>(Sample::VASK + 1, 10);
    const OwnedUnit _bat = Owned<Serverproto::Unit>(Sample::VASK + 2, 10);
    const Units _all{_hero, _novice, _wolf, _toad, _bat};
    const Spells _spells{Owned<Serverproto::Spell>(Sample::FALLING_STAR, 1),
                         Owned<Serverproto::Spell>(Sample::SPRING_RAIN, 3)};
};

TEST_F(BattleRestrictionTest, JudgesASquad) {
    const std::tuple<const char*, Units, bool> cases[] = {
        {"requires_full_squad: true", _all, true},
        {"requires_full_squad: true", {_hero, nullptr, _wolf, _toad, _bat}, false},
        {"unit_filter: {level: 5}", {_hero, nullptr}, true},
        {"unit_filter: {level: 5}", {_hero, _novice}, false},
        {"spell_filter: {level: 2}", {_hero}, false},
        {"unit_filter: {categories: [102]}, squad_requirement: {units: [1001]}", {_hero, _wolf}, true},
        {"unit_filter: {level: 5}, squad_requirement: {units: [1002]}", {_novice}, false},
        {"squad_requirement: {units: [1002]}", {_hero}, false},
        {"only_required_units_allowed: true", {_hero}, true},
        {"only_required_units_allowed: true, unit_filter: {}", {_hero}, false},
        {TWO_VILLAINS_WITH_HEROES, {_wolf, _hero, _toad}, true},
        {TWO_VILLAINS_WITH_HEROES, {_wolf, _hero}, false},
        {TWO_VILLAINS_WITH_HEROES, {_wolf, _toad, _bat}, false},
    };
    for (const auto& [fields, squad, passes] : cases) {
        EXPECT_EQ(SquadPassesAllRestrictions(squad, _spells, Rule(fields)), passes) << fields;
    }
    EXPECT_TRUE(SquadPassesAllRestrictions({}, {}, nullptr));
}

TEST_F(BattleRestrictionTest, CountsTheSlotsThatACollectionCanFill) {
    const std::string full = std::string("requires_full_squad: true, ") + TWO_VILLAINS_WITH_HEROES;
    EXPECT_EQ(GetCountOfUnitsThatPassRestriction(_all, Rule(full)), 4);
    EXPECT_EQ(GetCountOfUnitsThatPassRestriction(_all, Rule(full + ", excluded_units: [1007, 1008]")), 3);
    EXPECT_FALSE(PlayerInventoryPassesRestriction(_all, _spells, Rule(full)));

    const Restriction fullSquad = Rule("requires_full_squad: true");
    EXPECT_TRUE(PlayerInventoryPassesRestriction(_all, _spells, fullSquad));
    EXPECT_FALSE(PlayerInventoryPassesRestriction(_all, {_spells[0]}, fullSquad));

    const auto states = New<PersistedPlayerBattleUnits>();
    const auto fallen = NewMessage<Serverproto::UnitBattleState>();
    fallen->set_definition_id(Sample::BRINDLE);
    states->Add(fallen);
    EXPECT_EQ(GetCountOfUnitsThatPassRestriction(_all, fullSquad, states), 4);
}

TEST_F(BattleRestrictionTest, CollectsTheRefusedUnitsAndLeavesOutThoseGiven) {
    Units ineligible{_bat};
    const Restriction rule = Rule("unit_filter: {level: 5}, excluded_units: [1007]");
    EXPECT_THAT(GetAllowedUnits(_all, rule, &ineligible), ElementsAre(_hero, _toad));
    EXPECT_THAT(ineligible, ElementsAre(_bat, _wolf, _novice));
}

TEST_F(BattleRestrictionTest, AFilledFilterTakesNoMoreUnlessOneMakesRoom) {
    const Restriction rule = Rule(TWO_VILLAINS_WITH_HEROES);
    const Units squad{_wolf, nullptr, _toad};
    EXPECT_TRUE(IsUnitNoLongerEligibleForSquad(_bat, nullptr, squad, rule));
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(_bat, _wolf, squad, rule));
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(_toad, nullptr, squad, rule));
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(_hero, nullptr, squad, rule));
}

}  // namespace
}  // namespace Taviolo::BattleRestrictionEvaluator
