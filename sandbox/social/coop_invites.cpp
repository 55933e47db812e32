// A friend's invitation to a co-op battle, answered: an accepted one opens the battle at once, with the
// friend beside the player; a declined one is forgotten. An invitation past its time is gone.

#include <algorithm>

#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

const std::string FRIENDS_RECORD = "friends";
/// The ones who wait at the end of the co-op road, and the squad that a friend brings.
const std::vector<uint64_t> ENEMY_SQUAD{1101, 1102, 1103};
const std::vector<uint64_t> FRIEND_SQUAD{1001, 1002};
constexpr uint64_t ENEMY_LEVEL = 4;

/// Refuses an invitation that has run out, or that names another player.
void RequireOpen(World& world, const BattleInvite& invite) {
    RefuseUnless(invite.expire_timestamp() > world.Now(), NotFound, "the invitation has run out");
    CallOutUnless(invite.friend_public_id().empty() || invite.friend_public_id() == world.Player().id(),
                  BadRequest, "the invitation is for another player");
}

void CoopAcceptMatch(World& world, const CoopAcceptMatchRequest& request, CoopFindMatchResponse& response) {
    RequireOpen(world, request.invite());
    const auto& friends = world.Record<FriendsListResponse>(FRIENDS_RECORD).friends();
    const auto sender = std::ranges::find_if(friends, [&request](const Friend& entry) {
        return entry.profile().id() == request.invite().sender_public_id();
    });
    RefuseUnless(sender != friends.end(), NotFound, "the invitation is from nobody the player knows");
    const BattlePlan plan{.Own = OwnLineup(world, request),
                          .Waves = {EnemyLineup(world, ENEMY_SQUAD, ENEMY_LEVEL)},
                          .Ally = EnemyLineup(world, FRIEND_SQUAD, sender->profile().level()),
                          .Ruleset = Gamedata::BattleRuleset::CoopPve,
                          .Mode = Gamedata::GameMode::GAME_MODE_COOP};
    const BattleTicket ticket = HostBattle(world, MakeBootstrap(world, plan));
    ticket.WriteTo(response);
    Player& ally = *response.mutable_ally();
    ally.set_id(sender->profile().id());
    ally.set_username(sender->profile().username());
    ally.set_level(sender->profile().level());
}
SANDBOX_CHANGE("coop_accept_match", CoopAcceptMatch);

void DeclineMatch(World& world, const DeclineMatchRequest& request, DeclineMatchResponse&) {
    CallOutUnless(!request.invite().friend_public_id().empty(), BadRequest,
                  "a club invitation is not declined");
    CallOutUnless(request.invite().friend_public_id() == world.Player().id(), BadRequest,
                  "the invitation is for another player");
}
SANDBOX_CHANGE("decline_match", DeclineMatch);

}  // namespace
}  // namespace Taviolo::Sandbox
