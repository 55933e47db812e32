#include "sandbox/events/event_content.h"

#include <algorithm>
#include <limits>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/pve/tower_content.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/leaderboard_challenges.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t DAY_S = 24 * 60 * 60;
constexpr uint64_t BATTLE_LIMIT = 5;
constexpr uint64_t TIER_COUNT = 3;
constexpr uint32_t VIP_TIER_GEMS = 10;
/// When the player first saw the schedule; the tide group starts a little after.
constexpr const char* SCHEDULE_START = "events.schedule_start";
/// A table whose rewards the server has already handed out by itself.
constexpr const char* OLD_TABLE_RESOLVED = "events.old_table_resolved";
/// What the first member of a club gave to a milestone table, and how much less each next one gave.
constexpr uint64_t CONTRIBUTION_TOP_POINTS = 480;
constexpr uint64_t CONTRIBUTION_STEP = 35;

Color MakeColor(int r, int g, int b) {
    Color color;
    color.set_r(r);
    color.set_g(g);
    color.set_b(b);
    color.set_a(1.0f);
    return color;
}

ItemCountRange Range(uint64_t itemId, uint32_t min, uint32_t max, LootTag tag, bool guaranteed) {
    ItemCountRange range;
    range.set_item_id(itemId);
    range.set_count_min(min);
    range.set_count_max(max);
    range.set_loot_tag(tag);
    range.set_guaranteed(guaranteed);
    return range;
}

/// Three tiers, with a chest after the last, and a persistent reward of event points in each. The first win
/// of the last tier earns the event's trophy, where it has one.
serverproto::Event BattleEvent(const World& world, uint64_t id, uint64_t groupId, const char* key,
                               uint64_t begin, uint64_t end, uint64_t trophyId = 0) {
    serverproto::Event event;
    event.set_content_id(id);
    event.set_event_group_id(groupId);
    event.set_name(std::string(key) + "_NAME");
    event.set_description(std::string(key) + "_DESCRIPTION");
    event.set_image("ui_events/" + std::to_string(id));
    event.set_sort_order(static_cast<int64_t>(id % 10));
    event.set_battle_limit(BATTLE_LIMIT);
    event.set_begin_timestamp(begin);
    event.set_end_timestamp(end);
    event.set_allow_instant_battle(true);
    event.set_require_previous_tier_completion(true);
    event.add_showcase_items(EMBER_POINTS_ID);
    event.add_showcase_items(world.GemsId());
    *event.mutable_unlocked_color() = MakeColor(255, 196, 80);
    for (uint64_t index = 0; index < TIER_COUNT; ++index) {
        EventTier& tier = *event.add_tiers();
        tier.mutable_id()->set_event_content_id(id);
        tier.mutable_id()->set_tier_index(index);
        BattleNode& node = *tier.mutable_battle_node();
        node.set_name(std::string(key) + "_TIER_" + std::to_string(index + 1));
        node.set_description("EVENT_SAMPLE_TIER_DESCRIPTION");
        node.set_locked_key("EVENT_SAMPLE_TIER_LOCKED");
        *node.add_possible_reward_ranges() = Range(world.GoldId(), static_cast<uint32_t>(200 * (index + 1)),
                                                   static_cast<uint32_t>(200 * (index + 1)), NONE, true);
        *node.add_possible_reward_ranges() = Range(EMBER_POINTS_ID, 10, 20, PERSISTENT_LOOT, true);
        *node.add_possible_reward_ranges() = Range(world.GemsId(), 5, 5, FIRST_TIME_REWARD, true);
        // A VIP's win of the first tier brings gems more, which every player sees offered.
        if (index == 0) {
            ItemCountRange& vipGems = *node.add_possible_reward_ranges();
            vipGems = Range(world.GemsId(), VIP_TIER_GEMS, VIP_TIER_GEMS, NONE, true);
            vipGems.set_vip_exclusive(true);
        }
        if (index + 1 == TIER_COUNT && trophyId != 0) {
            *node.add_possible_reward_ranges() = Range(trophyId, 1, 1, FIRST_TIME_REWARD, true);
        }
        if (index + 1 == TIER_COUNT) {
            EventRewardChest& chest = *tier.mutable_reward_chest();
            chest.set_name(std::string(key) + "_CHEST");
            *chest.mutable_tier_id() = tier.id();
            *chest.add_possible_rewards() = Range(world.GemsId(), 30, 30, NONE, true);
            *chest.add_possible_rewards() = Range(world.GoldId(), 1000, 1000, NONE, true);
        }
    }
    return event;
}

EventGroup Group(uint64_t id, const char* key, int64_t sortOrder, bool activated) {
    EventGroup group;
    group.set_content_id(id);
    group.set_name(std::string(key) + "_NAME");
    group.set_description(std::string(key) + "_DESCRIPTION");
    group.set_image("ui_events/" + std::to_string(id));
    group.set_sort_order(sortOrder);
    group.set_has_player_activated(activated);
    group.add_showcase_items(EMBER_POINTS_ID);
    return group;
}

/// The arena pays its best places on all three boards: gems and gold, less at each band down.
void AddArenaRankRewards(World& world, LeaderboardChallengeDefinition& challenge) {
    const auto band = [&](LeaderboardChallengeRankedRewards& table, int32_t lastRank, uint32_t gems,
                          uint32_t gold) {
        LeaderboardChallengeRewardBand& added = *table.add_rewards();
        added.set_min_rank(lastRank);
        ItemCount& gemReward = *added.add_rewards();
        gemReward.set_item_id(world.GemsId());
        gemReward.set_count(gems);
        gemReward.set_guaranteed(true);
        ItemCount& goldReward = *added.add_rewards();
        goldReward.set_item_id(world.GoldId());
        goldReward.set_count(gold);
        goldReward.set_guaranteed(true);
    };
    LeaderboardChallengeRankedRewards& global = *challenge.mutable_global_rewards();
    band(global, 1, 500, 5000);
    band(global, 3, 300, 3000);
    band(global, 10, 150, 1500);
    band(global, 50, 60, 800);
    LeaderboardChallengeRankedRewards& club = *challenge.mutable_club_global_rewards();
    band(club, 1, 250, 2500);
    band(club, 5, 120, 1200);
    band(club, 20, 50, 500);
    LeaderboardChallengeRankedRewards& contest = *challenge.add_personal_rewards();
    band(contest, 1, 120, 1000);
    band(contest, 5, 60, 600);
    band(contest, 15, 20, 300);
}

LeaderboardChallengeDefinition Challenge(uint64_t id, const char* key, uint64_t start, uint64_t end) {
    LeaderboardChallengeDefinition challenge;
    challenge.set_definition_id(id);
    challenge.set_name_key(std::string(key) + "_NAME");
    challenge.set_description_key(std::string(key) + "_DESCRIPTION");
    challenge.set_event_visual_asset("ui_events/" + std::to_string(id));
    challenge.set_start_time(start);
    challenge.set_end_time(end);
    challenge.set_cooldown_end_time(end + DAY_S);
    challenge.set_is_activated(true);
    return challenge;
}

/// The player's points in the ember sprint when their run of it began.
constexpr int32_t SPRINT_POINTS = 340;

/// A player outside a club has no standing on the clubs' board: their statuses carry no club score at all,
/// not a club score of nothing, or the event list would show them a club's milestone bar.
bool IsInClub(World& world) {
    return !world.Player().club_id().empty();
}

/// A standing on one board, between the rungs of its track that the points lie between: the highest one
/// reached (0 before the first), and the next one (the last once every rung is reached).
void Score(LeaderboardChallengeScoringInfo& info, int32_t rank, int32_t points,
           const google::protobuf::RepeatedPtrField<EventMilestoneReward>& track) {
    info.set_rank(rank);
    info.set_points(points);
    int32_t previous = 0;
    int32_t next = track.empty() ? 0 : static_cast<int32_t>(track.rbegin()->required_value());
    for (const EventMilestoneReward& rung : track) {
        const auto value = static_cast<int32_t>(rung.required_value());
        if (value <= points) {
            previous = value;
        } else {
            next = value;
            break;
        }
    }
    info.set_previous_reward_points(previous);
    info.set_next_reward_points(next);
}

uint64_t ScheduleStart(World& world) {
    int64_t& start = world.Number(SCHEDULE_START);
    if (start == 0) {
        const World::Beforehand beforehand(world);
        start = static_cast<int64_t>(world.Now());
    }
    return static_cast<uint64_t>(start);
}

/// The ember festival's runs follow one another, five days each: the first had begun the day before the
/// player first looked. Its events, its tower, its lore and its milestone table run from a run's start to its
/// end, and go on into the next run as they stand.
constexpr uint64_t FESTIVAL_RUN_S = 5 * DAY_S;
constexpr const char* FIRST_FESTIVAL_START = "events.festival.first_start";

uint64_t FestivalStart(World& world) {
    int64_t& first = world.Number(FIRST_FESTIVAL_START);
    if (first == 0) {
        const World::Beforehand firstLook(world);
        first = static_cast<int64_t>(world.DayStart() - DAY_S);
    }
    const auto start = static_cast<uint64_t>(first);
    return start + (world.Now() - start) / FESTIVAL_RUN_S * FESTIVAL_RUN_S;
}

uint64_t FestivalEnd(World& world) {
    return FestivalStart(world) + FESTIVAL_RUN_S;
}

/// The gale cup opens with the tide group, and runs for three days.
constexpr uint64_t GALE_CUP_LENGTH_S = 3 * DAY_S;

uint64_t GaleCupEnd(World& world) {
    return ScheduleStart(world) + TIDE_DELAY_S + GALE_CUP_LENGTH_S;
}

bool IsGroupActivated(World& world, uint64_t groupId) {
    return world.Number("events.activated." + std::to_string(groupId)) != 0;
}

}  // namespace

std::vector<serverproto::Event> ScheduledEvents(World& world) {
    const uint64_t began = FestivalStart(world);
    const uint64_t ends = FestivalEnd(world);
    const uint64_t tideBegins = ScheduleStart(world) + TIDE_DELAY_S;
    serverproto::Event emberTrial =
        BattleEvent(world, EMBER_TRIAL_ID, EMBER_GROUP_ID, "EVENT_EMBER_TRIAL", began, ends, EMBER_CREST_ID);
    // The hill's shipment sells what the trial asks for; the trial's screens open it.
    emberTrial.set_shipment_def_id(EMBER_TRIAL_SHIPMENT_ID);
    // Every tier of the lanterns is open from the start, and none can be won without a partner.
    serverproto::Event lanterns =
        BattleEvent(world, TWIN_LANTERNS_ID, LANTERN_GROUP_ID, "EVENT_TWIN_LANTERNS", began, ends);
    lanterns.set_require_previous_tier_completion(false);
    lanterns.set_allow_instant_battle(false);
    for (EventTier& tier : *lanterns.mutable_tiers()) {
        tier.set_ruleset(COOP_RULESET);
        tier.mutable_battle_node()->set_description("EVENT_TWIN_LANTERNS_TIER_DESCRIPTION");
    }
    return {emberTrial,
            BattleEvent(world, ASH_GAUNTLET_ID, EMBER_GROUP_ID, "EVENT_ASH_GAUNTLET", began, ends,
                        FORGE_CROWN_ID),
            BattleEvent(world, TIDE_RACE_ID, TIDE_GROUP_ID, "EVENT_TIDE_RACE", tideBegins,
                        tideBegins + 4 * DAY_S, TIDE_BELL_ID),
            lanterns};
}

namespace {

/// The battles of every open tier are back once its period has passed, and the next reset is a day on.
void BringUpToDate(World& world, EventStatus& status, const serverproto::Event& event) {
    if (status.next_battle_limit_reset_timestamp() != 0 &&
        status.next_battle_limit_reset_timestamp() <= world.Now()) {
        status.set_battles_remaining(std::max(status.battles_remaining(), event.battle_limit()));
        status.set_battle_limit_refreshed_count(0);
        status.set_next_battle_limit_reset_timestamp(world.DayEnd());
    }
}

/// What the player starts with: the first tier of every event open, and the daily hunt's second as well,
/// which asks for no win before it; nothing won, no battle fought and no point earned.
void SeedProgress(World& world) {
    for (const auto& event : ScheduledEvents(world)) {
        for (const EventTier& tier : event.tiers()) {
            ProgressAt(world, tier.id());
            if (event.require_previous_tier_completion()) {
                break;
            }
        }
        StatusOf(world, event);
    }
    for (const auto& event : DailyEvents(world)) {
        ProgressAt(world, event.tiers(0).id());
        StatusOf(world, event);
    }
    ProgressAt(world, FindEvent(world, DAILY_HUNT_ID)->tiers(1).id());
}
SANDBOX_ON(NewPlayer, SeedProgress);

}  // namespace

std::vector<serverproto::Event> DailyEvents(World& world) {
    serverproto::Event duel =
        BattleEvent(world, DAILY_DUEL_ID, 0, "EVENT_DAILY_DUEL", world.DayStart(), world.DayEnd());
    ItemCount* first = duel.add_battle_limit_refresh_cost();
    first->set_item_id(world.GemsId());
    first->set_count(20);
    ItemCount* second = duel.add_battle_limit_refresh_cost();
    second->set_item_id(world.GemsId());
    second->set_count(40);
    serverproto::Event hunt =
        BattleEvent(world, DAILY_HUNT_ID, 0, "EVENT_DAILY_HUNT", world.DayStart(), world.DayEnd());
    hunt.set_require_previous_tier_completion(false);
    // The hunt's second tier is entered for energy, as a campaign battle is, whether it is fought or won at
    // once.
    BattleNode& costly = *hunt.mutable_tiers(1)->mutable_battle_node();
    costly.set_entry_cost_id(OrEmpty(OrEmpty(world.Constants().EnergyIds()).Pve()).ItemId());
    costly.set_entry_cost_count(HUNT_ENTRY_ENERGY);
    return {duel, hunt};
}

Gamedata::LockableFeature EventFeature(World& world, uint64_t eventContentId) {
    const std::vector<serverproto::Event> daily = DailyEvents(world);
    const bool isDaily = std::ranges::any_of(daily, [eventContentId](const serverproto::Event& event) {
        return event.content_id() == eventContentId;
    });
    return isDaily ? Gamedata::LockableFeature::DailyEvents : Gamedata::LockableFeature::ScheduledEvents;
}

std::optional<serverproto::Event> FindEvent(World& world, uint64_t eventContentId) {
    std::vector<serverproto::Event> events = ScheduledEvents(world);
    for (auto& event : DailyEvents(world)) {
        events.push_back(std::move(event));
    }
    for (auto& event : events) {
        if (event.content_id() == eventContentId && event.begin_timestamp() <= world.Now() &&
            world.Now() < event.end_timestamp()) {
            return std::move(event);
        }
    }
    return std::nullopt;
}

EventStatus& StatusOf(World& world, const serverproto::Event& event) {
    // The status that the event has had since it opened, brought up to the present.
    const World::Beforehand beforehand(world);
    auto& statuses = *world.Player().mutable_event_status();
    for (auto& status : statuses) {
        if (status.event_content_id() == event.content_id()) {
            BringUpToDate(world, status, event);
            return status;
        }
    }
    EventStatus& status = *statuses.Add();
    status.set_event_content_id(event.content_id());
    status.set_battles_remaining(event.battle_limit());
    status.set_next_battle_limit_reset_timestamp(world.DayEnd());
    for (const auto& tier : event.tiers()) {
        for (const auto& range : tier.battle_node().possible_reward_ranges()) {
            if (range.loot_tag() == PERSISTENT_LOOT) {
                PersistentRewards& reward = *status.add_persistent_rewards();
                reward.set_item_id(range.item_id());
                reward.set_tier_index(tier.id().tier_index());
                reward.set_goal(50);
            }
        }
    }
    return status;
}

EventProgress* FindProgress(World& world, const EventIdentifier& id) {
    for (auto& progress : *world.Player().mutable_event_progress()) {
        if (progress.id().event_content_id() == id.event_content_id() &&
            progress.id().tier_index() == id.tier_index()) {
            return &progress;
        }
    }
    return nullptr;
}

uint64_t TierCountOf(World& world, uint64_t eventContentId) {
    const std::optional<serverproto::Event> event = FindEvent(world, eventContentId);
    return event ? static_cast<uint64_t>(event->tiers_size()) : 0;
}

void CarryThroughEvent(World& world, uint64_t eventContentId, uint64_t tierIndex, uint64_t stars) {
    const std::optional<serverproto::Event> event = FindEvent(world, eventContentId);
    CallOutUnless(event && tierIndex < static_cast<uint64_t>(event->tiers_size()), BadRequest,
                  "no such tier");
    for (uint64_t index = 0; index < tierIndex; ++index) {
        EventProgress& won = ProgressAt(world, event->tiers(static_cast<int>(index)).id());
        won.set_star_count(std::max(won.star_count(), stars));
    }
    ProgressAt(world, event->tiers(static_cast<int>(tierIndex)).id());
}

EventProgress& ProgressAt(World& world, const EventIdentifier& id) {
    if (EventProgress* progress = FindProgress(world, id)) {
        return *progress;
    }
    EventProgress& progress = *world.Player().add_event_progress();
    *progress.mutable_id() = id;
    return progress;
}

LeaderboardChallengeDefinition CinderArenaChallenge(World& world) {
    const LimitedTimeArena arena = CinderArena(world);
    LeaderboardChallengeDefinition challenge =
        Challenge(CINDER_ARENA_CHALLENGE_ID, "CHALLENGE_CINDER_ARENA", arena.start_time(), arena.end_time());
    challenge.set_limited_time_arena_definition(CINDER_ARENA_ID);
    // The challenge names the table that it carries: the badges of challenges count its rungs by the name.
    challenge.set_personal_milestone_table_id(ARENA_MILESTONES_ID);
    *challenge.mutable_milestone_rewards() = MilestoneTable(world, ARENA_MILESTONES_ID);
    AddArenaRankRewards(world, challenge);
    return challenge;
}

std::vector<TowerEvent> TowerEvents(World& world) {
    TowerEvent tower;
    tower.set_content_id(EMBER_TOWER_ID);
    tower.set_event_group_id(EMBER_GROUP_ID);
    tower.set_begin_timestamp(FestivalStart(world));
    tower.set_end_timestamp(FestivalEnd(world));
    tower.set_milestone_reward_table_id(EMBER_MILESTONES_ID);
    // The event's maps are the ember tower's own, with their floors.
    for (const TowerMap& floors : FindTower(world, EMBER_TOWER_ID)->maps()) {
        TowerEventMap& map = *tower.add_maps();
        *map.mutable_id() = floors.id();
        map.set_name("EVENT_EMBER_TOWER_NAME");
        map.set_description("EVENT_EMBER_TOWER_DESCRIPTION");
        map.set_image("ui_events/7014");
        *map.mutable_showcase_items() = floors.showcase_items();
        map.set_node_count(static_cast<uint64_t>(floors.nodes_size()));
        map.set_auto_complete_enabled(floors.auto_complete_enabled());
    }
    return {tower};
}

void FillScheduledEvents(World& world, GetScheduledEventsResponse& response) {
    const uint64_t began = FestivalStart(world);
    const uint64_t ends = FestivalEnd(world);
    EventGroup ember = Group(EMBER_GROUP_ID, "EVENT_GROUP_EMBER", 1, IsGroupActivated(world, EMBER_GROUP_ID));
    *ember.mutable_panel_color() = MakeColor(120, 46, 30);
    *ember.mutable_frame_color() = MakeColor(255, 170, 60);
    // The festival and its sprint are what home's marquee advertises.
    ember.set_marquee_image("ui_marquee/ember_festival");
    ember.set_portal_name("EVENT_GROUP_EMBER_NAME");
    ember.set_portal_desc("EVENT_GROUP_EMBER_PORTAL_DESCRIPTION");
    *response.add_event_groups() = ember;
    *response.add_event_groups() = Group(TIDE_GROUP_ID, "EVENT_GROUP_TIDE", 2, true);
    EventGroup lantern = Group(LANTERN_GROUP_ID, "EVENT_GROUP_LANTERN", 3, true);
    *lantern.mutable_panel_color() = MakeColor(40, 44, 96);
    *lantern.mutable_frame_color() = MakeColor(255, 214, 120);
    // The lanterns' battles are hard going: their group links to the store's supplies.
    lantern.set_store_deep_link_tab_id(SUPPLIES_TAB_ID);
    *response.add_event_groups() = lantern;
    for (const auto& event : ScheduledEvents(world)) {
        if (event.end_timestamp() > world.Now()) {
            *response.add_scheduled_events() = event;
            StatusOf(world, event);
        }
    }
    InfoEvent& lore = *response.add_info_events();
    lore.set_content_id(EMBER_LORE_ID);
    lore.set_event_group_id(EMBER_GROUP_ID);
    lore.set_name("EVENT_EMBER_LORE_NAME");
    lore.set_description("EVENT_EMBER_LORE_DESCRIPTION");
    lore.set_image("ui_events/7013");
    lore.set_begin_timestamp(began);
    lore.set_end_timestamp(ends);
    lore.set_sort_order(9);
    lore.set_deep_link_location(static_cast<uint64_t>(Gamedata::DeepLinkLocation::Store));

    for (const TowerEvent& tower : TowerEvents(world)) {
        *response.add_tower_events() = tower;
        for (const TowerEventMap& map : tower.maps()) {
            *response.add_tower_event_statuses() = OpenTowerMap(world, map.id());
        }
    }

    for (const uint64_t tableId : {EMBER_MILESTONES_ID, ARENA_MILESTONES_ID, GALE_MILESTONES_ID}) {
        *response.add_milestone_reward_statuses() = MilestoneStatus(world, MilestoneTable(world, tableId));
    }
    // The raids are the club's: a member stands on their milestones too, and hears of them with the rest.
    if (IsInClub(world)) {
        *response.add_milestone_reward_statuses() =
            MilestoneStatus(world, MilestoneTable(world, RAID_MILESTONES_ID));
    }

    *response.add_limited_time_arenas() = CinderArena(world);
    const LeaderboardChallengeDefinition& arenaChallenge = *response.add_lc_definitions() =
        CinderArenaChallenge(world);
    // Once the arena has opened the player stands in its challenge with their arena points, on the boards'
    // places; their club stands third on the clubs' board while they are in one, with the player's points.
    if (arenaChallenge.start_time() <= world.Now()) {
        LeaderboardChallengeIdentifier arenaRun;
        arenaRun.set_definition_id(CINDER_ARENA_CHALLENGE_ID);
        arenaRun.set_start_time(arenaChallenge.start_time());
        const int32_t arenaPoints = CinderArenaPoints(world);
        const auto& arenaTrack = arenaChallenge.milestone_rewards().personal_rewards();
        LeaderboardChallengeStatus& arenaStanding = *response.add_lc_statuses();
        arenaStanding.set_challenge_id(CINDER_ARENA_CHALLENGE_ID);
        arenaStanding.set_start_time(arenaChallenge.start_time());
        Score(*arenaStanding.mutable_personal_score_info(), ChallengeBoardPlace(world, arenaRun, false),
              arenaPoints, arenaTrack);
        Score(*arenaStanding.mutable_global_score_info(), ChallengeBoardPlace(world, arenaRun, true),
              arenaPoints, arenaTrack);
        if (IsInClub(world)) {
            Score(*arenaStanding.mutable_club_score_info(), ClubBoardPlace(world), arenaPoints,
                  arenaChallenge.milestone_rewards().club_rewards());
        }
    }
    LeaderboardChallengeDefinition& sprint = *response.add_lc_definitions() =
        Challenge(EMBER_SPRINT_ID, "CHALLENGE_EMBER_SPRINT", EmberSprintStart(world), EmberSprintEnd(world));
    sprint.set_sort_order(4);
    sprint.set_portal_image("ui_marquee/ember_sprint");
    sprint.set_portal_name("CHALLENGE_EMBER_SPRINT_NAME");
    sprint.set_portal_description("CHALLENGE_EMBER_SPRINT_PORTAL_DESCRIPTION");
    AddArenaRankRewards(world, sprint);
    sprint.set_detailed_description_title_key("CHALLENGE_EMBER_SPRINT_RULES_TITLE");
    sprint.set_detailed_description_key("CHALLENGE_EMBER_SPRINT_RULES");
    sprint.set_event_milestone_info_key("CHALLENGE_EMBER_SPRINT_MILESTONES_INFO");
    sprint.set_personal_milestone_table_id(EMBER_MILESTONES_ID);
    sprint.set_deep_link_location(static_cast<int32_t>(Gamedata::DeepLinkLocation::Campaign));
    InventoryItem& prize = *sprint.add_showcase_prizes();
    prize.set_id(world.GemsId());
    prize.set_count(500);
    // The rungs that the sprint's screens show are those of the table that its claims grant.
    *sprint.mutable_milestone_rewards() = MilestoneTable(world, EMBER_MILESTONES_ID);
    const LeaderboardChallengeDefinition& cup = *response.add_lc_definitions() = GaleCup(world);
    // The cup gives a standing to a player who has joined it once it has opened: the festival points earned
    // since, and the places that its boards show.
    if (cup.is_activated() && cup.start_time() <= world.Now()) {
        LeaderboardChallengeIdentifier cupRun;
        cupRun.set_definition_id(GALE_CUP_ID);
        cupRun.set_start_time(cup.start_time());
        const int32_t cupPoints = ChallengePointsEarned(world, GALE_CUP_ID, cup.start_time());
        LeaderboardChallengeStatus& cupStanding = *response.add_lc_statuses();
        cupStanding.set_challenge_id(GALE_CUP_ID);
        cupStanding.set_start_time(cup.start_time());
        Score(*cupStanding.mutable_personal_score_info(), ChallengeBoardPlace(world, cupRun, false),
              cupPoints, cup.milestone_rewards().personal_rewards());
        Score(*cupStanding.mutable_global_score_info(), ChallengeBoardPlace(world, cupRun, true), cupPoints,
              cup.milestone_rewards().personal_rewards());
        // The club's track as the sprint's: the player's points count for their club while they are in one,
        // which stands third on the clubs' board.
        if (IsInClub(world)) {
            Score(*cupStanding.mutable_club_score_info(), ClubBoardPlace(world), cupPoints,
                  cup.milestone_rewards().club_rewards());
        }
    }

    LeaderboardChallengeStatus& standing = *response.add_lc_statuses();
    standing.set_challenge_id(EMBER_SPRINT_ID);
    standing.set_start_time(sprint.start_time());
    // What the player has earned since adds to their own points, and to their club's while they are in one.
    // Their places on their contest group's board and on the global one are those that the boards show.
    const int32_t earned = ChallengePointsEarned(world, EMBER_SPRINT_ID, sprint.start_time());
    LeaderboardChallengeIdentifier run;
    run.set_definition_id(EMBER_SPRINT_ID);
    run.set_start_time(sprint.start_time());
    const auto& personal = sprint.milestone_rewards().personal_rewards();
    Score(*standing.mutable_personal_score_info(), ChallengeBoardPlace(world, run, false),
          EmberSprintPoints(world), personal);
    if (IsInClub(world)) {
        Score(*standing.mutable_club_score_info(), ClubBoardPlace(world), SPRINT_POINTS + earned,
              sprint.milestone_rewards().club_rewards());
    }
    Score(*standing.mutable_global_score_info(), ChallengeBoardPlace(world, run, true),
          EmberSprintPoints(world), personal);
}

namespace {

/// Hands out, once, the rungs of a table whose claiming window has closed that the player had reached and not
/// claimed, as claimed, into `delta`. False when there was nothing to hand out.
bool ResolveExpiredTable(World& world, uint64_t tableId, InventoryDelta& delta) {
    const EventMilestoneRewardTable table = MilestoneTable(world, tableId);
    if (table.expiration_timestamp() == 0 || world.Now() < table.expiration_timestamp()) {
        return false;
    }
    const std::string claimed = "events.milestone." + std::to_string(tableId) + ".";
    bool any = false;
    const auto resolve = [&](const auto& rewards, const char* track, uint64_t points) {
        for (const EventMilestoneReward& reward : rewards) {
            if (reward.claimed() || points < reward.required_value()) {
                continue;
            }
            world.Number(claimed + track + std::to_string(reward.id())) = 1;
            for (const ItemCountRange& item : reward.items()) {
                Grant(world, &delta, item.item_id(), item.count_min());
            }
            any = true;
        }
    };
    resolve(table.personal_rewards(), "personal.", PointsOf(world, table));
    resolve(table.club_rewards(), "club.", ClubPoints(world, table));
    return any;
}

}  // namespace

void SettleExpiredMilestones(World& world, GetScheduledEventsResponse& response) {
    InventoryDelta& total = *response.mutable_resolved_milestone_rewards();
    ExpiredMilestoneRewards& byTable = *response.mutable_expired_milestone_rewards();
    const auto told = [&](uint64_t tableId, const InventoryDelta& delta, const char* tag) {
        byTable.add_table_ids(tableId);
        *byTable.add_rewards() = delta;
        byTable.add_analytics_tag(tag);
        // The total tells each item once, as a grant does.
        for (const InventoryItem& item : delta.items()) {
            const auto same = std::ranges::find_if(*total.mutable_items(), [&](const InventoryItem& kept) {
                return kept.id() == item.id() && kept.club_exclusive() == item.club_exclusive();
            });
            if (same == total.mutable_items()->end()) {
                *total.add_items() = item;
            } else {
                same->set_count(same->count() + item.count());
            }
        }
    };
    // The old table ran out with rewards the player had reached: the first reply after that grants them.
    if (world.Number(OLD_TABLE_RESOLVED) == 0) {
        world.Number(OLD_TABLE_RESOLVED) = 1;
        InventoryDelta delta;
        Grant(world, &delta, world.GemsId(), 15);
        Grant(world, &delta, world.GoldId(), 750);
        told(OLD_MILESTONES_ID, delta, "TOWER");
    }
    // The schedule's own tables that have run out since: what the player reached of them and left unclaimed.
    const std::pair<uint64_t, const char*> tables[] = {{ARENA_MILESTONES_ID, "LTA"},
                                                       {GALE_MILESTONES_ID, "LEADERBOARD"}};
    for (const auto& [tableId, tag] : tables) {
        InventoryDelta delta;
        if (ResolveExpiredTable(world, tableId, delta)) {
            told(tableId, delta, tag);
        }
    }
    if (byTable.table_ids().empty()) {
        response.clear_resolved_milestone_rewards();
        response.clear_expired_milestone_rewards();
    }
}

EventMilestoneRewardTable MilestoneTable(World& world, uint64_t tableId) {
    // One table: its points, its texts, and the thresholds of its two tracks.
    struct Plan {
        uint64_t Id;
        uint64_t Points;
        const char* Key;
        std::vector<uint64_t> Personal;
        std::vector<uint64_t> Club;
    };
    const Plan plans[] = {
        {EMBER_MILESTONES_ID,
         EMBER_POINTS_ID,
         "EVENT_MILESTONE_EMBER",
         {50, 150, 300, 500, 800},
         {0, 1000, 5000}},
        {ARENA_MILESTONES_ID, ARENA_POINTS_ID, "EVENT_MILESTONE_ARENA", {100, 300, 600}, {}},
        {GALE_MILESTONES_ID, EMBER_POINTS_ID, "EVENT_MILESTONE_GALE", {200, 600}, {2000, 6000}},
        {RAID_MILESTONES_ID, RAID_MARKS_ID, "EVENT_MILESTONE_RAID", {100, 400, 1000}, {2000, 8000}},
    };
    const auto plan = std::ranges::find(plans, tableId, &Plan::Id);
    CallOutUnless(plan != std::end(plans), NotFound, "no such milestone table");
    const std::string claimed = "events.milestone." + std::to_string(tableId) + ".";
    EventMilestoneRewardTable table;
    table.set_id(tableId);
    table.set_milestone_point_item_id(plan->Points);
    table.set_name(std::string(plan->Key) + "_NAME");
    table.set_description(std::string(plan->Key) + "_DESCRIPTION");
    // The arena's and the cup's tables run out with them, the raids' with its run, the festival's with its.
    table.set_expiration_timestamp(tableId == ARENA_MILESTONES_ID  ? CinderArena(world).end_time()
                                   : tableId == GALE_MILESTONES_ID ? GaleCupEnd(world)
                                   : tableId == RAID_MILESTONES_ID ? RaidMilestonesEnd(world)
                                                                   : FestivalEnd(world));
    // Gold and gems by turns on the personal track, more at each rung; gems on the club track.
    for (size_t i = 0; i < plan->Personal.size(); ++i) {
        EventMilestoneReward& reward = *table.add_personal_rewards();
        reward.set_id(static_cast<int64_t>(i + 1));
        reward.set_required_value(plan->Personal[i]);
        *reward.add_items() =
            Range(i % 2 == 0 ? world.GoldId() : world.GemsId(), static_cast<uint32_t>(100 * (i + 1)),
                  static_cast<uint32_t>(100 * (i + 1)), NONE, true);
        reward.set_claimed(world.Number(claimed + "personal." + std::to_string(i + 1)) != 0);
    }
    for (size_t i = 0; i < plan->Club.size(); ++i) {
        EventMilestoneReward& reward = *table.add_club_rewards();
        reward.set_id(static_cast<int64_t>(i + 1));
        reward.set_required_value(plan->Club[i]);
        *reward.add_items() = Range(world.GemsId(), static_cast<uint32_t>(10 * (i + 1)),
                                    static_cast<uint32_t>(10 * (i + 1)), NONE, true);
        reward.set_claimed(world.Number(claimed + "club." + std::to_string(i + 1)) != 0);
    }
    return table;
}

EventMilestoneRewardStatus MilestoneStatus(World& world, const EventMilestoneRewardTable& table) {
    EventMilestoneRewardStatus status;
    status.set_reward_table_id(table.id());
    status.set_milestone_point_item_id(table.milestone_point_item_id());
    status.set_expiration_timestamp(table.expiration_timestamp());
    status.set_stamped_public_club_id(world.Player().club_id());
    status.set_club_points(ClubPoints(world, table));
    for (const auto& reward : table.personal_rewards()) {
        EventMilestoneRewardStatusEntry& entry = *status.add_personal_rewards();
        entry.set_id(reward.id());
        entry.set_required_value(reward.required_value());
        entry.set_claimed(reward.claimed());
    }
    for (const auto& reward : table.club_rewards()) {
        EventMilestoneRewardStatusEntry& entry = *status.add_club_rewards();
        entry.set_id(reward.id());
        entry.set_required_value(reward.required_value());
        entry.set_claimed(reward.claimed());
    }
    return status;
}

void AddContributions(World& world, const Club& club, const EventMilestoneRewardTable& table,
                      google::protobuf::RepeatedPtrField<EventMilestoneRewardClubMemberEntry>& members) {
    uint64_t share = CONTRIBUTION_TOP_POINTS;
    for (const ClubRosterEntry& member : club.roster()) {
        EventMilestoneRewardClubMemberEntry& entry = *members.Add();
        *entry.mutable_player() = member.player();
        const bool isPlayer = member.player().id() == world.Player().id();
        entry.set_amount_earned(isPlayer ? PointsOf(world, table) : share);
        share = share > CONTRIBUTION_STEP ? share - CONTRIBUTION_STEP : 0;
    }
}

uint64_t PointsOf(World& world, const EventMilestoneRewardTable& table) {
    return static_cast<uint64_t>(std::max<int64_t>(CountOf(world, table.milestone_point_item_id()), 0));
}

uint64_t ClubPoints(World& world, const EventMilestoneRewardTable& table) {
    const std::optional<Club> club = ClubShown(world, world.Player().club_id());
    if (!club.has_value()) {
        return 0;
    }
    google::protobuf::RepeatedPtrField<EventMilestoneRewardClubMemberEntry> members;
    AddContributions(world, *club, table, members);
    uint64_t points = 0;
    for (const EventMilestoneRewardClubMemberEntry& member : members) {
        points += member.amount_earned();
    }
    return points;
}

/// The ember sprint's runs follow one another, each five days long with a day's rest after it: the first had
/// begun the day before the player first looked.
constexpr uint64_t SPRINT_LENGTH_S = 5 * DAY_S;
constexpr uint64_t SPRINT_CYCLE_S = SPRINT_LENGTH_S + DAY_S;
constexpr const char* FIRST_SPRINT_START = "events.sprint.first_start";

uint64_t EmberSprintStart(World& world) {
    int64_t& first = world.Number(FIRST_SPRINT_START);
    if (first == 0) {
        const World::Beforehand firstLook(world);
        first = static_cast<int64_t>(world.DayStart() - DAY_S);
    }
    const auto start = static_cast<uint64_t>(first);
    return start + (world.Now() - start) / SPRINT_CYCLE_S * SPRINT_CYCLE_S;
}

uint64_t EmberSprintEnd(World& world) {
    return EmberSprintStart(world) + SPRINT_LENGTH_S;
}

int32_t CinderArenaPoints(World& world) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(CountOf(world, ARENA_POINTS_ID), 0, std::numeric_limits<int32_t>::max()));
}

int32_t EmberSprintPoints(World& world) {
    return SPRINT_POINTS + ChallengePointsEarned(world, EMBER_SPRINT_ID, EmberSprintStart(world));
}

LeaderboardChallengeDefinition GaleCup(World& world) {
    LeaderboardChallengeDefinition cup = Challenge(GALE_CUP_ID, "CHALLENGE_GALE_CUP",
                                                   GaleCupEnd(world) - GALE_CUP_LENGTH_S, GaleCupEnd(world));
    cup.set_is_activated(world.Number(GaleCupJoinedKey()) != 0);
    // Its standings are hidden for its last half day, so that the final places stay a surprise.
    cup.set_hidden_start_time(GaleCupEnd(world) - DAY_S / 2);
    cup.set_sort_order(6);
    AddArenaRankRewards(world, cup);
    InventoryItem& prize = *cup.add_showcase_prizes();
    prize.set_id(world.GemsId());
    prize.set_count(300);
    // The cup names its milestone table, which its milestone screen and its club board's members read, and
    // carries the same table for the thresholds of its standings.
    cup.set_personal_milestone_table_id(GALE_MILESTONES_ID);
    *cup.mutable_milestone_rewards() = MilestoneTable(world, GALE_MILESTONES_ID);
    return cup;
}

std::string GaleCupJoinedKey() {
    return "lc.joined." + std::to_string(GALE_CUP_ID);
}

LimitedTimeArena CinderArena(World& world) {
    const uint64_t opens = ScheduleStart(world) + TIDE_DELAY_S;
    LimitedTimeArena arena;
    arena.set_definition_id(CINDER_ARENA_ID);
    arena.set_name_key("LTA_CINDER_ARENA_NAME");
    arena.set_description_key("LTA_CINDER_ARENA_DESCRIPTION");
    arena.set_event_visual_asset("ui_events/" + std::to_string(CINDER_ARENA_ID));
    // Its preview began the day before the schedule was made.
    arena.set_preview_start_time(ScheduleStart(world) - DAY_S);
    arena.set_start_time(opens);
    arena.set_end_time(opens + 3 * DAY_S);
    arena.set_celebration_end_time(opens + 4 * DAY_S);
    // The standings go dark for the run's last half day.
    arena.set_hidden_start_time(opens + 3 * DAY_S - DAY_S / 2);
    ClosedTime& closed = *arena.add_closed_times();
    closed.set_closed_start_time(opens + ARENA_CLOSES_AFTER_S);
    closed.set_closed_end_time(opens + ARENA_CLOSES_AFTER_S + ARENA_CLOSED_FOR_S);
    arena.set_show_closing_time_threshold_seconds(ARENA_CLOSING_NOTICE_S);
    arena.add_showcase_items(ARENA_POINTS_ID);
    arena.add_showcase_items(world.GemsId());
    arena.set_leaderboard_challenge_definition(CINDER_ARENA_CHALLENGE_ID);
    arena.set_event_group_sort_order(3);
    LimitedTimeArenaStaminaData& stamina = *arena.mutable_stamina_data();
    stamina.set_stamina_item_id(22);
    stamina.set_free_stamina_usage_count(3);
    stamina.add_stamina_cost(10);
    stamina.add_stamina_cost(25);
    stamina.set_stamina_count_cap(50);
    // The fire-forged heroes of the roster fight here, with every spell.
    for (const uint64_t unitId : {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}) {
        arena.add_unit_whitelist(unitId);
    }
    for (const Gamedata::Spell* spell : List(world.Data().Spell())) {
        arena.add_spell_whitelist(spell->Id());
    }
    arena.mutable_entry_cost()->set_item_id(world.GoldId());
    arena.mutable_entry_cost()->set_count(500);
    BonusForSpecialUnits& bonus = *arena.add_unit_bonus();
    bonus.set_bonus_points(50);
    bonus.add_unit_list(1002);
    // Three rules change its battles: the first for the one hero that it names, the others for all.
    LimitedTimeArenaBattleMutator& mutator = *arena.add_mutators();
    mutator.set_desc_key("LTA_CINDER_ARENA_MUTATOR");
    mutator.add_units(1002);
    arena.add_mutators()->set_desc_key("LTA_CINDER_ARENA_MUTATOR_SCORCHED");
    arena.add_mutators()->set_desc_key("LTA_CINDER_ARENA_MUTATOR_KINDLED");
    arena.set_info_body_key("LTA_CINDER_ARENA_INFO");
    arena.mutable_rewards_increase_cost()->set_item_id(world.GemsId());
    arena.mutable_rewards_increase_cost()->set_count(100);
    arena.set_rewards_increase_multipler(1.5f);
    CharacterEqualization& equalize = *arena.mutable_character_equalize_criteria();
    equalize.set_level(20);
    equalize.set_rarity(3);
    if (world.Number(CINDER_ARENA_RESTRICTED) != 0) {
        arena.set_battle_restriction(CINDER_ARENA_RESTRICTION);
    }
    return arena;
}

}  // namespace Taviolo::Sandbox
