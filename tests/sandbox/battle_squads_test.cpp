// The squad of a battle's start is the client's word: the sandbox takes every squad that the squad screen
// can make, and refuses one that it cannot, before the battle costs anything. A squad whose numbers pass what
// the battle holds plays as one at the end of what it holds.

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/battle/skirmish.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/server.h"
#include "support/far_numbers.h"

namespace Taviolo::Sandbox {
namespace {

/// What a squad screen holds at most.
constexpr size_t SQUAD_UNITS = 5;
constexpr size_t SQUAD_SPELLS = 2;

class BattleSquads : public testing::Test {
protected:
    BattleSquads() {
        _server.emplace(Folders::Data(), TAVIOLO_BUILD_DIR);
        _server->Edit([&](World& world) {
            world.StartAfresh();
            // Every unit and spell of the game, so that a squad can be overfull.
            for (const Gamedata::Unit* unit : List(world.Data().Unit())) {
                if (FindUnit(world, unit->Id()) == nullptr) {
                    PutUnit(world, nullptr, MakeUnit(world, unit->Id()));
                }
                _units.push_back(unit->Id());
            }
            for (const Gamedata::Spell* spell : List(world.Data().Spell())) {
                if (FindSpell(world, spell->Id()) == nullptr) {
                    PutSpell(world, nullptr, MakeSpell(world, spell->Id()));
                }
                _spells.push_back(spell->Id());
            }
        });
    }

    /// The refusal of the squad, or empty when it is taken.
    std::string RefusalOf(const std::vector<uint64_t>& units, const std::vector<uint64_t>& spells,
                          uint64_t leader) {
        std::string refusal;
        _server->Edit([&](World& world) {
            try {
                OwnLineup(world, units, spells, leader);
            } catch (const Refusal& refused) {
                refusal = refused.what();
            }
        });
        return refusal;
    }

    /// The set-up of a battle of one unit and one spell of the player's, their numbers past 32 bits, against
    /// one enemy.
    BattleLib_Bootstrap FarSquadsSetup() {
        BattleLib_Bootstrap bootstrap;
        _server->Edit([&](World& world) {
            MoveNumbersPastThirtyTwoBits(world);
            const BattlePlan plan{.Own = OwnLineup(world, Units(1), Spells(1)),
                                  .Waves = {EnemyLineup(world, Units(1))}};
            bootstrap = MakeBootstrap(world, plan);
        });
        return bootstrap;
    }

    std::vector<uint64_t> Units(size_t count) const {
        return {_units.begin(), _units.begin() + static_cast<std::ptrdiff_t>(count)};
    }
    std::vector<uint64_t> Spells(size_t count) const {
        return {_spells.begin(), _spells.begin() + static_cast<std::ptrdiff_t>(count)};
    }

    SteppedClock _clock;
    std::optional<Server> _server;
    std::vector<uint64_t> _units;
    std::vector<uint64_t> _spells;
};

TEST_F(BattleSquads, OnlySquadsThatTheScreenCanMakeAreTaken) {
    ASSERT_GT(_units.size(), SQUAD_UNITS) << "the game has a unit more than a squad holds";
    ASSERT_GT(_spells.size(), SQUAD_SPELLS) << "the game has a spell more than a squad holds";
    const uint64_t first = _units.front();
    struct Case {
        const char* Name;
        std::vector<uint64_t> Units;
        std::vector<uint64_t> Spells;
        uint64_t Leader;
        bool Taken;
    };
    const std::vector<Case> cases{
        {"a full squad with its leader", Units(SQUAD_UNITS), Spells(SQUAD_SPELLS), first, true},
        {"one unit, no spell, no leader", Units(1), {}, 0, true},
        // The screen keeps its choice of leader when the leader leaves the squad and no other unit can lead,
        // but sends none then.
        {"a leader that is not in the squad", Units(1), {}, _units.back(), false},
        {"no unit", {}, Spells(1), 0, false},
        {"a unit more than the screen has slots for", Units(SQUAD_UNITS + 1), {}, first, false},
        {"a unit twice", {first, first}, {}, first, false},
        {"a unit the player does not own", {first, 999999}, {}, first, false},
        {"a spell more than the screen has slots for", Units(1), Spells(SQUAD_SPELLS + 1), first, false},
        {"a spell twice", Units(1), {_spells.front(), _spells.front()}, first, false},
        {"a spell the player does not own", Units(1), {999999}, first, false},
    };
    for (const Case& squad : cases) {
        const std::string refusal = RefusalOf(squad.Units, squad.Spells, squad.Leader);
        EXPECT_EQ(refusal.empty(), squad.Taken) << squad.Name << ": " << refusal;
    }
}

// A battle takes a unit's and a spell's numbers in 32 bits: one beyond them enters at their end, and not as
// the small number that its low bits make.
TEST_F(BattleSquads, ABattlesRestrictionRefusesOnlyTheSquadsThatFailIt) {
    struct Case {
        std::string What;
        uint64_t Restriction = 0;
        std::vector<uint64_t> Units;
        uint64_t Level = 1;
        bool Taken = false;
    };
    // Tolla's Stand asks for Tolla; the expedition's rooms ask for heroes only, or for seasoned units.
    const std::vector<Case> cases{
        {"no restriction", 0, {1008}, 1, true},
        {"the named hero left out", 18901, {1001, 1008}, 1, false},
        {"the named hero along", 18901, {1001, 1002}, 1, true},
        {"a villain among heroes", 17101, {1001, 1007}, 1, false},
        {"heroes only", 17101, {1001, 1002, 1003}, 1, true},
        {"below the least level", 17103, {1001, 1007}, 4, false},
        {"at the least level", 17103, {1001, 1007}, 5, true},
    };
    for (const Case& each : cases) {
        std::optional<ResponseCode> refusal;
        _server->Edit([&](World& world) {
            for (const uint64_t id : each.Units) {
                Found(FindUnit(world, id)).set_level(each.Level);
            }
            try {
                RefuseUnlessSquadMeets(world, each.Restriction, OwnLineup(world, each.Units));
            } catch (const Refusal& refused) {
                refusal = refused.Code;
            }
        });
        if (each.Taken) {
            EXPECT_EQ(refusal, std::nullopt) << each.What;
        } else {
            EXPECT_EQ(refusal, BattleRestrictionsFailedError) << each.What;
        }
    }
}

TEST_F(BattleSquads, NumbersPastThirtyTwoBitsEnterTheBattleAtTheirEnd) {
    const BattleLib_Bootstrap bootstrap = FarSquadsSetup();
    const auto own =
        std::ranges::find(bootstrap.players(), OWN_PLAYER_ID, &BattleLib_Bootstrap::Player::player_id);
    ASSERT_NE(own, bootstrap.players().end());
    ASSERT_FALSE(own->squads().empty());
    ASSERT_FALSE(own->squads(0).units().empty());
    ASSERT_FALSE(own->spells().empty());
    constexpr uint32_t END = std::numeric_limits<uint32_t>::max();
    const BattleLib_Bootstrap::Unit& unit = own->squads(0).units(0);
    EXPECT_EQ(unit.level(), END);
    EXPECT_EQ(unit.offense(), END);
    EXPECT_EQ(unit.defense(), END);
    EXPECT_EQ(unit.health(), END);
    EXPECT_EQ(unit.power_rating(), END);
    EXPECT_EQ(own->spells(0).ability().level(), END);
}

// The battle's own sums of health, shields and damage hold a full health of all 32 bits, and blows of that
// size: the battle plays to its end, and every share of health it tells lies between none and all.
TEST_F(BattleSquads, ABattleOfHealthPastTheLargestIntPlaysToItsEnd) {
    Skirmish skirmish(FarSquadsSetup());
    BattleLib_PlayerMessage ready;
    ready.mutable_auto_battle()->set_enabled(true);
    ready.mutable_cinematic_done()->set_encounterindex(0);
    std::vector<float> shares;
    constexpr int MOST_STEPS = 5000;
    for (int step = 0; step < MOST_STEPS && !skirmish.Ending(); ++step) {
        // As a client on automatic play, whose every wave's introduction has been seen.
        skirmish.Receive(OWN_PLAYER_ID, ready);
        const Skirmish::Results results = skirmish.Advance();
        for (const BattleLib_UpdateResult& result : results.results()) {
            for (const auto& health : result.health()) {
                shares.push_back(health.health_percent());
                shares.push_back(health.shield_percent());
            }
        }
    }
    ASSERT_TRUE(skirmish.Ending()) << "the battle never ends";
    EXPECT_EQ(skirmish.Ending()->winning_team(), 0);
    for (const auto& unit : skirmish.Ending()->unit_results()) {
        shares.push_back(unit.health_percent());
    }
    ASSERT_THAT(shares, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(shares, testing::Each(testing::AllOf(testing::Ge(0.0f), testing::Le(1.0f))));
}

}  // namespace
}  // namespace Taviolo::Sandbox
