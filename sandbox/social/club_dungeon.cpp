// The club dungeon of the sandbox: "the Sunken Vaults", two maps of five floors that every club fights
// through for three days, and two more days while the rewards are collected, when the club's reward comes to
// the inbox; then the vaults open again, from the first floor. The player has three attempts a day, and a
// VIP the VIP's bonus attempts on top.

#include "sandbox/social/club_dungeon.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/inbox.h"

namespace Taviolo::Sandbox {
namespace {

constexpr const char* STATUS_RECORD = "club_dungeon.status";
/// The club whose dungeon the player's status is of.
constexpr const char* CLUB_RECORD = "club_dungeon.club";
constexpr const char* START_KEY = "club_dungeon.start";
/// How many times the vaults have opened again since the first.
constexpr const char* CYCLE_KEY = "club_dungeon.cycle";
/// How many of the vaults' openings have paid the club its reward.
constexpr const char* PAID_KEY = "club_dungeon.paid";
constexpr const char* DUNGEON_ID = "sunken-vaults";
/// The battle that has been started and not yet reported.
constexpr const char* UNDER_WAY = "club_dungeon.battle";
/// The doors of the player's floor that were tried and were wrong.
constexpr const char* DOORS_RECORD = "club_dungeon.doors";
constexpr int DOORS = 3;

constexpr uint64_t DAY_S = 86400;
constexpr uint64_t BATTLE_DAYS = 3;
constexpr uint64_t COLLECTING_DAYS = 2;
constexpr uint64_t CYCLE_S = (BATTLE_DAYS + COLLECTING_DAYS) * DAY_S;
constexpr uint64_t REWARD_KEPT_DAYS = 7;
constexpr uint64_t DAILY_ATTEMPTS = 3;
constexpr int MAPS = 2;
constexpr int NODES_PER_MAP = 5;

constexpr std::array<std::string_view, MAPS> MAP_TEMPLATES{"club_dungeon/flooded_halls",
                                                           "club_dungeon/vault_gate"};

uint64_t DungeonStart(World& world) {
    int64_t& start = world.Number(START_KEY);
    if (start == 0) {
        const World::Beforehand beforehand(world);
        start = static_cast<int64_t>(world.DayStart());
    }
    return static_cast<uint64_t>(start);
}

/// The id of the dungeon of that opening: the first keeps the plain one.
std::string DungeonIdOf(int64_t cycle) {
    return cycle == 0 ? std::string(DUNGEON_ID) : std::string(DUNGEON_ID) + "-" + std::to_string(cycle + 1);
}

std::string CurrentDungeonId(World& world) {
    return DungeonIdOf(world.Number(CYCLE_KEY));
}

/// The reward groups of the dungeon: one a map, gold for reaching it.
std::vector<ClubDungeonRewardGroup> RewardGroups(World& world) {
    std::vector<ClubDungeonRewardGroup> groups;
    for (uint64_t group = 0; group < MAPS; ++group) {
        ClubDungeonRewardGroup& rewards = groups.emplace_back();
        rewards.set_start_node_id(group * NODES_PER_MAP);
        rewards.set_end_node_id(group * NODES_PER_MAP + NODES_PER_MAP - 1);
        ItemCount& gold = *rewards.add_rewards();
        gold.set_item_id(world.GoldId());
        gold.set_count(500 * (group + 1));
        gold.set_guaranteed(true);
    }
    return groups;
}

/// Where the first members of a sample club stand: two on the player's own floor, one a floor ahead. Members
/// that the club lacks are listed all the same, as a server may list players who have since left.
void ListClubMates(World& world, ClubDungeonStatus& status) {
    constexpr std::string_view SAMPLE_CLUB = "sandbox-club-";
    struct Place {
        int Member;
        uint64_t Node;
    };
    constexpr std::array PLACES{Place{0, 2}, Place{1, 2}, Place{2, 3}};
    status.clear_other_players();
    const std::string& clubId = world.Player().club_id();
    int clubNumber = 0;
    if (!clubId.starts_with(SAMPLE_CLUB) ||
        std::from_chars(clubId.data() + SAMPLE_CLUB.size(), clubId.data() + clubId.size(), clubNumber).ec !=
            std::errc{}) {
        return;
    }
    for (const Place& place : PLACES) {
        ClubDungeonPlayer& mate = *status.add_other_players();
        mate.set_public_id(SampleMemberId(clubNumber - 1, place.Member));
        mate.set_current_node(place.Node);
    }
}

/// The attempts that a day brings: the day's own, and a VIP's bonus attempts besides.
uint64_t AttemptsOfTheDay(World& world) {
    const auto perks = List(world.Data().VipPerks());
    const bool isVip = world.Player().vip_expire_timestamp() > world.Now();
    return DAILY_ATTEMPTS + (isVip && !perks.empty() ? perks.front()->CavernCrawlBonusAttempts() : 0);
}

ClubDungeonStatus& StatusOf(World& world) {
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    // As the club left it, and as time has brought it since.
    const World::Beforehand beforehand(world);
    ClubDungeonStatus& status = world.Record<ClubDungeonStatus>(STATUS_RECORD);
    ClubRequest& club = world.Record<ClubRequest>(CLUB_RECORD);
    const std::string& clubId = world.Player().club_id();
    // A player who has moved to another club since has joined its dungeon after it began: they may look on
    // until the vaults open again, but fight none of its floors.
    if (!status.dungeon_id().empty() && !club.id().empty() && club.id() != clubId) {
        status.Clear();
        status.set_dungeon_id(CurrentDungeonId(world));
        status.set_can_participate(false);
        status.set_limited_attempts_remaining(AttemptsOfTheDay(world));
        status.set_limited_attempt_reset_time(world.DayEnd());
        world.Forget(DOORS_RECORD);
    }
    club.set_id(clubId);
    if (status.dungeon_id().empty()) {
        // The club has fought the first floors of the first opening before the player came; each later one
        // starts at the first.
        status.set_dungeon_id(CurrentDungeonId(world));
        status.set_current_node(world.Number(CYCLE_KEY) == 0 ? 2 : 0);
        status.set_can_participate(true);
        status.set_limited_attempts_remaining(AttemptsOfTheDay(world));
        status.set_limited_attempt_reset_time(world.DayEnd());
    }
    if (world.Now() >= status.limited_attempt_reset_time()) {
        status.set_limited_attempts_remaining(AttemptsOfTheDay(world));
        status.set_claimed_bonus_attempt(false);
        status.set_limited_attempt_reset_time(world.DayEnd());
    }
    status.set_is_dungeon_active(world.Now() < DungeonStart(world) + BATTLE_DAYS * DAY_S);
    ListClubMates(world, status);
    return status;
}

void ClubDungeonStatusRpc(World& world, const ClubDungeonStatusRequest&,
                          ClubDungeonStatusResponse& response) {
    *response.mutable_status() = StatusOf(world);
}
SANDBOX_READ("club_dungeon_status", ClubDungeonStatusRpc);

void ClubDungeonRpc(World& world, const ClubDungeonRequest& request, ClubDungeonResponse& response) {
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    if (request.dungeon_id() != CurrentDungeonId(world)) {
        // An id that the status gave before the vaults opened again names a dungeon that time has closed.
        bool isPast = false;
        for (int64_t cycle = 0; cycle < world.Number(CYCLE_KEY); ++cycle) {
            isPast = isPast || request.dungeon_id() == DungeonIdOf(cycle);
        }
        CallOutUnless(isPast, NotFound, "no such dungeon");
        Refuse(NotFound, "the dungeon has closed");
    }
    ClubDungeon& dungeon = *response.mutable_dungeon();
    const uint64_t start = DungeonStart(world);
    dungeon.set_expire_timestamp(start + BATTLE_DAYS * DAY_S);
    dungeon.set_end_timestamp(start + (BATTLE_DAYS + COLLECTING_DAYS) * DAY_S);
    BattleNodeOverrideDescriptor& bonus = *dungeon.mutable_active_bonus_descriptor();
    bonus.set_title_key("CLUB_DUNGEON_SAMPLE_BONUS_TITLE");
    bonus.set_description_key("CLUB_DUNGEON_SAMPLE_BONUS_DESCRIPTION");
    bonus.set_description_image("club_dungeon/tidal_surge");
    const BattleNode battle = DescribeBattle(world, TutorialBattleId(world));
    uint64_t id = 0;
    for (int mapIndex = 0; mapIndex < MAPS; ++mapIndex) {
        ClubDungeonMap& map = *dungeon.add_maps();
        map.set_map_template(std::string(MAP_TEMPLATES[mapIndex]));
        for (int nodeIndex = 0; nodeIndex < NODES_PER_MAP; ++nodeIndex, ++id) {
            ClubDungeonNode& node = *map.add_nodes();
            node.set_id(id);
            node.set_node_type(nodeIndex == NODES_PER_MAP - 1 ? (mapIndex == MAPS - 1 ? 2 : 1) : 0);
            *node.mutable_battle_data() = battle;
            node.mutable_battle_data()->set_name("CLUB_DUNGEON_SAMPLE_NODE_NAME");
            node.mutable_battle_data()->set_description("CLUB_DUNGEON_SAMPLE_NODE_DESCRIPTION");
        }
    }
    for (ClubDungeonRewardGroup& group : RewardGroups(world)) {
        *dungeon.add_reward_groups() = std::move(group);
    }
}
SANDBOX_READ("club_dungeon", ClubDungeonRpc);

/// A floor's right door: the floor's number, counted around the three doors.
uint64_t RightDoor(const ClubDungeonStatus& status) {
    return (status.current_map() * NODES_PER_MAP + status.current_node()) % DOORS;
}

void BattleStartRpc(World& world, const ClubDungeonBattleStartRequest& request,
                    ClubDungeonBattleStartResponse& response) {
    ClubDungeonStatus& status = StatusOf(world);
    RefuseUnless(status.is_dungeon_active(), BadRequest, "the dungeon's battles are over");
    RefuseUnless(status.can_participate(), BadRequest, "joined after the dungeon began");
    // The player's other device may have spent the day's last attempt, or won the floor and left its door
    // to choose, while this one showed the floor.
    RefuseUnless(status.limited_attempts_remaining() > 0, BadRequest, "no attempts left");
    RefuseUnless(!status.has_pending_door_selection(), BadRequest, "a door is still to be chosen");
    RefuseUnless(status.current_map() < MAPS, BadRequest, "the dungeon is beaten");
    status.set_limited_attempts_remaining(status.limited_attempts_remaining() - 1);
    const CampaignFoes foes = FoesOf(TutorialBattleId(world));
    const BattlePlan plan{.Own = OwnLineup(world, request),
                          .Waves = {EnemyLineup(world, foes.Units, foes.Level)}};
    response.set_bootstrap_bytes(MakeBootstrap(world, plan).SerializeAsString());
    response.set_player_id(OWN_PLAYER_ID);
    world.Keep<ClubDungeonBattleStartRequest>(UNDER_WAY) = request;
}
SANDBOX_CHANGE("club_dungeon_battle_start", BattleStartRpc);

/// A win pays what the floor's details promise, and leaves the door of the next floor to be found. A floor is
/// won again after a wrong door, which is no first win. Wins on the last floor are counted.
void BattleEndRpc(World& world, const ClubDungeonBattleEndRequest& request,
                  ClubDungeonBattleEndResponse& response) {
    // The player's other device may have ended the battle first.
    RefuseUnless(world.HasRecord(UNDER_WAY), BadRequest, "no battle under way");
    world.Forget(UNDER_WAY);
    if (!request.win()) {
        return;
    }
    ClubDungeonStatus& status = StatusOf(world);
    status.set_has_pending_door_selection(true);
    // The boss of the last map, beaten: the dungeon's map shows it so from now on.
    if (status.current_map() == MAPS - 1 && status.current_node() == NODES_PER_MAP - 1) {
        status.set_final_node_wins(status.final_node_wins() + 1);
    }
    const bool isFirstWin = world.Record<ClubDungeonDoorsResponse>(DOORS_RECORD).failed_doors().empty();
    GrantSureRewards(world, DescribeBattle(world, TutorialBattleId(world)), isFirstWin,
                     response.mutable_inventory_delta());
}
SANDBOX_CHANGE("club_dungeon_battle_end", BattleEndRpc);

void DoorsRpc(World& world, const ClubDungeonDoorsRequest&, ClubDungeonDoorsResponse& response) {
    const ClubDungeonStatus& status = StatusOf(world);
    // The doors of a floor won in a dungeon that has since closed, or in the dungeon of a club that the
    // player has since left, are gone: time or another device did that, not the client.
    RefuseUnless(status.has_pending_door_selection(), BadRequest, "no door to choose");
    *response.mutable_failed_doors() = world.Record<ClubDungeonDoorsResponse>(DOORS_RECORD).failed_doors();
    response.set_map_template(
        std::string(MAP_TEMPLATES.at(std::min<uint64_t>(status.current_map(), MAPS - 1))));
}
SANDBOX_READ("club_dungeon_doors", DoorsRpc);

/// The right door takes the player on to the next floor; a wrong one is remembered, and the floor is fought
/// again.
void SelectDoorRpc(World& world, const SelectClubDungeonDoorRequest& request,
                   SelectClubDungeonDoorResponse& response) {
    ClubDungeonStatus& status = StatusOf(world);
    // As for the doors' list: a dungeon that closed while its doors stood open took them with it.
    RefuseUnless(status.has_pending_door_selection(), BadRequest, "no door to choose");
    CallOutUnless(request.selected_door() < DOORS, BadRequest, "no such door");
    auto& failed = *world.Record<ClubDungeonDoorsResponse>(DOORS_RECORD).mutable_failed_doors();
    // Tried by the player's other device, which showed the same doors.
    RefuseUnless(std::ranges::find(failed, request.selected_door()) == failed.end(), BadRequest,
                 "the door was tried");
    status.set_has_pending_door_selection(false);
    if (request.selected_door() != RightDoor(status)) {
        failed.Add(request.selected_door());
        return;
    }
    response.set_correct_door(true);
    failed.Clear();
    status.set_current_node(status.current_node() + 1);
    if (status.current_node() >= NODES_PER_MAP) {
        status.set_current_node(0);
        status.set_current_map(status.current_map() + 1);
    }
}
SANDBOX_CHANGE("select_club_dungeon_door", SelectDoorRpc);

void BonusAttemptRpc(World& world, const ClaimBonusClubDungeonAttemptRequest&,
                     ClaimBonusClubDungeonAttemptResponse& response) {
    ClubDungeonStatus& status = StatusOf(world);
    // The player's other device may have claimed it, or a new day brought attempts, while this one offered
    // it.
    RefuseUnless(!status.claimed_bonus_attempt() && status.limited_attempts_remaining() == 0, BadRequest,
                 "no bonus attempt to claim");
    status.set_claimed_bonus_attempt(true);
    status.set_limited_attempts_remaining(1);
    response.set_limited_attempts_remaining(1);
    response.set_validated(true);
}
SANDBOX_CHANGE("bonus_club_dungeon_attempt", BonusAttemptRpc);

/// The furthest floor that the player's club has reached, as a node id: the player's own place and those of
/// the club mates, one past the last floor's id for a club that went past it.
uint64_t ClubsFurthestNode(World& world) {
    constexpr uint64_t PAST_THE_END = MAPS * NODES_PER_MAP;
    ClubDungeonStatus mates;
    ListClubMates(world, mates);
    uint64_t furthest = 0;
    for (const ClubDungeonPlayer& mate : mates.other_players()) {
        furthest = std::max(furthest, mate.current_map() * NODES_PER_MAP + mate.current_node());
    }
    if (world.HasRecord(STATUS_RECORD)) {
        const auto& own = world.Record<ClubDungeonStatus>(STATUS_RECORD);
        furthest = std::max(furthest, own.current_map() >= MAPS
                                          ? PAST_THE_END
                                          : own.current_map() * NODES_PER_MAP + own.current_node());
    }
    return std::min(furthest, PAST_THE_END);
}

/// The reward of the group that holds the club's furthest floor, the last group's for a club that went past
/// them all, sent to the inbox with the floor reached.
void PayTheClub(World& world) {
    const uint64_t furthest = ClubsFurthestNode(world);
    const std::vector<ClubDungeonRewardGroup> groups = RewardGroups(world);
    const auto reached = std::ranges::find_if(groups, [&](const ClubDungeonRewardGroup& group) {
        return group.start_node_id() <= furthest && furthest <= group.end_node_id();
    });
    const ClubDungeonRewardGroup& group = reached != groups.end() ? *reached : groups.back();
    InboxMessage& message = SendToInbox(world, "club-dungeon-" + CurrentDungeonId(world),
                                        "CLUB_DUNGEON_REWARDS", REWARD_KEPT_DAYS);
    message.add_additional_parameters(std::to_string(ClubsFurthestFloor(world)));
    for (const ItemCount& item : group.rewards()) {
        InventoryItem& attachment = *message.add_attachments();
        attachment.set_id(item.item_id());
        attachment.set_count(static_cast<int64_t>(item.count()));
    }
}

/// What time brings to the vaults once the player has seen them: when their battles are over, the club's
/// reward to the player, if they are in a club then; when the collecting is over too, the vaults open again,
/// every floor to be fought anew.
void FollowTheDungeon(World& world) {
    int64_t& start = world.Number(START_KEY);
    if (start == 0) {
        return;
    }
    int64_t& cycle = world.Number(CYCLE_KEY);
    int64_t& paid = world.Number(PAID_KEY);
    const uint64_t now = world.Now();
    if (paid <= cycle && now >= static_cast<uint64_t>(start) + BATTLE_DAYS * DAY_S) {
        if (world.Player().club_role() != INVALID_ROLE) {
            PayTheClub(world);
        }
        paid = cycle + 1;
    }
    if (now < static_cast<uint64_t>(start) + CYCLE_S) {
        return;
    }
    // The openings that passed unseen paid nobody.
    const uint64_t openings = (now - static_cast<uint64_t>(start)) / CYCLE_S;
    start += static_cast<int64_t>(openings * CYCLE_S);
    cycle += static_cast<int64_t>(openings);
    paid = cycle;
    world.Forget(STATUS_RECORD);
    world.Forget(CLUB_RECORD);
    world.Forget(DOORS_RECORD);
}
SANDBOX_ON(BeforeCall, FollowTheDungeon);

}  // namespace

uint64_t ClubsFurthestFloor(World& world) {
    return std::min<uint64_t>(ClubsFurthestNode(world) + 1, MAPS * NODES_PER_MAP);
}

void GiveTheDaysVipAttempts(World& world) {
    const auto perks = List(world.Data().VipPerks());
    if (perks.empty() || !world.HasRecord(STATUS_RECORD)) {
        return;
    }
    ClubDungeonStatus& status = world.Record<ClubDungeonStatus>(STATUS_RECORD);
    // A day that has ended is counted afresh, VIP attempts and all, when the dungeon is next read.
    if (world.Now() < status.limited_attempt_reset_time()) {
        status.set_limited_attempts_remaining(status.limited_attempts_remaining() +
                                              perks.front()->CavernCrawlBonusAttempts());
    }
}

// The club's hub and home show the dungeon's state with the club, before the dungeon opens.
SANDBOX_FEATURE(Clubs, "club_dungeon_status");
SANDBOX_FEATURE(ClubDungeon, "club_dungeon", "club_dungeon_battle_start", "club_dungeon_doors",
                "select_club_dungeon_door", "bonus_club_dungeon_attempt");

}  // namespace Taviolo::Sandbox
