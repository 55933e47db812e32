// The co-op event's battles: the search for a partner, and the invitation of a friend or of the club. A
// partner is found at once, unless the player has asked to stop first; Quillfeather answers every
// invitation, Bramblewick is too busy but asks the player back a little later, and the club sends its first
// member other than the player.

#include <algorithm>
#include <optional>

#include "engine/core/encoding.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/player/squads.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/coop_invites.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

const std::string FRIENDS_RECORD = "friends";
/// The player whom the search finds.
constexpr size_t STRANGER_RIVAL = 7;
/// The friend who turns every invitation down.
constexpr size_t BUSY_RIVAL = 1;
/// What the lanterns' dark sends, two waves of it, stronger at each tier.
const std::vector<uint64_t> FIRST_WAVE{1101, 1102};
const std::vector<uint64_t> SECOND_WAVE{1102, 1103, 1101};
/// The squad that a partner brings.
const std::vector<uint64_t> PARTNER_SQUAD{1001, 1002};
constexpr uint64_t ENEMY_LEVEL = 3;
/// How long the busy friend takes to ask back, and how long their invitation stays open.
const TimeSpan CALL_BACK_AFTER = TimeSpan::FromSeconds(10);
constexpr uint64_t INVITATION_OPEN_S = 120;

/// Refuses a tier that is not a co-op tier of an event that is on and open to the player, and uses one of the
/// event's battles. Gives the event's status after it.
EventStatus UseCoopBattle(World& world, const EventIdentifier& id) {
    CallOutUnlessOpen(world, EventFeature(world, id.event_content_id()));
    const std::optional<serverproto::Event> event = FindEvent(world, id.event_content_id());
    RefuseUnless(event.has_value(), NotFound, "the event is not on");
    CallOutUnless(id.tier_index() < static_cast<uint64_t>(event->tiers_size()), BadRequest, "no such tier");
    CallOutUnless(event->tiers(static_cast<int>(id.tier_index())).ruleset() == COOP_RULESET, BadRequest,
                  "the tier is fought alone");
    CallOutUnless(FindProgress(world, id) != nullptr, BadRequest, "the tier is not open");
    EventStatus& status = StatusOf(world, *event);
    CallOutUnless(status.battles_remaining() > 0, BadRequest, "no battles left");
    status.set_battles_remaining(status.battles_remaining() - 1);
    return status;
}

/// Opens the battle with the partner beside the player, and keeps the squad that was sent. The battle used is
/// told with the event's status, as neither the match's answer nor the battle's result carries one: else the
/// event's screens would go on offering the battles that are gone.
template <class Request>
void Match(World& world, const Request& request, const PlayerProfileSimple& partner,
           CoopFindMatchResponse& response) {
    const EventStatus status = UseCoopBattle(world, request.event_id());
    const uint64_t level = ENEMY_LEVEL + request.event_id().tier_index();
    const BattlePlan plan{
        .Own = OwnLineup(world, request),
        .Waves = {EnemyLineup(world, FIRST_WAVE, level), EnemyLineup(world, SECOND_WAVE, level)},
        .Ally = EnemyLineup(world, PARTNER_SQUAD, std::max<uint64_t>(1, partner.level() / 4)),
        .Ruleset = Gamedata::BattleRuleset::CoopPve,
        .Mode = Gamedata::GameMode::GAME_MODE_COOP};
    const BattleTicket ticket = HostBattle(world, MakeBootstrap(world, plan));
    ticket.WriteTo(response);
    Player& ally = *response.mutable_ally();
    ally.set_id(partner.id());
    ally.set_username(partner.username());
    ally.set_level(partner.level());
    ally.set_club_id(partner.club_id());
    ally.set_club_name(partner.club_name());
    KeepSquadSave(world, request.squad_save(), request.units(), request.spells(), request.leader_unit());
    EventUnlocked told;
    *told.add_status() = status;
    world.Push(EVENT_UNLOCKED_DYNAMIC_MESSAGE, told);
}

void CoopFindMatch(World& world, const CoopFindMatchRequest& request, CoopFindMatchResponse& response) {
    if (TakeMatchmakingCancel(world)) {
        response.set_result(MATCHMAKER_RESULT_CANCELED);
        return;
    }
    Match(world, request, Rival(world, STRANGER_RIVAL), response);
}
SANDBOX_CHANGE("coop_find_match", CoopFindMatch);

/// The clubmate who answers the club's call, if the player is in a club with anyone else.
std::optional<PlayerProfileSimple> ClubPartner(World& world) {
    const std::string& clubId = world.Player().club_id();
    if (clubId.empty()) {
        return std::nullopt;
    }
    const std::optional<serverproto::Club> club = ClubShown(world, clubId);
    if (!club) {
        return std::nullopt;
    }
    const auto member = std::ranges::find_if(club->roster(), [&world](const ClubRosterEntry& entry) {
        return entry.player().id() != world.Player().id();
    });
    if (member == club->roster().end()) {
        return std::nullopt;
    }
    return member->player();
}

/// The busy friend asks the player in turn, once free: their invitation arrives as a system message.
void CallBackLater(World& world, const PlayerProfileSimple& sender, const EventIdentifier& eventId) {
    world.After(CALL_BACK_AFTER, [sender, eventId](World& later) {
        BattleInviteMsg msg;
        BattleInvite& invite = *msg.mutable_invite();
        invite.set_sender_public_id(sender.id());
        invite.set_friend_public_id(later.Player().id());
        invite.set_match_type(COOP);
        *invite.mutable_event_id() = eventId;
        invite.set_expire_timestamp(later.Now() + INVITATION_OPEN_S);
        *msg.mutable_sender_profile() = sender;
        KeepSentInvite(later, invite);
        SystemMessageDynamicMessage system;
        system.set_message_type("serverproto.battleinvitemsg");
        system.set_encoded_data(Encoding::ToBase64(msg.SerializeAsString()));
        later.Push(SYSTEM_MESSAGE_DYNAMIC_MESSAGE, system);
    });
}

void CoopInviteToMatch(World& world, const CoopInviteToMatchRequest& request,
                       CoopFindMatchResponse& response) {
    if (TakeMatchmakingCancel(world)) {
        response.set_result(MATCHMAKER_RESULT_CANCELED);
        return;
    }
    if (request.friend_id().empty()) {
        const std::optional<PlayerProfileSimple> clubmate = ClubPartner(world);
        if (!clubmate) {
            response.set_result(MATCHMAKER_RESULT_FAILED);
            return;
        }
        Match(world, request, *clubmate, response);
        return;
    }
    const auto& friends = world.Record<FriendsListResponse>(FRIENDS_RECORD).friends();
    const auto invited = std::ranges::find_if(friends, [&request](const Friend& entry) {
        return entry.profile().id() == request.friend_id() && entry.status() == FRIEND_STATUS_FRIEND;
    });
    RefuseUnless(invited != friends.end(), NotFound, "the invited player is no friend of the player");
    if (RivalIndex(request.friend_id()) == BUSY_RIVAL) {
        response.set_result(MATCHMAKER_RESULT_DECLINED);
        CallBackLater(world, invited->profile(), request.event_id());
        return;
    }
    Match(world, request, invited->profile(), response);
}
SANDBOX_CHANGE("coop_invite_to_match", CoopInviteToMatch);

}  // namespace
}  // namespace Taviolo::Sandbox
