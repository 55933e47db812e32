// A friend's invitation to a co-op battle, answered: an accepted one opens the battle at once, with the
// friend beside the player; a declined one is forgotten. An invitation past its time is gone. Only what was
// sent is taken up: the client hands back its copy, which must be the invitation as it went out.

#include "sandbox/social/coop_invites.h"

#include <algorithm>

#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"

namespace Taviolo::Sandbox {
namespace {

const std::string FRIENDS_RECORD = "friends";
/// The ones who wait at the end of the co-op road, and the squad that a friend brings.
const std::vector<uint64_t> ENEMY_SQUAD{1101, 1102, 1103};
const std::vector<uint64_t> FRIEND_SQUAD{1001, 1002};
constexpr uint64_t ENEMY_LEVEL = 4;

/// Where an invitation is kept as sent, by its sender and its time: a friend has one open at a time.
std::string SentKey(const BattleInvite& invite) {
    return "coop.invite." + invite.sender_public_id() + "." + std::to_string(invite.expire_timestamp());
}

/// Where the answer to its acceptance is kept, for an accept asked again.
std::string AcceptedKey(const BattleInvite& invite) {
    return SentKey(invite) + ".accepted";
}

/// The invitation as it was sent, for the copy that the client hands back. Refuses one never sent, or
/// changed on the way back, and one whose time has run out. The time is the server's own, and the device
/// offers an invitation until its last second has passed.
const BattleInvite& SentInvite(World& world, const BattleInvite& copy) {
    CallOutUnless(copy.friend_public_id().empty() || copy.friend_public_id() == world.Player().id(),
                  BadRequest, "the invitation is for another player");
    const std::string key = SentKey(copy);
    RefuseUnless(world.HasRecord(key), NotFound, "no such invitation was sent");
    const BattleInvite& sent = world.Record<BattleInvite>(key);
    RefuseUnless(sent.SerializeAsString() == copy.SerializeAsString(), NotFound,
                 "the invitation is not as it was sent");
    RefuseUnless(world.Now() <= sent.expire_timestamp(), NotFound, "the invitation has run out");
    return sent;
}

void CoopAcceptMatch(World& world, const CoopAcceptMatchRequest& request, CoopFindMatchResponse& response) {
    const BattleInvite& invite = SentInvite(world, request.invite());
    // The invitation came from the server, so a client may take it up after its event's screens were switched
    // off, before it heard of that: it is refused, though not as the client's fault.
    if (invite.has_event_id()) {
        const Gamedata::LockableFeature feature = EventFeature(world, invite.event_id().event_content_id());
        RefuseUnless(IsOpen(world, feature), BadRequest,
                     std::string(Gamedata::EnumNameLockableFeature(feature)) + " is not open to the player");
    }
    // An accept asked again, its answer lost, goes into the battle that the first opened.
    if (world.HasRecord(AcceptedKey(invite))) {
        response = world.Record<CoopFindMatchResponse>(AcceptedKey(invite));
        return;
    }
    const auto& friends = world.Record<FriendsListResponse>(FRIENDS_RECORD).friends();
    const auto sender = std::ranges::find_if(friends, [&invite](const Friend& entry) {
        return entry.profile().id() == invite.sender_public_id();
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
    world.Keep<CoopFindMatchResponse>(AcceptedKey(invite)) = response;
}
SANDBOX_CHANGE("coop_accept_match", CoopAcceptMatch);

void DeclineMatch(World& world, const DeclineMatchRequest& request, DeclineMatchResponse&) {
    CallOutUnless(!request.invite().friend_public_id().empty(), BadRequest,
                  "a club invitation is not declined");
    CallOutUnless(request.invite().friend_public_id() == world.Player().id(), BadRequest,
                  "the invitation is for another player");
    // A declined invitation can no longer be taken up; one that was accepted stays, for its battle.
    const std::string key = SentKey(request.invite());
    if (world.HasRecord(key) && !world.HasRecord(AcceptedKey(request.invite())) &&
        world.Record<BattleInvite>(key).SerializeAsString() == request.invite().SerializeAsString()) {
        world.Forget(key);
    }
}
SANDBOX_CHANGE("decline_match", DeclineMatch);

}  // namespace

void KeepSentInvite(World& world, const BattleInvite& invite) {
    world.Keep<BattleInvite>(SentKey(invite)) = invite;
}

}  // namespace Taviolo::Sandbox
