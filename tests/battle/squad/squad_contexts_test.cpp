// What the squad screens of runs take from the server's record of the run.

#include <gtest/gtest.h>

#include "battle/squad/squad_select_game_state.h"
#include "units/model/persisted_player_battle_units.h"

namespace Taviolo {
namespace {

constexpr uint64_t HURT_HERO = 1001;
constexpr uint64_t FALLEN_HERO = 1002;
constexpr uint64_t UNTOUCHED_HERO = 1003;

void AddState(Serverproto::RaidStatus& status, uint64_t unit, bool isEnemy, bool isAlive, float health) {
    Serverproto::UnitBattleState& state = *status.add_unit_status();
    state.set_definition_id(unit);
    state.set_is_enemy(isEnemy);
    state.set_is_alive(isAlive);
    state.set_health_percent(health);
}

TEST(RaidSquadContext, KeepsThePlayersUnitsStatesAndNotThoseOfEnemiesOfTheSameKind) {
    const auto definition = NewMessage<Serverproto::RaidDefinition>();
    definition->add_tiers();
    const auto status = NewMessage<Serverproto::RaidStatus>();
    status->set_currently_active_tier_index(0);
    AddState(*status, HURT_HERO, false, true, 0.4f);
    AddState(*status, FALLEN_HERO, false, false, 0.0f);
    // The enemies of the run, listed after the player's units: one of them is of the hurt hero's kind and has
    // fallen, another of the fallen hero's kind and stands unhurt.
    AddState(*status, HURT_HERO, true, false, 0.0f);
    AddState(*status, FALLEN_HERO, true, true, 1.0f);

    const auto context = New<SquadSelectGameState::RaidContext>(definition, status, -1);
    const PersistedPlayerBattleUnits& units = *context->UnitsBattleInfo;

    const struct {
        uint64_t Unit;
        bool IsAlive;
        float Health;
    } expected[] = {
        {HURT_HERO, true, 0.4f},
        {FALLEN_HERO, false, 0.0f},
        // No state: alive and unhurt.
        {UNTOUCHED_HERO, true, 1.0f},
    };
    for (const auto& [unit, isAlive, health] : expected) {
        EXPECT_EQ(units.IsAlive(unit), isAlive) << unit;
        EXPECT_FLOAT_EQ(units.GetHealthPercent(unit), health) << unit;
    }
}

}  // namespace
}  // namespace Taviolo
