/*
 * Tests the rules that decide which units and spells may enter a restricted battle. Each rule is
 * written as a JSON fragment, turned into a restriction and put to functions that judge one unit
 * or spell, a squad, or a whole collection. The unit and spell functions mirror each other, so
 * most rules are tried on both. The last test puts squads to the client's rules and to the sandbox
 * server under the same gamedata, and expects no disagreement between them.
 */
#include "battle/model/battle_restriction_evaluator.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <string_view>

#include "engine/core/lists.h"
#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/owned_records.h"
#include "sandbox/server.h"
#include "support/player_fixture.h"
#include "support/restriction_pairs.h"
#include "units/model/persisted_player_battle_units.h"
#include "units/model/spell_sorter.h"
#include "units/model/unit_sorter.h"

namespace Taviolo::BattleRestrictionEvaluator {
namespace {

using testing::ElementsAre;

// The general filter takes category 101, the heroes. A required filter asks for two units of 102,
// the villains, who could not enter otherwise.
constexpr const char* TWO_VILLAINS_WITH_HEROES =
    "unit_filter: {categories: [101]}, squad_requirement: {required_unit_filters: "
    "[{unit_filter: {categories: [102]}, min_unit_count: 2}]}";

// A general filter that no sample unit passes, with two required filters of one slot each: the wolf matches
// both, the hero only the first and the toad and the bat only the second.
constexpr const char* TWO_ONE_SLOT_FILTERS =
    "unit_filter: {categories: [999]}, squad_requirement: {required_unit_filters: ["
    "{unit_filter: {categories: [111]}, min_unit_count: 1}, "
    "{unit_filter: {categories: [102]}, min_unit_count: 1}]}";

// Gives the tests a small collection whose members differ in level and category, and builds
// restrictions from text.
class BattleRestrictionTest : public PlayerFixture {
protected:
    template <class Record>
    static Message<Record> Owned(uint64_t id, int level) {
        const auto record = NewMessage<Record>();
        record->set_definition_id(id);
        record->set_level(level);
        return record;
    }

    // The fragment is set into a gamedata document of one restriction. Fields left out stay unset,
    // which matters: without a unit filter a rule can act differently than with an empty one.
    static Restriction Rule(const std::string& fields) {
        return List(GamedataFromJson("{battle_restriction: [{" + fields + "}]}")->BattleRestriction())
            .front();
    }

    // Ids show both content and order when they fail to match, which pointers would not.
    static std::vector<uint64_t> Ids(const auto& defs) {
        return Lists::Transform(defs, [](const auto* def) { return def->Id(); });
    }

    // Brindle is 1001 and Tolla 1002, both heroes, and Vask and the two after him are the villains
    // 1007 to 1009. At level 1 the novice is the one that a minimum level of 5 refuses.
    const OwnedUnit _hero = Owned<Serverproto::Unit>(Sample::BRINDLE, 10);
    const OwnedUnit _novice = Owned<Serverproto::Unit>(Sample::TOLLA, 1);
    const OwnedUnit _wolf = Owned<Serverproto::Unit>(Sample::VASK, 10);
    const OwnedUnit _toad = Owned<Serverproto::Unit>(Sample::VASK + 1, 10);
    const OwnedUnit _bat = Owned<Serverproto::Unit>(Sample::VASK + 2, 10);
    const Units _all{_hero, _novice, _wolf, _toad, _bat};
    const Spells _spells{Owned<Serverproto::Spell>(Sample::FALLING_STAR, 1),
                         Owned<Serverproto::Spell>(Sample::SPRING_RAIN, 3)};
    // The star and the hail are of category 141, the rain and the quake of 142. The last two
    // spells are not part of _spells, so tests that need them name them.
    const OwnedSpell _star = _spells[0];
    const OwnedSpell _rain = _spells[1];
    const OwnedSpell _hail = Owned<Serverproto::Spell>(Sample::FALLING_STAR + 2, 1);
    const OwnedSpell _quake = Owned<Serverproto::Spell>(Sample::FALLING_STAR + 3, 1);
};

TEST_F(BattleRestrictionTest, TestsAUnitAndItsDefinition) {
    // Four answers for each rule: does the owned unit pass the general filter, does its
    // definition, does its definition match a required filter, and may the unit enter at all.
    struct Case {
        const char* fields;
        OwnedUnit unit;
        bool passesFilter, defPassesFilter, defPassesRequiredFilter, allowed;
    };
    // A definition has no level, gear tier or rarity, so minimums stop the owned unit alone: the
    // novice at level 1 fails a minimum of 5 while her definition passes. The flag for required
    // units has an effect only where a unit filter is set, even an empty one. Exclusion leaves the
    // filter's answer as it is and changes only whether the unit is allowed.
    const Case cases[] = {
        {"", _novice, true, true, false, true},
        {"unit_filter: {level: 5}", _novice, false, true, false, false},
        {"unit_filter: {gear_tier: 1}", _hero, false, true, false, false},
        {"unit_filter: {rarity: 1}", _hero, false, true, false, false},
        {"unit_filter: {categories: [102]}", _hero, false, false, false, false},
        {"unit_filter: {categories: [999, 102]}", _wolf, true, true, false, true},
        // A required unit is stopped by the minimums only.
        {"unit_filter: {categories: [102]}, squad_requirement: {units: [1001]}", _hero, true, true, false,
         true},
        {"unit_filter: {categories: [102], level: 20}, squad_requirement: {units: [1007]}", _wolf, false,
         true, false, false},
        {"only_required_units_allowed: true, unit_filter: {}, squad_requirement: {units: [1001]}", _hero,
         true, true, false, true},
        {"only_required_units_allowed: true, unit_filter: {}, squad_requirement: {units: [1001]}", _wolf,
         false, false, false, false},
        {"only_required_units_allowed: true", _wolf, true, true, false, true},
        {"unit_filter: {categories: [102]}, excluded_units: [1007]", _wolf, true, true, false, false},
        // Outside the general filter but inside a required one.
        {TWO_VILLAINS_WITH_HEROES, _wolf, false, false, true, true},
        {TWO_VILLAINS_WITH_HEROES, _hero, true, true, false, true},
        {TWO_VILLAINS_WITH_HEROES, _novice, true, true, false, true},
        {"unit_filter: {categories: [101]}, squad_requirement: {required_unit_filters: "
         "[{unit_filter: {categories: [102], level: 20}, min_unit_count: 1}]}",
         _wolf, false, false, true, false},
    };
    for (const Case& test : cases) {
        const Restriction rule = Rule(test.fields);
        const auto* def = Serverproto::Definition(*test.unit);
        EXPECT_EQ(UnitPassesFilter(test.unit, rule), test.passesFilter) << test.fields;
        EXPECT_EQ(UnitDefPassesFilter(def, rule), test.defPassesFilter) << test.fields;
        EXPECT_EQ(UnitDefPassesRequiredUnitFilter(def, rule), test.defPassesRequiredFilter) << test.fields;
        EXPECT_EQ(IsUnitAllowed(test.unit, rule), test.allowed) << test.fields;
        // This answer follows from two others: a unit allowed although it fails the general filter
        // must have come in by a required one. The wolf among the heroes is such a unit. With a
        // minimum of 20 in the required filter he is not allowed, and the answer is false.
        EXPECT_EQ(UnitPassesAnyRequiredUnitFilter(test.unit, rule), test.allowed && !test.passesFilter)
            << test.fields;
    }

    const auto* heroDef = Serverproto::Definition(*_hero);
    // A missing restriction refuses nothing. A missing unit, as in an empty slot, passes the
    // general filter but does not match a required one, so it cannot fill a slot.
    EXPECT_TRUE(UnitPassesFilter(_novice, nullptr));
    EXPECT_TRUE(UnitPassesFilter(nullptr, Rule("unit_filter: {level: 5}")));
    EXPECT_TRUE(UnitDefPassesFilter(heroDef, nullptr));
    EXPECT_FALSE(UnitDefPassesRequiredUnitFilter(heroDef, nullptr));
    EXPECT_TRUE(IsUnitAllowed(_novice, nullptr));
    EXPECT_FALSE(UnitPassesAnyRequiredUnitFilter(_wolf, nullptr));
    EXPECT_FALSE(UnitPassesAnyRequiredUnitFilter(nullptr, Rule(TWO_VILLAINS_WITH_HEROES)));

    // The category test alone, and the minimums alone.
    const auto* filter = Rule("unit_filter: {categories: [999, 101], level: 5}")->UnitFilter();
    // Neither a missing filter nor one without categories refuses a definition.
    EXPECT_TRUE(UnitDefPassesCategoryFilter(heroDef, nullptr));
    EXPECT_TRUE(
        UnitDefPassesCategoryFilter(Serverproto::Definition(*_wolf), Rule("unit_filter: {}")->UnitFilter()));
    EXPECT_TRUE(UnitDefPassesCategoryFilter(heroDef, filter));
    EXPECT_FALSE(UnitDefPassesCategoryFilter(Serverproto::Definition(*_wolf), filter));
    // Given the filter itself, UnitPassesFilter looks at the minimums and not at the category: the
    // wolf is no hero but has level 10, and the novice is a hero but below 5.
    EXPECT_TRUE(UnitPassesFilter(_wolf, *filter));
    EXPECT_FALSE(UnitPassesFilter(_novice, *filter));
}

// The same four answers as for units.
TEST_F(BattleRestrictionTest, TestsASpellAndItsDefinition) {
    struct Case {
        const char* fields;
        OwnedSpell spell;
        bool passesFilter, defPassesFilter, defPassesRequiredFilter, allowed;
    };
    // Earth spells pass the general filter, and one slot is kept for a sky spell.
    constexpr const char* EARTH_WITH_ONE_SKY =
        "spell_filter: {categories: [142]}, squad_requirement: {required_spell_filters: "
        "[{spell_filter: {categories: [141]}, min_spell_count: 1}]}";
    // The star has level 1 and the rain level 3, so a minimum of 2 parts them. A required spell
    // passes outside the filter's category, as a required unit does.
    const Case cases[] = {
        {"", _star, true, true, false, true},
        {"spell_filter: {level: 2}", _star, false, true, false, false},
        {"spell_filter: {level: 2}", _rain, true, true, false, true},
        {"spell_filter: {categories: [142]}", _star, false, false, false, false},
        {"spell_filter: {categories: [142]}, squad_requirement: {spells: [3001]}", _star, true, true, false,
         true},
        {"only_required_spells_allowed: true, spell_filter: {}, squad_requirement: {spells: [3001]}", _rain,
         false, false, false, false},
        {"only_required_spells_allowed: true", _rain, true, true, false, true},
        {EARTH_WITH_ONE_SKY, _star, false, false, true, true},
        {EARTH_WITH_ONE_SKY, _rain, true, true, false, true},
    };
    for (const Case& test : cases) {
        const Restriction rule = Rule(test.fields);
        const auto* def = Serverproto::Definition(*test.spell);
        EXPECT_EQ(SpellPassesFilter(test.spell, rule), test.passesFilter) << test.fields;
        EXPECT_EQ(SpellDefPassesFilter(def, rule), test.defPassesFilter) << test.fields;
        EXPECT_EQ(SpellDefPassesRequiredSpellFilter(def, rule), test.defPassesRequiredFilter) << test.fields;
        EXPECT_EQ(IsSpellAllowed(test.spell, rule), test.allowed) << test.fields;
    }
    // The star fails this filter on both counts and the rain passes on both, so the two functions
    // have to agree here.
    const auto* filter = Rule("spell_filter: {categories: [142], level: 2}")->SpellFilter();
    EXPECT_TRUE(SpellPassesFilter(_rain, *filter));
    EXPECT_FALSE(SpellPassesFilter(_star, *filter));
    EXPECT_TRUE(SpellDefPassesCategoryFilter(Serverproto::Definition(*_rain), filter));
    EXPECT_FALSE(SpellDefPassesCategoryFilter(Serverproto::Definition(*_star), filter));
    EXPECT_TRUE(SpellDefPassesCategoryFilter(Serverproto::Definition(*_star), nullptr));
}

TEST_F(BattleRestrictionTest, FillsTheRequiredFiltersInSlotOrderAndTestsTheRestAlone) {
    // A full squad is five units. With two villains asked for, the wolf and the toad fill the
    // filter and the hero passes the general one. The bat as a third villain fails, and so does a
    // squad with one villain, since a slot stays open. The empty slot between them is passed over.
    const std::tuple<const char*, Units, bool> cases[] = {
        {"requires_full_squad: true", {_hero, _novice, _wolf, _toad}, false},
        {"requires_full_squad: true", _all, true},
        // The first two villains fill the filter; the third one has to pass the general filter.
        {TWO_VILLAINS_WITH_HEROES, {_wolf, nullptr, _toad, _hero}, true},
        {TWO_VILLAINS_WITH_HEROES, {_wolf, _toad, _bat}, false},
        {TWO_VILLAINS_WITH_HEROES, {_hero, _wolf}, false},
        // One unit can take a slot of each filter that it matches.
        {TWO_ONE_SLOT_FILTERS, {_wolf}, true},
        {TWO_ONE_SLOT_FILTERS, {_hero, _toad}, true},
        // The wolf comes first and takes both, which leaves the toad to the general filter.
        {TWO_ONE_SLOT_FILTERS, {_wolf, _toad}, false},
        {TWO_ONE_SLOT_FILTERS, {_hero}, false},
        {"", {}, true},
    };
    for (const auto& [fields, squad, passes] : cases) {
        EXPECT_EQ(UnitsPassFilter(squad, Rule(fields)), passes) << fields;
    }

    // Two spells make a full squad, and an empty slot does not count as one. The minimum of 5 is
    // beyond both spells, so the required filter is their one way in: the star takes it, the rain
    // then finds none, and the rain alone leaves it open.
    const std::tuple<const char*, Spells, bool> spellCases[] = {
        {"requires_full_squad: true", {_star, nullptr}, false},
        {"requires_full_squad: true", {_star, _rain}, true},
        {"spell_filter: {level: 5}, squad_requirement: {required_spell_filters: "
         "[{spell_filter: {categories: [141]}, min_spell_count: 1}]}",
         {_star},
         true},
        {"spell_filter: {level: 5}, squad_requirement: {required_spell_filters: "
         "[{spell_filter: {categories: [141]}, min_spell_count: 1}]}",
         {_star, _rain},
         false},
        {"spell_filter: {level: 5}, squad_requirement: {required_spell_filters: "
         "[{spell_filter: {categories: [141]}, min_spell_count: 1}]}",
         {_rain},
         false},
    };
    for (const auto& [fields, squad, passes] : spellCases) {
        EXPECT_EQ(SpellsPassFilter(squad, Rule(fields)), passes) << fields;
    }
}

TEST_F(BattleRestrictionTest, AUnitMatchingTwoFiltersAdvancesBothTallies) {
    // A full squad makes the count run through the whole list. The general filter takes no sample
    // unit, so what is counted comes from the two required slots.
    const std::string full = std::string("requires_full_squad: true, ") + TWO_ONE_SLOT_FILTERS;
    // The wolf fills both filters, so neither the hero nor the toad finds a slot left.
    EXPECT_EQ(GetCountOfUnitsThatPassRestriction({_wolf, _hero, _toad}, Rule(full)), 1);
    // The order decides: the hero takes the first slot and the toad the second, so two are counted
    // before the wolf comes and finds both filled.
    EXPECT_EQ(GetCountOfUnitsThatPassRestriction({_hero, _toad, _wolf}, Rule(full)), 2);
    // Without a full squad the first counted unit is enough.
    EXPECT_EQ(GetCountOfUnitsThatPassRestriction(_all, Rule("unit_filter: {level: 5}")), 1);
    EXPECT_EQ(GetCountOfUnitsThatPassRestriction({_novice}, Rule("unit_filter: {level: 5}")), 0);
    // Without a restriction there is nothing to count, and the answer is 0 and not the size of the
    // collection.
    EXPECT_EQ(GetCountOfUnitsThatPassRestriction(_all, nullptr), 0);

    // Index 1 is the filter for villains. Three match it, and the exclusion of 1008 takes the toad
    // away.
    EXPECT_EQ(GetCountOfEligibleRequiredFilteredUnits(
                  _all, GamedataExtensions::GetRequiredUnitFilters(Rule(full)->SquadRequirement())[1],
                  Rule(full + ", excluded_units: [1008]")),
              2);
    // With no filter given, none is eligible.
    EXPECT_EQ(GetCountOfEligibleRequiredFilteredUnits(_all, {}, Rule(full)), 0);
}

TEST_F(BattleRestrictionTest, RequiredSpellsAndFiltersLeaveNoFreeSpellSlot) {
    // Two spells fill the squad: one place is kept for 3001 and one for an earth spell, so nothing
    // is left for a spell that is neither.
    const Restriction rule = Rule(
        "requires_full_squad: true, squad_requirement: {spells: [3001], required_spell_filters: "
        "[{spell_filter: {categories: [142]}, min_spell_count: 1}]}");
    // The hail comes first but finds no free place. The star is counted as the required spell and
    // the rain by the filter.
    EXPECT_EQ(GetCountOfSpellsThatPassRestriction({_hail, _star, _rain}, rule), 2);
    EXPECT_EQ(GetCountOfSpellsThatPassRestriction({_hail, _quake}, rule), 1);
    EXPECT_EQ(GetCountOfSpellsThatPassRestriction({_hail}, rule), 0);
    // Without the required entries and the full squad, the same hail counts.
    EXPECT_EQ(GetCountOfSpellsThatPassRestriction({_hail}, Rule("requires_full_squad: false")), 1);
    EXPECT_EQ(
        GetCountOfEligibleRequiredFilteredSpells(
            {_hail, _rain, _quake}, GamedataExtensions::GetRequiredSpellFilters(rule->SquadRequirement())[0]),
        2);
    // The hail and the quake fill one of the two places, so this collection is not enough. With
    // the star in the hail's stead it is.
    EXPECT_FALSE(PlayerInventoryPassesRestriction(_all, {_hail, _quake}, rule));
    EXPECT_TRUE(PlayerInventoryPassesRestriction(_all, {_quake, _star}, rule));
}

TEST_F(BattleRestrictionTest, AFallenRequiredUnitCountsOnlyForTheCollection) {
    const auto states = New<PersistedPlayerBattleUnits>();
    // Only the definition id is set, and the remaining fields keep their defaults. The hero then
    // counts as fallen.
    const auto fallen = NewMessage<Serverproto::UnitBattleState>();
    fallen->set_definition_id(Sample::BRINDLE);
    states->Add(fallen);
    const Restriction rule = Rule("squad_requirement: {units: [1001]}");
    EXPECT_TRUE(UnitCollectionContainsAllRequiredUnits(_all, rule));
    // Asked with the battle states, the fallen hero no longer meets the requirement. The inventory
    // check below passes with the same states, so a loss during the event does not close the
    // battle to a player who owns the unit.
    EXPECT_FALSE(UnitCollectionContainsAllRequiredUnits(_all, rule, states));
    EXPECT_TRUE(PlayerInventoryPassesRestriction(_all, _spells, rule, states));
    EXPECT_FALSE(PlayerInventoryPassesRestriction({_novice}, _spells, rule));
    EXPECT_TRUE(PlayerInventoryPassesRestriction({}, {}, nullptr));
    // A rule that requires no units is met by an empty collection.
    EXPECT_TRUE(UnitCollectionContainsAllRequiredUnits({}, Rule("unit_filter: {level: 5}")));
    // The empty slot before the star must be skipped without being read.
    EXPECT_TRUE(SpellCollectionContainsAllRequiredSpells({nullptr, _star},
                                                         Rule("squad_requirement: {spells: [3001]}")));
    EXPECT_FALSE(
        SpellCollectionContainsAllRequiredSpells({_rain}, Rule("squad_requirement: {spells: [3001]}")));
}

TEST_F(BattleRestrictionTest, RequiredDefinitionsLeadInRequirementOrder) {
    const auto units = Lists::Transform(std::vector<uint64_t>{1001, 1002, 1003, 1004, 1007, 1008},
                                        [this](uint64_t id) { return _gamedata->GetUnitDefinition(id); });
    const auto unitSorter = _container->Resolve<UnitSorter>();
    // The sorter's own order is the measure for the part of the list that no requirement moves.
    auto sorted = units;
    unitSorter->Sort(sorted);
    // Without a restriction the definitions all stay and are merely sorted.
    EXPECT_EQ(Ids(GetAllowedUnitDefs(units, nullptr, *unitSorter)), Ids(sorted));

    // The villain 1008 is refused; 1012 is not among the definitions and takes no place.
    std::vector<uint64_t> expected{1007, 1003};
    // The required 1007 and 1003 lead in the order of the requirement, not of their ids, and must
    // not come a second time. The remaining heroes follow as sorted. 1007 is a villain too, but
    // stays because he is required.
    for (const uint64_t id : Ids(sorted)) {
        if (id != 1007 && id != 1003 && id != 1008) {
            expected.push_back(id);
        }
    }
    EXPECT_EQ(
        Ids(GetAllowedUnitDefs(
            units, Rule("unit_filter: {categories: [101]}, squad_requirement: {units: [1012, 1007, 1003]}"),
            *unitSorter)),
        expected);
    // A definition that only a required filter takes stays in.
    EXPECT_EQ(Ids(GetAllowedUnitDefs(units, Rule(TWO_ONE_SLOT_FILTERS), *unitSorter)).size(), 3u);

    std::vector<const Gamedata::Spell*> spells;
    // The definitions come from the owned spells, so both lists describe the same four.
    for (const OwnedSpell& spell : {_star, _rain, _hail, _quake}) {
        spells.push_back(Serverproto::Definition(*spell));
    }
    // Bound before the spell sorter is resolved. The unit sorter above was resolved without it.
    _container->Bind<LocalizationManager>();
    const auto spellSorter = _container->Resolve<SpellSorter>();
    auto sortedSpells = spells;
    spellSorter->Sort(sortedSpells);
    // The hail, 3003, fails the filter for earth spells but leads because it is required.
    std::vector<uint64_t> expectedSpells{3003};
    for (const uint64_t id : Ids(sortedSpells)) {
        // Of the four ids the even ones, 3002 and 3004, are the earth spells. The star, 3001, is
        // neither earth nor required and drops out.
        if (id % 2 == 0) {
            expectedSpells.push_back(id);
        }
    }
    EXPECT_EQ(Ids(GetAllowedSpellDefs(
                  spells, Rule("spell_filter: {categories: [142]}, squad_requirement: {spells: [3003]}"),
                  *spellSorter)),
              expectedSpells);
}

// Puts a squad of units and the two spells to the whole restriction at once.
TEST_F(BattleRestrictionTest, JudgesASquad) {
    // A squad fails on one bad member or one missing requirement. The minimum of 2 for spells
    // fails through the star at level 1, though the hero is fine. A required novice is still held
    // to the minimum level. An empty slot is no fault unless a full squad is asked for. With an
    // empty unit filter and no required units named, the flag for required units lets nobody in.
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
    // Nobody at all is a valid squad where there is no restriction.
    EXPECT_TRUE(SquadPassesAllRestrictions({}, {}, nullptr));
}

TEST_F(BattleRestrictionTest, CountsTheSlotsThatACollectionCanFill) {
    // Five slots, two of them kept for villains and three left to the general filter.
    const std::string full = std::string("requires_full_squad: true, ") + TWO_VILLAINS_WITH_HEROES;
    // Three villains compete for two slots and two heroes take two of the three free ones, which
    // makes four.
    EXPECT_EQ(GetCountOfUnitsThatPassRestriction(_all, Rule(full)), 4);
    // Without the wolf and the toad the bat is the one villain left, so one and two make three.
    EXPECT_EQ(GetCountOfUnitsThatPassRestriction(_all, Rule(full + ", excluded_units: [1007, 1008]")), 3);
    // Four of five slots can be filled, which is too few for a full squad.
    EXPECT_FALSE(PlayerInventoryPassesRestriction(_all, _spells, Rule(full)));

    const Restriction fullSquad = Rule("requires_full_squad: true");
    EXPECT_TRUE(PlayerInventoryPassesRestriction(_all, _spells, fullSquad));
    // The units suffice, but one spell does not fill the two spell slots.
    EXPECT_FALSE(PlayerInventoryPassesRestriction(_all, {_spells[0]}, fullSquad));

    const auto states = New<PersistedPlayerBattleUnits>();
    const auto fallen = NewMessage<Serverproto::UnitBattleState>();
    fallen->set_definition_id(Sample::BRINDLE);
    states->Add(fallen);
    // The fallen hero cannot take a slot, so four of the five units count.
    EXPECT_EQ(GetCountOfUnitsThatPassRestriction(_all, fullSquad, states), 4);
}

TEST_F(BattleRestrictionTest, CollectsTheRefusedUnitsAndLeavesOutThoseGiven) {
    // The bat is already in the list when the call begins. It must be missing from the allowed
    // units though it breaks no rule, and must not be added again.
    Units ineligible{_bat};
    const Restriction rule = Rule("unit_filter: {level: 5}, excluded_units: [1007]");
    EXPECT_THAT(GetAllowedUnits(_all, rule, &ineligible), ElementsAre(_hero, _toad));
    // The refused are appended behind what was there. The excluded wolf comes before the novice,
    // who fails the level, although she stands first in the collection.
    EXPECT_THAT(ineligible, ElementsAre(_bat, _wolf, _novice));
}

// Asks whether a unit can still be picked once others are in the squad. The second argument is the
// member that would give up its place.
TEST_F(BattleRestrictionTest, AFilledFilterTakesNoMoreUnlessOneMakesRoom) {
    const Restriction rule = Rule(TWO_VILLAINS_WITH_HEROES);
    // Both villain slots are taken, with an empty slot between them that must not count as a
    // member.
    const Units squad{_wolf, nullptr, _toad};
    EXPECT_TRUE(IsUnitNoLongerEligibleForSquad(_bat, nullptr, squad, rule));
    // If the wolf leaves, one villain slot opens for the bat.
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(_bat, _wolf, squad, rule));
    // A member of the squad is not reported against itself, although its filter is full.
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(_toad, nullptr, squad, rule));
    // A hero needs no villain slot, since the general filter takes him.
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(_hero, nullptr, squad, rule));
    // One villain fills one of two slots, so the bat still fits.
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(_bat, nullptr, {_wolf, _hero}, rule));
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(_bat, nullptr, {}, rule));
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(_bat, nullptr, squad, nullptr));
    // No unit was asked about, so there is none to rule out.
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(nullptr, nullptr, squad, rule));

    // A unit that matches another filter still has a way in.
    const Restriction twoFilters = Rule(TWO_ONE_SLOT_FILTERS);
    // The toad has filled the slot for villains, the only filter that the bat matches. The wolf
    // also matches the other one, which is open.
    EXPECT_TRUE(IsUnitNoLongerEligibleForSquad(_bat, nullptr, {_toad}, twoFilters));
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(_wolf, nullptr, {_toad}, twoFilters));

    // Without required filters, any member makes a unit that fails the general filter ineligible.
    const Restriction levelled = Rule("unit_filter: {level: 5}");
    // A squad of empty slots counts as having no members.
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(_novice, nullptr, {nullptr, nullptr}, levelled));
    // The hero making room does not help here, as no slot is reserved that he could open.
    EXPECT_TRUE(IsUnitNoLongerEligibleForSquad(_novice, _hero, {_hero}, levelled));
    EXPECT_FALSE(IsUnitNoLongerEligibleForSquad(_wolf, nullptr, {_hero}, levelled));

    // The minimum of 5 shuts out the spells of the sample, so the one sky slot is their way in. It
    // behaves as the villain slots do: full for the hail, open again if the star leaves, and no
    // obstacle to the star itself.
    const Restriction oneSky = Rule(
        "spell_filter: {level: 5}, squad_requirement: {required_spell_filters: "
        "[{spell_filter: {categories: [141]}, min_spell_count: 1}]}");
    EXPECT_TRUE(IsSpellNoLongerEligibleForSquad(_hail, nullptr, {_star}, oneSky));
    EXPECT_FALSE(IsSpellNoLongerEligibleForSquad(_hail, _star, {_star}, oneSky));
    EXPECT_FALSE(IsSpellNoLongerEligibleForSquad(_star, nullptr, {_star}, oneSky));
}

using RestrictionsAndTheSandbox = PlayerFixture;

/// Squads for each restriction: a few, or many under soak (RESTRICTION_PAIRS=all).
int SquadsToJudge() {
    // The null test comes first because a string_view must not be built from a null pointer. A
    // variable that is unset or holds another value gives the small number.
    const char* all = std::getenv("RESTRICTION_PAIRS");
    return all != nullptr && std::string_view(all) == "all" ? 3000 : 80;
}

// Under each restriction of the game and one of every kind of rule, a battle's start takes each squad that
// the squad screen lets start, and refuses each other.
TEST_F(RestrictionsAndTheSandbox, JudgeEverySquadAlike) {
    // The same added rules go into the client's gamedata and into the server's file. If one side
    // lacked them, the two would disagree for that reason alone.
    const std::string kinds = RestrictionsOfEveryKind();
    const Gamedata::StaticGamedata* data = SampleGamedataWith(kinds);
    _gamedata->SetGamedata(data);
    // Declared before the server, so it is destroyed after it.
    SteppedClock clock;
    Sandbox::Server server(Folders::Data(), TAVIOLO_BUILD_DIR);
    server.SetGamedata(SampleGamedataFileWith(kinds));

    const RestrictionRun run = RestrictionDisagreements(server, *_gamedata, SquadsToJudge());
    EXPECT_THAT(run.Findings, testing::IsEmpty());
    // One tally for each restriction shows that none was passed over. The next line makes sure
    // that the added kinds were among them.
    EXPECT_EQ(run.Tallies.size(), List(data->BattleRestriction()).size());
    EXPECT_TRUE(run.Tallies.contains(FIRST_KIND_OF_RESTRICTION));
    // The first number counts the squads that met the restriction and the second those that did
    // not. Both have to occur, or agreement would prove little: two judges that refuse everything
    // agree as well.
    for (const auto& [id, tally] : run.Tallies) {
        // The player cannot field a unit that is not owned, so this restriction is excused from
        // having a squad that meets it. It must still refuse some.
        if (id != RESTRICTION_OF_AN_UNOWNED_UNIT) {
            EXPECT_GT(tally.first, 0) << id << ": no squad met it";
        }
        EXPECT_GT(tally.second, 0) << id << ": every squad met it";
    }
}

}  // namespace
}  // namespace Taviolo::BattleRestrictionEvaluator
