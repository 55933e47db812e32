// Friendly challenges between the player and their friends. The sandbox plays the friend: a friend who is
// online takes up the player's challenge a few seconds after it is sent and shows their squad; one who is
// is away cannot be challenged. One friend has challenged the player already, so the list has an answer to
// give.

#include "sandbox/social/friendly_challenges.h"

#include <algorithm>
#include <utility>

#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/unit_stats.h"
#include "sandbox/player/squads.h"
#include "sandbox/social/chat.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

/// Shared with the friends list, whose records carry the challenges.
const std::string FRIENDS_RECORD = "friends";
constexpr const char* NEXT_CHALLENGE = "friendly.next_challenge";
constexpr const char* ACCEPTED_PREFIX = "friendly.accepted.";
/// When an invite runs out, kept from the moment it was sent.
constexpr const char* EXPIRES_PREFIX = "friendly.expires.";

constexpr int64_t INVITE_LIFETIME_S = 120;
constexpr int64_t BATTLE_COUNT_DOWN_S = 45;
/// How long an online friend takes to answer.
constexpr TimeSpan FRIEND_ANSWER_DELAY = TimeSpan::FromSeconds(4);
/// The bolster costs gems.
constexpr int64_t BOLSTER_GEMS = 20;
/// How far above the player's strongest unit a bolster lifts the squad.
constexpr uint64_t BOLSTER_LEVELS = 5;
/// The friend fights with the arena regular's squad, at their own level.
const std::vector<uint64_t> FRIEND_SQUAD{1101, 1102, 1103};

auto Friends(World& world) {
    return world.Record<FriendsListResponse>(FRIENDS_RECORD).mutable_friends();
}

Friend* FindFriend(World& world, const std::string& playerId) {
    for (Friend& entry : *Friends(world)) {
        if (entry.profile().id() == playerId && entry.status() == FRIEND_STATUS_FRIEND) {
            return &entry;
        }
    }
    return nullptr;
}

/// The friend whose challenge, sent or received, has that id.
Friend* FindByChallenge(World& world, const std::string& challengeId) {
    if (challengeId.empty()) {
        return nullptr;
    }
    for (Friend& entry : *Friends(world)) {
        const SocialPvpStats& stats = entry.socialpvpstats();
        if (stats.activeinvitesent() == challengeId || stats.activeinvitereceived() == challengeId) {
            return &entry;
        }
    }
    return nullptr;
}

bool IsAccepted(World& world, const std::string& challengeId) {
    return world.Number(ACCEPTED_PREFIX + challengeId) != 0;
}

std::string NewChallengeId(World& world) {
    return "challenge-" + std::to_string(++world.Number(NEXT_CHALLENGE));
}

/// Sets the invite running from now, and tells when it runs out.
int64_t StartInvite(World& world, const std::string& challengeId) {
    return world.Number(EXPIRES_PREFIX + challengeId) = static_cast<int64_t>(world.Now()) + INVITE_LIFETIME_S;
}

/// When the invite runs out: as it was set when sent. One that was never set runs from now.
int64_t InviteExpiry(World& world, const std::string& challengeId) {
    const int64_t kept = world.Number(EXPIRES_PREFIX + challengeId);
    return kept != 0 ? kept : static_cast<int64_t>(world.Now()) + INVITE_LIFETIME_S;
}

void Clear(World& world, Friend& entry) {
    SocialPvpStats& stats = *entry.mutable_socialpvpstats();
    world.Forget(ACCEPTED_PREFIX + stats.activeinvitesent());
    world.Forget(ACCEPTED_PREFIX + stats.activeinvitereceived());
    world.Forget(EXPIRES_PREFIX + stats.activeinvitesent());
    world.Forget(EXPIRES_PREFIX + stats.activeinvitereceived());
    stats.clear_activeinvitesent();
    stats.clear_activeinvitereceived();
    stats.set_ischallengeactive(false);
}

/// An invite left unanswered past its time is gone, as the lobby that waited for it says: it can no longer be
/// taken up or resumed, and the two may challenge each other again. A friend's challenge that ran out
/// unanswered is one the player missed, and the friend's row counts it until the player has seen it. One
/// never given a time (the friend's seeded challenge) stays.
void LetInvitesRunOut(World& world) {
    const auto now = static_cast<int64_t>(world.Now());
    const auto hasRunOut = [&](const std::string& challengeId) {
        const int64_t expiry = world.Number(EXPIRES_PREFIX + challengeId);
        return !challengeId.empty() && !IsAccepted(world, challengeId) && expiry != 0 && expiry <= now;
    };
    for (Friend& entry : *Friends(world)) {
        const SocialPvpStats& stats = entry.socialpvpstats();
        const bool isMissed = hasRunOut(stats.activeinvitereceived());
        if (isMissed || hasRunOut(stats.activeinvitesent())) {
            Clear(world, entry);
        }
        if (isMissed) {
            entry.mutable_socialpvpstats()->set_invitesmissed(stats.invitesmissed() + 1);
        }
    }
}
SANDBOX_ON(BeforeCall, LetInvitesRunOut);

void FillTimes(World& world, const std::string& challengeId, ModifySocialPvpInviteResponse& response) {
    response.set_challenge_id(challengeId);
    response.set_invite_expiration_timestamp(InviteExpiry(world, challengeId));
    if (IsAccepted(world, challengeId)) {
        response.set_battle_start_expiration_timestamp(world.Number(ACCEPTED_PREFIX + challengeId));
    }
    response.mutable_bolster_cost()->set_item_id(world.GemsId());
    response.mutable_bolster_cost()->set_count(BOLSTER_GEMS);
}

void PushSquad(World& world, const Friend& entry, const std::string& challengeId) {
    SocialPvpSquadUpdateDynamicMessage squad;
    squad.set_username(entry.profile().username());
    squad.set_challenge_id(challengeId);
    for (const Fighter& fighter : EnemyLineup(world, FRIEND_SQUAD, entry.profile().level()).Fighters) {
        *squad.add_units() = fighter.Unit;
    }
    squad.set_leader_unit(FRIEND_SQUAD.front());
    world.Push(SOCIAL_PVP_PLAYER_SQUAD_UPDATE_DYNAMIC_MESSAGE, squad);
}

/// The friend takes up the player's challenge, if it still stands.
void FriendAccepts(World& world, const std::string& friendId, const std::string& challengeId) {
    Friend* entry = FindFriend(world, friendId);
    if (entry == nullptr || entry->socialpvpstats().activeinvitesent() != challengeId) {
        return;
    }
    const auto battleStart = static_cast<int64_t>(world.Now()) + BATTLE_COUNT_DOWN_S;
    world.Number(ACCEPTED_PREFIX + challengeId) = battleStart;
    entry->mutable_socialpvpstats()->set_ischallengeactive(true);
    SocialPvpInviteStatusDynamicMessage status;
    status.set_challenge_id(challengeId);
    status.set_status(CHALLENGE_ACCEPTED);
    status.set_invite_expiry(InviteExpiry(world, challengeId));
    status.set_battle_start_expiry(battleStart);
    *status.mutable_player() = entry->profile();
    world.Push(SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE, status);
    PushSquad(world, *entry, challengeId);
}

void Invite(World& world, const ModifySocialPvpInviteRequest& request,
            ModifySocialPvpInviteResponse& response) {
    Friend* entry = FindFriend(world, request.opponent_id());
    RefuseUnless(entry != nullptr, OpponentNotAvailableError);
    RefuseUnless(entry->profile().availabilitystatus() == PLAYER_AVAILABLE, OpponentNotAvailableError);
    SocialPvpStats& stats = *entry->mutable_socialpvpstats();
    RefuseUnless(stats.activeinvitesent().empty() && stats.activeinvitereceived().empty(),
                 SocialInviteAlreadyExistsError);
    const std::string challengeId = NewChallengeId(world);
    stats.set_activeinvitesent(challengeId);
    StartInvite(world, challengeId);
    FillTimes(world, challengeId, response);
    response.set_status(CHALLENGE_STATUS_INVITE);
    *response.mutable_challenger() = entry->profile();
    world.After(FRIEND_ANSWER_DELAY, [friendId = request.opponent_id(), challengeId](World& later) {
        FriendAccepts(later, friendId, challengeId);
    });
}

void Accept(World& world, const ModifySocialPvpInviteRequest& request,
            ModifySocialPvpInviteResponse& response) {
    Friend* entry = FindByChallenge(world, request.challenge_id());
    RefuseUnless(entry != nullptr && entry->socialpvpstats().activeinvitereceived() == request.challenge_id(),
                 SocialChallengeInviteExpiredError);
    // A second answer (the drop-down and the friends list both offer one) finds the battle already counting
    // down: it tells the same start, and does not give the two of them longer.
    if (!IsAccepted(world, request.challenge_id())) {
        world.Number(ACCEPTED_PREFIX + request.challenge_id()) =
            static_cast<int64_t>(world.Now()) + BATTLE_COUNT_DOWN_S;
    }
    entry->mutable_socialpvpstats()->set_ischallengeactive(true);
    entry->mutable_socialpvpstats()->set_invitesmissed(0);
    FillTimes(world, request.challenge_id(), response);
    response.set_status(CHALLENGE_STATUS_ACCEPTED);
    *response.mutable_challenger() = entry->profile();
    PushSquad(world, *entry, request.challenge_id());
}

void Resume(World& world, const ModifySocialPvpInviteRequest& request,
            ModifySocialPvpInviteResponse& response) {
    Friend* entry = FindByChallenge(world, request.challenge_id());
    RefuseUnless(entry != nullptr, SocialChallengeInviteExpiredError);
    FillTimes(world, request.challenge_id(), response);
    response.set_status(IsAccepted(world, request.challenge_id()) ? CHALLENGE_STATUS_ACCEPTED
                                                                  : CHALLENGE_STATUS_INVITE);
    *response.mutable_challenger() = entry->profile();
    if (IsAccepted(world, request.challenge_id())) {
        PushSquad(world, *entry, request.challenge_id());
    }
}

void ModifyInvite(World& world, const ModifySocialPvpInviteRequest& request,
                  ModifySocialPvpInviteResponse& response) {
    switch (request.action()) {
        case CHALLENGE_INVITE:
            Invite(world, request, response);
            return;
        case CHALLENGE_ACCEPTED:
            Accept(world, request, response);
            return;
        case CHALLENGE_RESUME:
            Resume(world, request, response);
            return;
        case CHALLENGE_REJECTED:
        case CHALLENGE_CANCELED: {
            Friend* entry = FindByChallenge(world, request.challenge_id());
            RefuseUnless(entry != nullptr, SocialChallengeInviteAlreadyModifiedError);
            Clear(world, *entry);
            response.set_challenge_id(request.challenge_id());
            response.set_status(request.action() == CHALLENGE_REJECTED ? CHALLENGE_STATUS_REJECTED
                                                                       : CHALLENGE_STATUS_CANCELED);
            return;
        }
        default:
            Refuse(SocialChallengeInvalidModifyRequestError);
    }
}
SANDBOX_CHANGE("modify_social_pvp_invite", ModifyInvite);

/// The friends, with what stands between them and the player.
void ChallengesList(World& world, const SocialChallengesListRequest&,
                    SocialChallengesListResponse& response) {
    for (const Friend& entry : *Friends(world)) {
        if (entry.status() == FRIEND_STATUS_FRIEND) {
            *response.add_friends() = entry;
        }
    }
}
SANDBOX_READ("social_pvp_challenges", ChallengesList);

void SquadUpdate(World& world, const SocialPvpSquadUpdateRequest& request, SocialPvpSquadUpdateResponse&) {
    RefuseUnless(FindByChallenge(world, request.challenge_id()) != nullptr,
                 SocialChallengeInviteExpiredError);
}
SANDBOX_CHANGE("social_pvp_squad_update", SquadUpdate);

/// A unit of the player's as a bolster lifts it: above the player's strongest, with the stats of that level.
Unit Bolstered(World& world, Unit unit) {
    uint64_t top = 1;
    for (const Unit& owned : world.Player().unit_inventory()) {
        top = std::max<uint64_t>(top, owned.level());
    }
    unit.set_level(top + BOLSTER_LEVELS);
    WorkOutStats(world, unit);
    return unit;
}

/// The bolstered squad: every unit and spell the player owns, the units lifted as the battle lifts them.
void MaxedUnitsAndSpells(World& world, const GetMaxedUnitsAndSpellsRequest&,
                         GetMaxedUnitsAndSpellsResponse& response) {
    for (const Unit& unit : world.Player().unit_inventory()) {
        *response.add_unit_inventory() = Bolstered(world, unit);
    }
    *response.mutable_spell_inventory() = world.Player().spell_inventory();
}
SANDBOX_READ("maxed_units_and_spells", MaxedUnitsAndSpells);

void Match(World& world, const SocialPvpMatchRequest& request, SocialPvpMatchResponse& response) {
    Friend* entry = FindByChallenge(world, request.challenge_id());
    RefuseUnless(entry != nullptr && IsAccepted(world, request.challenge_id()),
                 SocialChallengeInviteExpiredError);
    Lineup own = OwnLineup(world, request);
    // A bolster is paid for as the battle starts, and fights with the squad that the lobby showed lifted.
    if (request.isbolsterapplied()) {
        Take(world, response.mutable_inventory_delta(), world.GemsId(), BOLSTER_GEMS);
        for (Fighter& fighter : own.Fighters) {
            fighter.Unit = Bolstered(world, fighter.Unit);
        }
    }
    const BattlePlan plan{.Own = std::move(own),
                          .Waves = {EnemyLineup(world, FRIEND_SQUAD, entry->profile().level())},
                          .Ruleset = Gamedata::BattleRuleset::StandardPvp,
                          .Mode = Gamedata::GameMode::GAME_MODE_SOCIAL_PVP};
    const BattleTicket ticket = HostBattle(world, MakeBootstrap(world, plan));
    ticket.WriteTo(response);
    response.set_match_id("friendly-" + ticket.BattleId);
    if (const std::optional<size_t> rival = RivalIndex(entry->profile().id())) {
        *response.mutable_opponent() = RivalRecord(world, *rival);
    } else {
        response.mutable_opponent()->set_id(entry->profile().id());
        response.mutable_opponent()->set_username(entry->profile().username());
    }
    SocialPvpStats& stats = *entry->mutable_socialpvpstats();
    stats.set_totalbattles(stats.totalbattles() + 1);
    Clear(world, *entry);
    KeepSquadSave(world, request.squad_save(), request.units(), request.spells(), request.leader_unit());
}
SANDBOX_CHANGE("social_pvp_match", Match);

void UpdateAvailability(World& world, const UpdatePlayerAvailabilityRequest& request,
                        UpdatePlayerAvailabilityResponse&) {
    world.Player().set_availibility_status(request.status());
}
SANDBOX_CHANGE("update_player_availability", UpdateAvailability);

void UpdateOnlinePopups(World& world, const UpdateReceivePlayerOnlinePopupsStatusRequest& request,
                        UpdateReceivePlayerOnlinePopupsStatusResponse&) {
    world.Player().set_receive_player_online_popups(request.status());
}
SANDBOX_CHANGE("update_receive_player_online_popups_status", UpdateOnlinePopups);

/// On the first day the friend who is away has challenged the player before leaving, and missed them once
/// before. The friends themselves come with the new player.
void SeedChallenge(World& world) {
    if (std::exchange(world.Number("friendly.seeded"), 1) != 0) {
        return;
    }
    for (Friend& entry : *Friends(world)) {
        if (entry.status() == FRIEND_STATUS_FRIEND &&
            entry.profile().availabilitystatus() != PLAYER_AVAILABLE) {
            entry.mutable_socialpvpstats()->set_activeinvitereceived(NewChallengeId(world));
            entry.mutable_socialpvpstats()->set_invitesmissed(1);
            return;
        }
    }
}
SANDBOX_ON(NewDay, SeedChallenge);

}  // namespace
std::string FriendChallengesThePlayer(World& world, int friendIndex) {
    Friend& entry = *Friends(world)->Mutable(friendIndex);
    Clear(world, entry);
    const std::string challengeId = NewChallengeId(world);
    entry.mutable_socialpvpstats()->set_activeinvitereceived(challengeId);
    SocialPvpInviteStatusDynamicMessage status;
    status.set_challenge_id(challengeId);
    status.set_status(CHALLENGE_INVITE);
    status.set_invite_expiry(StartInvite(world, challengeId));
    *status.mutable_player() = entry.profile();
    world.Push(SOCIAL_PVP_INVITE_STATUS_UPDATE_DYNAMIC_MESSAGE, status);
    return challengeId;
}

void FriendComesOnline(World& world, int friendIndex) {
    if (world.Player().receive_player_online_popups() != RECEIVE_ENABLED) {
        return;
    }
    PlayerOnlineDynamicMessage online;
    *online.mutable_player() = Friends(world)->Get(friendIndex).profile();
    world.Push(PLAYER_ONLINE_DYNAMIC_MESSAGE, online);
}

std::string FriendPostsAnOpenChallenge(World& world, int friendIndex) {
    return PostAnOpenChallenge(world, Friends(world)->Get(friendIndex).profile());
}

SANDBOX_FEATURE(SocialPvp, "modify_social_pvp_invite", "social_pvp_challenges", "social_pvp_squad_update",
                "social_pvp_match");

}  // namespace Taviolo::Sandbox
