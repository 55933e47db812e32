// The hill's lobby on the server side. The player holds a place among the made-up rivals; the three rivals
// just above are offered as opponents. The day's attacks are counted, each attack rests the squad for the
// hill's cooldown, and the rest can be skipped for gems or after an ad. A club mate's refill gives back the
// day's attacks once they are spent.

#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

constexpr const char* ATTACKS_USED = "koth.attacks_used";
constexpr const char* COOLDOWN_END = "koth.cooldown_end";
/// Where a player starts who has never climbed.
constexpr uint64_t STARTING_RANK = 18;
constexpr uint64_t OPPONENT_COUNT = 3;
constexpr uint64_t SHARD_ID = 7;
/// The squad that holds the player's place while they are away.
constexpr int32_t HILL_DEFENCE_MODE = 9;

uint64_t PlayerRank(World& world) {
    if (world.Player().koth_rank() == 0) {
        world.Player().set_koth_rank(STARTING_RANK);
    }
    return world.Player().koth_rank();
}

uint64_t AttemptsRemaining(World& world) {
    const int64_t daily = world.Constants().KothNumDailyAttacks();
    return static_cast<uint64_t>(std::max<int64_t>(0, daily - world.DailyNumber(ATTACKS_USED)));
}

uint64_t CooldownEnd(World& world) {
    return static_cast<uint64_t>(std::max<int64_t>(0, world.Number(COOLDOWN_END)));
}

KothLobbyOpponent Opponent(World& world, uint64_t rank) {
    const size_t index = static_cast<size_t>(rank - 1) % RIVAL_COUNT;
    KothLobbyOpponent opponent;
    *opponent.mutable_profile() = Rival(world, index);
    opponent.set_rank(rank);
    const Player record = RivalRecord(world, index);
    for (const PlayerSquadSelection& squad : record.squad_selections()) {
        if (squad.game_mode() != HILL_DEFENCE_MODE) {
            continue;
        }
        for (const uint64_t id : squad.unit_ids()) {
            for (const Unit& unit : record.unit_inventory()) {
                if (unit.definition_id() == id) {
                    *opponent.add_units() = unit;
                }
            }
        }
        for (const uint64_t id : squad.spell_ids()) {
            for (const Spell& spell : record.spell_inventory()) {
                if (spell.definition_id() == id) {
                    *opponent.add_spells() = spell;
                }
            }
        }
        opponent.set_leader_unit_id(squad.leader_unit_id());
    }
    return opponent;
}

void Lobby(World& world, const KothLobbyRequest&, KothLobbyResponse& response) {
    const uint64_t rank = PlayerRank(world);
    response.set_player_rank(rank);
    response.set_attempts_remaining(AttemptsRemaining(world));
    response.set_cooldown_end_time(CooldownEnd(world));
    response.set_shard_id(SHARD_ID);
    // The rivals just above; at the top, those just below.
    for (uint64_t step = 1; step <= OPPONENT_COUNT; ++step) {
        const uint64_t opponentRank = rank > step ? rank - step : rank + step;
        *response.add_opponents() = Opponent(world, opponentRank);
    }
    // The payout is left to the bands' preview.
}
SANDBOX_RPC("koth_lobby", Lobby);

void ClearCooldown(World& world, const KothClearCooldownRequest& request,
                   KothClearCooldownResponse& response) {
    const bool lapsed = CooldownEnd(world) <= world.Now();
    if (!lapsed && request.reward_type() != ResetKothCooldown) {
        const Gamedata::ItemCount* cost = world.Constants().KothAttackCooldownResetCost();
        RefuseUnless(cost != nullptr, BadRequest, "the cooldown has no price");
        Take(world, response.mutable_inventory_delta(), cost->ItemId(), static_cast<int64_t>(cost->Count()));
    }
    world.Number(COOLDOWN_END) = static_cast<int64_t>(world.Now());
    response.set_cooldown_end_time(world.Now());
    response.set_cooldown_lapsed(lapsed);
}
SANDBOX_RPC("koth_clear_cooldown", ClearCooldown);

void RefreshAttempts(World& world, const RefreshKothAttemptsRequest& request,
                     RefreshKothAttemptsResponse& response) {
    RefuseUnless(request.use_free_club_support(), BadRequest, "only a club mate's refill is free");
    RefuseUnless(AttemptsRemaining(world) == 0, BadRequest, "attacks remain");
    world.DailyNumber(ATTACKS_USED) = 0;
    response.set_attempts_remaining(AttemptsRemaining(world));
    response.set_cooldown_end_time(CooldownEnd(world));
}
SANDBOX_RPC("refresh_koth_attempts", RefreshAttempts);

}  // namespace
}  // namespace Taviolo::Sandbox
