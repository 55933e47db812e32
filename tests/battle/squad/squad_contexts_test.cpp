// What the squad screens of runs take from the server's record of the run, and under which key each mode
// keeps its squad.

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

// The hard campaign keeps the normal one's squad, by its id; two events keep two squads; the tower and its
// event share one, as the hill's attack and its challenge do.
TEST(SquadContexts, EachModeKeepsItsSquadUnderItsGameModeAndSlot) {
    using State = SquadSelectGameState;
    using enum Gamedata::GameMode;
    constexpr uint64_t NORMAL_CAMPAIGN = 21;
    constexpr uint64_t HARD_CAMPAIGN = 22;
    const auto campaign = [](uint64_t campaignId) {
        const auto identifier = NewMessage<Serverproto::CampaignIdentifier>();
        identifier->set_campaign_id(campaignId);
        return identifier;
    };
    const auto event = [](uint64_t contentId) {
        const auto identifier = NewMessage<Serverproto::EventIdentifier>();
        identifier->set_event_content_id(contentId);
        return identifier;
    };
    const Serverproto::BattleNode node;
    const struct {
        const char* Name;
        Ref<State::AContext> Context;
        Gamedata::GameMode Mode;
        uint64_t Slot;
    } cases[] = {
        {"normal campaign",
         New<State::CampaignContext>(campaign(NORMAL_CAMPAIGN), node, GAME_MODE_CAMPAIGN, std::nullopt,
                                     nullptr),
         GAME_MODE_CAMPAIGN, NORMAL_CAMPAIGN},
        {"hard campaign",
         New<State::CampaignContext>(campaign(HARD_CAMPAIGN), node, GAME_MODE_CAMPAIGN, NORMAL_CAMPAIGN,
                                     nullptr),
         GAME_MODE_CAMPAIGN, NORMAL_CAMPAIGN},
        {"an override of 0",
         New<State::CampaignContext>(campaign(HARD_CAMPAIGN), node, GAME_MODE_CAMPAIGN, 0, nullptr),
         GAME_MODE_CAMPAIGN, 0},
        {"one event",
         New<State::EventContext>(event(7), node, EventGameStateContext::EventType::Daily, false, 1),
         GAME_MODE_EVENT, 7},
        {"another event",
         New<State::EventContext>(event(8), node, EventGameStateContext::EventType::Scheduled, true, 3),
         GAME_MODE_EVENT, 8},
        {"tower", New<State::TowerContext>(nullptr, nullptr, 2, 0), GAME_MODE_TOWER, 0},
        {"tower event", New<State::TowerEventContext>(nullptr, nullptr, 2, node), GAME_MODE_TOWER, 0},
        {"hill attack", New<State::KothContext>(3, nullptr), GAME_MODE_KOTH, 0},
        {"hill challenge",
         New<State::KothChallengeContext>("rival", "Rival", std::vector<Message<Serverproto::Unit>>{},
                                          std::vector<Message<Serverproto::Spell>>{}, 0),
         GAME_MODE_KOTH, 0},
    };
    for (const auto& [name, context, mode, slot] : cases) {
        EXPECT_EQ(context->GameMode, mode) << name;
        EXPECT_EQ(context->SquadSelectSlot(), slot) << name;
    }
}

}  // namespace
}  // namespace Taviolo
