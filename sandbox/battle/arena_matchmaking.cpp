// The ranked arena's search for an opponent: one is always found at once, unless the player has asked to
// stop first. The cancel stops the co-op searches too.

#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/player/squads.h"

namespace Taviolo::Sandbox {
namespace {

/// Set by a cancel, and spent by the search that it stops.
constexpr const char* CANCEL_ASKED = "matchmaking.cancel_asked";
/// The arena's regular, a few levels below a player who has reached the arena.
const std::vector<uint64_t> OPPONENT_SQUAD{1101, 1102, 1103};
constexpr uint64_t OPPONENT_LEVEL = 3;
constexpr const char* OPPONENT_NAME = "Quillfeather";
constexpr const char* OPPONENT_CLUB = "The Moss Lanterns";

void FindMatch(World& world, const PvpFindMatchRequest& request, PvpFindMatchResponse& response) {
    if (TakeMatchmakingCancel(world)) {
        response.set_result(MATCHMAKER_RESULT_CANCELED);
        return;
    }
    const BattlePlan plan{.Own = OwnLineup(world, request),
                          .Waves = {EnemyLineup(world, OPPONENT_SQUAD, OPPONENT_LEVEL)},
                          .Ruleset = Gamedata::BattleRuleset::StandardPvp,
                          .Mode = Gamedata::GameMode::GAME_MODE_PVP};
    const BattleTicket ticket = HostBattle(world, MakeBootstrap(world, plan));
    MarkRanked(world, ticket.BattleId);
    ticket.WriteTo(response);
    response.set_match_id("match-" + ticket.BattleId);
    Player& opponent = *response.mutable_opponent();
    opponent.set_username(OPPONENT_NAME);
    opponent.set_club_name(OPPONENT_CLUB);
    KeepSquadSave(world, request.squad_save(), request.units(), request.spells(), request.leader_unit());
}
SANDBOX_RPC("pvp_find_match", FindMatch);

void CancelMatchmaking(World& world, const CancelMatchmakingRequest&, CancelMatchmakingResponse&) {
    world.Number(CANCEL_ASKED) = 1;
}
SANDBOX_RPC("cancel_matchmaking", CancelMatchmaking);

}  // namespace

bool TakeMatchmakingCancel(World& world) {
    return std::exchange(world.Number(CANCEL_ASKED), 0) != 0;
}

}  // namespace Taviolo::Sandbox
