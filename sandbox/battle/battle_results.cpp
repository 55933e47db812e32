// The outcome of a battle that the battle server ran, asked for by its id once it has ended.

#include "sandbox/battle/battle_server.h"
#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

constexpr int64_t VICTORY_GOLD = 300;

/// Grants a victory's gold once; asking again tells the outcome with nothing to take.
void BattleResult(World& world, const MultiplayerBattleResultRequest& request,
                  MultiplayerBattleResultResponse& response) {
    const BattleLib_UpdateResult::BattleEnded& outcome = BattleOutcome(world, request.battle_id());
    const bool isWinner = outcome.winning_team() == 0;
    response.set_iswinner(isWinner);
    int64_t& claimed = world.Number("battles.claimed." + request.battle_id());
    if (isWinner && claimed++ == 0) {
        Grant(world, response.mutable_inventory_delta(), world.GoldId(), VICTORY_GOLD);
    }
}
SANDBOX_RPC("multiplayer_battle_result", BattleResult);

}  // namespace
}  // namespace Taviolo::Sandbox
