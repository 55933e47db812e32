/*
 * Checks the order in which unit and spell cards are sorted, and which card is hinted at as the
 * next goal. The signed-in player and the game data are written as text, with numbers chosen so
 * that a wrong rule gives a visibly different order. Most tests sort definitions and compare only
 * the ids that come out. The arena fixture adds server time, a schedule and a stamina status,
 * which the sorter weighs before power.
 */
#include <gmock/gmock.h>

#include "engine/core/lists.h"
#include "events/model/event_domain_controller.h"
#include "support/player_fixture.h"
#include "support/timed_content_fixture.h"
#include "units/model/card_progress_tracker_utility.h"
#include "units/model/persisted_player_battle_units.h"
#include "units/model/spell_sorter.h"
#include "units/model/unit_sorter.h"

namespace Taviolo {
namespace {

using namespace Sample;
using testing::ElementsAre;

class CardOrderTest : public PlayerFixture {
protected:
    // Two units share a power of 500 and a third has 900, while the offense values run the other
    // way to extremes. The single item 2004 and the 999 of item 2007 set two units that are not
    // owned at different distances from their unlock.
    CardOrderTest() {
        SignIn(R"(level: 10
            unit_inventory {definition_id: 1002 rarity: 1 level: 1 power_rating: 500 offense: 1}
            unit_inventory {definition_id: 1003 rarity: 1 level: 1 power_rating: 900 offense: 1000000}
            unit_inventory {definition_id: 1001 rarity: 1 level: 1 power_rating: 500 offense: 2}
            spell_inventory {definition_id: 3002 level: 1} spell_inventory {definition_id: 3003 level: 2}
            item_inventory {id: 1 count: 10000000}
            item_inventory {id: 2004 count: 1} item_inventory {id: 2007 count: 999})");
    }

    std::vector<const Gamedata::Unit*> Defs(const std::vector<uint64_t>& ids) const {
        return Lists::Transform(ids, [this](uint64_t id) { return _gamedata->GetUnitDefinition(id); });
    }

    // Member initializers run before the constructor body, so the sorter is resolved before the
    // player signs in and has to work with records that arrive later.
    const Ref<UnitSorter> _sorter = _container->Resolve<UnitSorter>();
};

TEST_F(CardOrderTest, OwnedUnitsLeadByPowerAndTheOthersFollowByCloseness) {
    // TOLLA stands before BRINDLE in the input, and both have a power of 500. The expected order
    // reverses them, so it cannot be a leftover of the input order.
    auto defs = Defs({ORRUN, PASK, TOLLA, VASK, BRINDLE, WRENNA});
    _sorter->Sort(defs);
    EXPECT_THAT(Lists::Transform(defs, &Gamedata::Unit::Id),
                ElementsAre(WRENNA, BRINDLE, TOLLA, VASK, PASK, ORRUN));
}

TEST_F(CardOrderTest, AStatOrderWeighsBaseStatsAgainstRecords) {
    auto defs = Defs({TOLLA, PASK, WRENNA});
    // WRENNA's record holds an offense of 1000000 and TOLLA's holds 1. PASK has no record and is
    // weighed by its base stat, which has to land between the two.
    Lists::Sort(defs, [this](auto left, auto right) { return _sorter->CompareOffense(left, right); });
    EXPECT_THAT(Lists::Transform(defs, &Gamedata::Unit::Id), ElementsAre(WRENNA, PASK, TOLLA));
}

// A base stat below 0, which no record can hold, weighs as 0 against a record's stat.
TEST_F(CardOrderTest, ANegativeBaseStatWeighsNothingAgainstARecord) {
    _gamedata->SetGamedata(SampleGamedataWith("{unit: [{id: 1004, base_stats: {offense: -5, speed: 7}}]}"));
    // A negative result puts the left unit first: TOLLA's recorded 1 beats the -5 that weighs as
    // 0. Converted straight to an unsigned number, -5 would wrap to a huge value and turn the sign
    // around.
    EXPECT_LT(
        _sorter->CompareOffense(_gamedata->GetUnitDefinition(TOLLA), _gamedata->GetUnitDefinition(PASK)), 0);
    // TOLLA's record names no speed, so it counts as 0 and loses to PASK's base speed of 7.
    EXPECT_GT(_sorter->CompareSpeed(_gamedata->GetUnitDefinition(TOLLA), _gamedata->GetUnitDefinition(PASK)),
              0);
}

TEST_F(CardOrderTest, TheSquadLeadsAndTheFallenComeLast) {
    // The two states carry nothing but an id, so their remaining fields keep their zero defaults,
    // and that is what marks these units as fallen.
    const auto states = New<PersistedPlayerBattleUnits>();
    states->Add(FromText<Serverproto::UnitBattleState>("definition_id: 1002"));
    states->Add(FromText<Serverproto::UnitBattleState>("definition_id: 1003"));
    auto units = _playerDC->GetUnitInventory();
    // The squad may have an empty slot, given as null. TOLLA is both in the squad and fallen, and
    // the squad wins. WRENNA is fallen too and drops behind BRINDLE in spite of 900 power against
    // 500.
    _sorter->Sort(units, {nullptr, _playerDC->GetUnit(TOLLA)}, states);
    EXPECT_THAT(units, ElementsAre(_playerDC->GetUnit(TOLLA), _playerDC->GetUnit(BRINDLE),
                                   _playerDC->GetUnit(WRENNA)));
}

TEST_F(CardOrderTest, OwnedSpellsLeadByLevel) {
    std::vector defs{_gamedata->GetSpellDefinition(3001), _gamedata->GetSpellDefinition(3002),
                     _gamedata->GetSpellDefinition(3003)};
    _container->Resolve<SpellSorter>()->Sort(defs);
    EXPECT_THAT(Lists::Transform(defs, &Gamedata::Spell::Id), ElementsAre(3003, 3002, 3001));
}

TEST_F(CardOrderTest, TheHintIsTheClosestAllowedUnlock) {
    // Each call replaces the game data with a single tracker, so the result depends on that
    // tracker's strategy alone. The cast leaves null unless a unit hint was found, which is what
    // the last two checks rely on.
    const auto hintWith = [this](const std::string& tracker) {
        _gamedata->SetGamedata(SampleGamedataWith(
            "{constants: [{card_unlock_tracker_disallowed_units: [1005]}], card_progress_tracker: "
            "[{id: 1, weight: 1000000000, category: UnitUnlock, " +
            tracker + "}]}"));
        return Cast<UnitCardPromoteProgressTracker>(
            _container->Resolve<CardProgressTrackerUtility>()->GetTracker());
    };
    const auto hint = hintWith("strategy: Closest");
    ASSERT_TRUE(hint);
    // VASK leads with 999 tokens, far ahead of a unit with a single one.
    EXPECT_EQ(hint->UnitDef->Id(), VASK);
    EXPECT_EQ(hint->TokensOwned, 999);
    EXPECT_EQ(hint->TokensRequired, 0);
    EXPECT_TRUE(hint->UnlocksUnit);
    EXPECT_FALSE(hintWith("strategy: Available, specific_units: [1004]"));
    // Unit 1005 is on the disallowed list, and naming it outright under the widest strategy does
    // not bring it back.
    EXPECT_FALSE(hintWith("strategy: Any, specific_units: [1005]"));
}

TEST_F(CardOrderTest, AHintKindIsDrawnByWeightAmongTheKindsThatFindACandidate) {
    // A unit to unlock (weight 1), a spell to unlock (weight 3), a promotion of no weight that has
    // candidates, and a heavy kind that finds none: the draw is over a total weight of 4.
    _gamedata->SetGamedata(SampleGamedataWith(R"({card_progress_tracker: [
        {id: 1, weight: 1, category: UnitUnlock, strategy: Any},
        {id: 2, weight: 3, category: SpellUnlock, strategy: Any},
        {id: 3, weight: 0, category: UnitPromotion, strategy: Any},
        {id: 4, weight: 50, category: Invalid, strategy: Any}]})"));
    const Ref<CardProgressTrackerUtility> utility = _container->Resolve<CardProgressTrackerUtility>();
    constexpr int DRAWS = 400;
    int units = 0;
    int spells = 0;
    for (int draw = 0; draw < DRAWS; ++draw) {
        // The seed is shared by the whole class and renewed once per round. Both GetTracker calls
        // of a round run under the same seed, so they have to agree on the kind.
        CardProgressTrackerUtility::SelectRandomSeed();
        const Ref<ACardProgressTracker> hint = utility->GetTracker();
        ASSERT_TRUE(hint);
        const auto unit = Cast<UnitCardPromoteProgressTracker>(hint);
        // A promotion hint has the same type as a unit unlock, and only UnlocksUnit tells them
        // apart. A promotion would thus enter neither count, and the sum would fall short of 400.
        units += unit && unit->UnlocksUnit ? 1 : 0;
        spells += Cast<SpellCardPromoteProgressTracker>(hint) ? 1 : 0;
        EXPECT_EQ(Cast<UnitCardPromoteProgressTracker>(utility->GetTracker()) == nullptr, !unit)
            << "a seed draws the same kind until the next battle";
    }
    EXPECT_EQ(units + spells, DRAWS) << "the promotion of no weight is never drawn";
    // Weight 1 out of 4 gives about 100 units in 400 draws, and 60 to 140 passes. The standard
    // deviation is near 8.7, so a fair draw hardly ever leaves that range.
    EXPECT_NEAR(units, DRAWS / 4, DRAWS / 10);
}

/// An arena whose restriction keeps one unit out, and whose units may be refreshed once.
class ArenaCardOrderTest : public TimedContentFixture {
protected:
    ArenaCardOrderTest() {
        // 5000 lies inside the arena's time from 1000 to 90000 and before both cooldown ends, 6000
        // and 9000, so the two units with stamina entries are still resting.
        SetServerTime(5000);
        _gamedata->SetGamedata(
            SampleGamedataWith("{battle_restriction: [{id: 77, excluded_units: [1003]}]}"));
        SignIn(R"(level: 10
            unit_inventory {definition_id: 1001 rarity: 1 level: 1 power_rating: 100}
            unit_inventory {definition_id: 1002 rarity: 1 level: 1 power_rating: 900}
            unit_inventory {definition_id: 1003 rarity: 1 level: 1 power_rating: 950}
            unit_inventory {definition_id: 1004 rarity: 1 level: 1 power_rating: 10})");
        Schedule(R"(limited_time_arenas {definition_id: 3 start_time: 1000 end_time: 90000
            battle_restriction: 77 stamina_data {stamina_item_id: 1 stamina_cost: [30]}})");
        const auto status =
            FromText<Serverproto::LimitedTimeArenaStatus>(R"(definition_id: 3 unit_stamina_data [
            {unit_id: 1001 times_battled: 1 cooldown_time: 9000},
            {unit_id: 1002 times_battled: 2 cooldown_time: 6000 times_refreshed: 1}])");
        _dispatch->Dispatch(DLtaStatusUpdatedAction{{status}, false});
    }

    // Started before the constructor body runs, so the controller is already there when the body
    // sends the schedule and the status.
    const Ref<EventDomainController> _events = Start<EventDomainController>();
};

TEST_F(ArenaCardOrderTest, EligibleUnitsLeadByStaminaThenTheExcludedThenTheUnowned) {
    std::vector<const Gamedata::Unit*> defs;
    for (const uint64_t id : {ORRUN, TOLLA, WRENNA, BRINDLE, PASK, VASK}) {
        defs.push_back(_gamedata->GetUnitDefinition(id));
    }
    // The powers work against the expected order: PASK leads with 10, and WRENNA comes last of the
    // owned units with 950.
    _container->Resolve<UnitSorter>()->Sort(defs, *_events->GetLtaDefinition(3));
    const auto ids = Lists::Transform(defs, &Gamedata::Unit::Id);
    // No stamina entry first; then a unit that may still be refreshed, though it rests longer; the excluded
    // unit after every eligible one, whatever its power; the units not owned last.
    EXPECT_THAT(std::vector(ids.begin(), ids.begin() + 4), ElementsAre(PASK, BRINDLE, TOLLA, WRENNA));
    // Neither unit is owned, and the test leaves their order between themselves open.
    EXPECT_THAT(std::vector(ids.begin() + 4, ids.end()), testing::UnorderedElementsAre(ORRUN, VASK));
}

}  // namespace
}  // namespace Taviolo
