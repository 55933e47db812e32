// The ranked arena's search for an opponent: one is always found at once while a season runs, unless the
// player has asked to stop first. The cancel stops the co-op and limited-time arena searches too, and only
// the search that it was sent for.

#include <algorithm>
#include <utility>

#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/player/squads.h"
#include "sandbox/social/pvp_seasons.h"

namespace Taviolo::Sandbox {
namespace {

/// When a cancel came, and when the last search was answered, in server seconds. A cancel is spent by the
/// search that it stops.
constexpr const char* CANCEL_ASKED = "matchmaking.cancel_asked";
constexpr const char* LAST_SEARCH = "matchmaking.last_search";
/// How long a client waits for a search's answer. A cancel that overtook its search stops one that comes
/// within this time; one that comes this soon after a search was answered was sent for that search, which
/// the answer has already settled, and stops nothing later.
constexpr uint64_t SEARCH_TIMEOUT_S = 20;
/// The arena's regular, a few levels below a player who has reached the arena.
const std::vector<uint64_t> OPPONENT_SQUAD{1101, 1102, 1103};
constexpr uint64_t OPPONENT_LEVEL = 3;
constexpr const char* OPPONENT_NAME = "Quillfeather";
constexpr const char* OPPONENT_CLUB = "The Moss Lanterns";

void FindMatch(World& world, const PvpFindMatchRequest& request, PvpFindMatchResponse& response) {
    // The lobby stays open in the break between two seasons, and a season may end while the squad screen is
    // up: the player's search then finds no one, as the device says.
    RefuseUnless(IsArenaSeasonRunning(world), BadRequest, "no season of the arena runs");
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
SANDBOX_CHANGE("pvp_find_match", FindMatch);

void CancelMatchmaking(World& world, const CancelMatchmakingRequest&, CancelMatchmakingResponse&) {
    const uint64_t lastSearch = static_cast<uint64_t>(std::max<int64_t>(0, world.Number(LAST_SEARCH)));
    if (lastSearch != 0 && world.Now() < lastSearch + SEARCH_TIMEOUT_S) {
        world.Number(CANCEL_ASKED) = 0;
        return;
    }
    world.Number(CANCEL_ASKED) = static_cast<int64_t>(world.Now());
}
SANDBOX_CHANGE("cancel_matchmaking", CancelMatchmaking);

}  // namespace

bool TakeMatchmakingCancel(World& world) {
    const uint64_t asked =
        static_cast<uint64_t>(std::max<int64_t>(0, std::exchange(world.Number(CANCEL_ASKED), 0)));
    world.Number(LAST_SEARCH) = static_cast<int64_t>(world.Now());
    return asked != 0 && world.Now() <= asked + SEARCH_TIMEOUT_S;
}

SANDBOX_FEATURE(Pvp, "pvp_find_match");

}  // namespace Taviolo::Sandbox
