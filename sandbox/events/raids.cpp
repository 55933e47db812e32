// The club's raids: the Thornwood Warden and its three tiers, the club's standing in it, and its start.

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/logins.h"
#include "sandbox/events/event_content.h"
#include "sandbox/player/squads.h"
#include "sandbox/social/clubs.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t THORNWOOD_ID = THORNWOOD_RAID_ID;
/// A raid fought in any order, scheduled only where the world asks for it.
constexpr uint64_t BRAMBLE_ID = BRAMBLE_RAID_ID;
constexpr const char* BRAMBLE_SCHEDULED = BRAMBLE_COURT_SCHEDULED;
constexpr const char* BRAMBLE_STATUS = BRAMBLE_RAID_STATUS;
/// When the court opens, as a Unix time, for a court listed before it opens; none for one open at once.
constexpr const char* BRAMBLE_OPENS = BRAMBLE_COURT_OPENS;
/// How many courts the club has ended, which names the attempt that follows.
constexpr const char* BRAMBLE_COURTS = "raids.bramble.ended";
/// Its three rogues, by their places: the second starts beaten.
struct Rogue {
    uint64_t Unit;
    int32_t Place;
    float Health;
};
constexpr Rogue BRAMBLE_ROGUES[] = {{1102, 0, 0.0f}, {1103, 1, 1.0f}, {1101, 2, 0.6f}};
/// The court lets in units of one star or more, and sells its wares in the store's supplies.
constexpr uint64_t BRAMBLE_RESTRICTION = 17201;
constexpr uint64_t BRAMBLE_STORE_TAB = SUPPLIES_TAB_ID;
constexpr uint64_t RAID_TICKETS = RAID_TICKETS_ID;
constexpr uint64_t RAID_COINS = RAID_COINS_ID;
constexpr const char* STATUS = THORNWOOD_RAID_STATUS;
constexpr const char* ATTEMPTS = "raids.attempts";
constexpr const char* CLUB_TICKETS = CLUB_RAID_TICKETS;
/// The damage that the player has dealt in the running attempt of each raid.
constexpr const char* DEALT = THORNWOOD_RAID_DEALT;
constexpr const char* BRAMBLE_DEALT = "raids.bramble.dealt";
constexpr int64_t ATTEMPT_LENGTH_S = 3 * 24 * 3600;
/// The rest between a beaten attempt and the next.
constexpr int64_t COOLDOWN_LENGTH_S = 24 * 3600;
/// The chests that wait for the player.
constexpr const char* PENDING = RAIDS_PENDING_REWARDS;
/// The attempt of the battle under way, which the end must name.
constexpr const char* UNDER_WAY = "raids.battle";
/// The squad of the battle under way, whose units the end tells of by their places.
constexpr const char* SQUAD_UNDER_WAY = "raids.battle.squad";
/// The persistent id of the squad's first unit; the others follow in the squad's order.
constexpr uint32_t FIRST_OWN_PERSISTENT_ID = 101;
/// The boss, whose health the club shares, and the minions at its side.
constexpr uint64_t WARDEN = 1104;
constexpr uint64_t WARDEN_MINIONS[] = {1101, 1103};
constexpr uint64_t WARDEN_LEVEL = 3;
constexpr uint32_t WARDEN_PERSISTENT_ID = 1;
/// The damage that earns one raid point.
constexpr int64_t DAMAGE_PER_RAID_POINT = 100;

struct TierPlan {
    const char* Title;
    const char* Chest;
    uint32_t StartCost;
    uint32_t Coins;
    uint32_t Gold;
    /// Why the tier may not be started yet, as the server words it in each language; none for a tier open
    /// from the start.
    std::span<const Wording> LockedDescription;
    /// The tier whose beating opens this one, as its reason says; -1 for none.
    int32_t OpenedBy = -1;
};

/// The server words a locked tier's reason itself, in the language that the player signed in with, and names
/// the tier as the game's texts do.
constexpr Wording BEAT_THE_ELDER_TIER[] = {
    {"English", "Beat the Elder tier to open this one."},
    {"French", "Battez le palier Ancien pour ouvrir celui-ci."},
    {"German", "Besiege die Stufe Ältester, um diese zu öffnen."},
    {"Italian", "Supera il livello Anziano per aprire questo."},
    {"Japanese", "古老ティアをクリアすると開きます。"},
    {"Korean", "장로 단계를 깨면 열려요."},
    {"Russian", "Пройдите уровень «Старейшина», чтобы открыть этот."},
    {"Spanish", "Supera el nivel Anciano para abrir este."},
    {"ChineseSimplified", "击败长老档位即可开启此档位。"},
    {"ChineseTraditional", "擊敗長老階級即可開啟此階級。"},
    {"PortugueseBrazilian", "Vença o nível Ancião para abrir este."},
};

constexpr TierPlan TIERS[] = {
    {"RAID_TIER_SAPLING", "ui_raids/chest_sapling", 1, 40, 500, {}},
    {"RAID_TIER_ELDER", "ui_raids/chest_elder", 2, 90, 1200, {}},
    {"RAID_TIER_ANCIENT", "ui_raids/chest_ancient", 3, 160, 2500, BEAT_THE_ELDER_TIER, 1},
};

/// The club has beaten the Thornwood at that tier once.
std::string BeatenKey(int32_t tierIndex) {
    return "raids.thornwood.beaten." + std::to_string(tierIndex);
}

/// A tier stays locked until the club has beaten the one that opens it.
bool IsTierLocked(World& world, const TierPlan& plan) {
    return !plan.LockedDescription.empty() &&
           (plan.OpenedBy < 0 || world.Number(BeatenKey(plan.OpenedBy)) == 0);
}

ItemCount Count(uint64_t itemId, uint32_t count) {
    ItemCount item;
    item.set_item_id(itemId);
    item.set_count(count);
    return item;
}

RaidDefinition Thornwood() {
    RaidDefinition raid;
    raid.set_id(THORNWOOD_ID);
    raid.set_name_key("RAID_THORNWOOD_NAME");
    raid.set_tagline_key("RAID_THORNWOOD_TAGLINE");
    raid.set_description_key("RAID_THORNWOOD_DESC");
    raid.set_sort_order(1);
    raid.set_permanent(true);
    raid.set_raid_type(STANDARD);
    raid.set_hud_currency_id(RAID_COINS);
    raid.set_milestone_reward_table(RAID_MILESTONES_ID);
    raid.set_raid_xp_icon("ui_raids/raid_points");
    raid.set_chest_reward_title_key("RAID_THORNWOOD_REWARDS_TITLE");
    raid.add_images_parallax("ui_raids/thornwood_back");
    raid.add_images_parallax("ui_raids/thornwood_front");
    RaidShowcaseItem& crown = *raid.mutable_showcase_item();
    crown.set_name_key("RAID_THORNWOOD_SHOWCASE_NAME");
    crown.set_subtitle_key("RAID_THORNWOOD_SHOWCASE_SUBTITLE");
    crown.set_bottom_line_key("RAID_THORNWOOD_SHOWCASE_BOTTOM_LINE");
    crown.set_template_path("ui_raids/showcase_thornwood_crown");
    for (int encounter = 0; encounter < 3; ++encounter) {
        raid.add_showcase_environments("env_raid_thornwood_0/showcase");
    }
    for (const TierPlan& plan : TIERS) {
        RaidTier& tier = *raid.add_tiers();
        tier.set_title_override(plan.Title);
        tier.set_short_description("RAID_THORNWOOD_TIER_SHORT");
        tier.set_recommended_description("RAID_THORNWOOD_TIER_RECOMMENDED");
        tier.set_start_cost_id(RAID_TICKETS);
        tier.set_start_cost_count(plan.StartCost);
        tier.set_duration_days(3);
        tier.set_forfeit_raid_allowed(true);
        tier.set_forfeit_raid_refund_amount(plan.StartCost);
        tier.set_reward_chest_name("RAID_THORNWOOD_CHEST");
        tier.set_reward_chest_asset(plan.Chest);
        tier.set_reward_chest_popup_window_asset(plan.Chest);
        RichDescriptionElement& how = *tier.add_description();
        how.set_title_key("RAID_THORNWOOD_SECTION_HOW");
        how.add_text_keys("RAID_THORNWOOD_HOW_1");
        how.add_text_keys("RAID_THORNWOOD_HOW_2");
        RichDescriptionCustomObject& roots = *how.add_custom_objects();
        roots.set_title_key("RAID_THORNWOOD_ROOTS_TITLE");
        roots.set_description_key("RAID_THORNWOOD_ROOTS_DESC");
        roots.set_icon("icons_items/raid_coins");
        RichDescriptionElement& spoils = *tier.add_description();
        spoils.set_title_key("RAID_THORNWOOD_SECTION_SPOILS");
        spoils.add_text_keys("RAID_THORNWOOD_SPOILS_1");
        spoils.add_items(RAID_COINS);
        *tier.add_guaranteed_rewards() = Count(RAID_COINS, plan.Coins);
        *tier.add_guaranteed_rewards() = Count(1, plan.Gold);
        ItemCountRange& chest = *tier.add_chest_rewards();
        chest.set_item_id(RAID_COINS);
        chest.set_count_min(plan.Coins);
        chest.set_count_max(plan.Coins * 2);
        chest.set_guaranteed(true);
    }
    return raid;
}

bool IsBrambleOpen(World& world) {
    return world.Number(BRAMBLE_OPENS) <= static_cast<int64_t>(world.Now());
}

RaidDefinition BrambleCourt(World& world) {
    RaidDefinition raid;
    if (!IsBrambleOpen(world)) {
        raid.set_start_timestamp(static_cast<uint64_t>(world.Number(BRAMBLE_OPENS)));
    }
    raid.set_id(BRAMBLE_ID);
    raid.set_name_key("RAID_BRAMBLE_NAME");
    raid.set_tagline_key("RAID_BRAMBLE_TAGLINE");
    raid.set_description_key("RAID_BRAMBLE_DESC");
    raid.set_sort_order(2);
    raid.set_permanent(true);
    raid.set_raid_type(NON_SEQUENTIAL);
    raid.set_hud_currency_id(RAID_COINS);
    raid.set_milestone_reward_table(RAID_MILESTONES_ID);
    raid.set_raid_xp_icon("ui_raids/raid_points");
    raid.set_chest_reward_title_key("RAID_THORNWOOD_REWARDS_TITLE");
    raid.add_images_parallax("ui_raids/bramble_back");
    RaidShowcaseItem& mask = *raid.mutable_showcase_item();
    mask.set_name_key("RAID_BRAMBLE_SHOWCASE_NAME");
    mask.set_subtitle_key("RAID_BRAMBLE_SHOWCASE_SUBTITLE");
    mask.set_bottom_line_key("RAID_BRAMBLE_SHOWCASE_BOTTOM_LINE");
    mask.set_template_path("ui_raids/showcase_bramble_mask");
    raid.add_showcase_environments("env_raid_bramble_0/showcase");
    raid.add_showcase_environments("env_raid_bramble_0/rest");
    raid.set_store_tab_deep_link(BRAMBLE_STORE_TAB);
    RaidTier& tier = *raid.add_tiers();
    tier.set_battle_restriction(BRAMBLE_RESTRICTION);
    tier.set_title_override("RAID_TIER_SAPLING");
    tier.set_short_description("RAID_BRAMBLE_DESC");
    tier.set_start_cost_id(RAID_TICKETS);
    tier.set_start_cost_count(1);
    tier.set_duration_days(3);
    tier.set_reward_chest_name("RAID_THORNWOOD_CHEST");
    tier.set_reward_chest_asset("ui_raids/chest_sapling");
    *tier.add_guaranteed_rewards() = Count(RAID_COINS, 40);
    return raid;
}

bool IsBrambleScheduled(World& world) {
    return world.Number(BRAMBLE_SCHEDULED) != 0;
}

/// The battles of the day come back with the next day.
void GiveBackTheDaysBattles(World& world, RaidStatus& status) {
    if (status.next_attempts_refresh_time() != 0 &&
        status.next_attempts_refresh_time() <= static_cast<int64_t>(world.Now())) {
        status.set_remaining_attempts(status.max_attempts());
        status.set_next_attempts_refresh_time(0);
    }
}

/// Under way from its opening, with one rogue already beaten; the player faces the second and the leader
/// marks the third. Before it opens nobody has begun it.
RaidStatus& BrambleStatusOf(World& world) {
    const World::Beforehand beforehand(world);
    RaidStatus& status = world.Record<RaidStatus>(BRAMBLE_STATUS);
    if (!IsBrambleOpen(world)) {
        status.set_raid_id(BRAMBLE_ID);
        status.set_current_state(UNSTARTED);
        status.set_currently_active_tier_index(-1);
        status.set_last_active_tier_index(-1);
        return status;
    }
    // A court ended and rested opens afresh, as a new attempt.
    if (status.current_state() == FINISHED && status.end_time() <= static_cast<int64_t>(world.Now())) {
        status.Clear();
    }
    if (status.raid_id() == 0 || status.current_state() == UNSTARTED) {
        world.Forget(BRAMBLE_DEALT);
        const auto now = static_cast<int64_t>(world.Now());
        status.set_raid_id(BRAMBLE_ID);
        status.set_attempt_id("bramble-" + std::to_string(world.Number(BRAMBLE_COURTS) + 1));
        status.set_current_state(IN_PROGRESS);
        status.set_currently_active_tier_index(0);
        status.set_last_active_tier_index(0);
        status.set_current_tier_stages(1);
        status.set_start_time(now);
        status.set_end_time(now + ATTEMPT_LENGTH_S);
        status.set_max_attempts(5);
        status.set_remaining_attempts(5);
        float health = 0.0f;
        for (const Rogue& rogue : BRAMBLE_ROGUES) {
            UnitBattleState& enemy = *status.add_nonseq_raid_enemies();
            enemy.set_definition_id(rogue.Unit);
            enemy.set_battle_index(rogue.Place);
            enemy.set_health_percent(rogue.Health);
            enemy.set_is_alive(rogue.Health > 0.0f);
            enemy.set_is_enemy(true);
            health += rogue.Health / static_cast<float>(std::size(BRAMBLE_ROGUES));
        }
        status.set_currenthealth(health);
        status.set_player_battle_index(1);
        status.set_club_leader_battle_index(2);
    }
    GiveBackTheDaysBattles(world, status);
    return status;
}

/// Unstarted until the club starts a tier.
RaidStatus& StatusOf(World& world) {
    // As the club left it, and as time has brought it since.
    const World::Beforehand beforehand(world);
    RaidStatus& status = world.Record<RaidStatus>(STATUS);
    if (status.raid_id() == 0) {
        status.set_raid_id(THORNWOOD_ID);
        status.set_currently_active_tier_index(-1);
        status.set_last_active_tier_index(-1);
        status.set_current_state(UNSTARTED);
    }
    // Once the cooldown of a finished raid has ended, the club may start it again.
    if (status.current_state() == FINISHED && status.end_time() <= static_cast<int64_t>(world.Now())) {
        world.Forget(DEALT);
        status.Clear();
        status.set_raid_id(THORNWOOD_ID);
        status.set_currently_active_tier_index(-1);
        status.set_last_active_tier_index(-1);
        status.set_current_state(UNSTARTED);
    }
    GiveBackTheDaysBattles(world, status);
    // Fallen units stand again and spells may be cast again once the refresh time has come.
    if (status.next_unit_spell_refresh_time() != 0 &&
        status.next_unit_spell_refresh_time() <= static_cast<int64_t>(world.Now())) {
        for (UnitBattleState& unit : *status.mutable_unit_status()) {
            if (!unit.is_enemy() && !unit.is_alive()) {
                unit.set_is_alive(true);
                unit.set_health_percent(1.0f);
            }
        }
        status.clear_used_spell_ids();
        status.set_next_unit_spell_refresh_time(0);
    }
    return status;
}

/// A battle of the attempt's day fought or given up; the last one tells when the day's battles come back.
void UseABattle(World& world, RaidStatus& status) {
    if (status.max_attempts() == 0) {
        return;
    }
    status.set_remaining_attempts(std::max<int64_t>(status.remaining_attempts() - 1, 0));
    if (status.remaining_attempts() == 0) {
        status.set_next_attempts_refresh_time(static_cast<int64_t>(world.DayEnd()));
    }
}

void GetScheduledRaids(World& world, const GetScheduledRaidsRequest&, GetScheduledRaidsResponse& response) {
    *response.add_raids() = Thornwood();
    if (IsBrambleScheduled(world)) {
        *response.add_raids() = BrambleCourt(world);
    }
}
SANDBOX_READ("get_scheduled_raids", GetScheduledRaids);

/// Home's section of the raids: the schedule, and the club's standing in each raid, paired by position.
void HomeRaidStatuses(World& world, const HomeRaidStatusesRequest&, HomeRaidStatusesResponse& response) {
    *response.add_raid_definitions() = Thornwood();
    if (IsBrambleScheduled(world)) {
        *response.add_raid_definitions() = BrambleCourt(world);
    }
    if (world.Player().club_role() != INVALID_ROLE) {
        *response.add_raid_statuses() = StatusOf(world);
        if (IsBrambleScheduled(world)) {
            *response.add_raid_statuses() = BrambleStatusOf(world);
        }
    }
}
SANDBOX_READ("home_get_raid_statuses", HomeRaidStatuses);

/// The raids' milestone table runs a week at a time, its points the raid marks that its battles earn.
constexpr uint64_t MILESTONE_RUN_S = 7 * 24 * 3600;
constexpr const char* MILESTONE_RUN_START = "raids.milestones.run_start";

uint64_t MilestoneRunStart(World& world) {
    int64_t& start = world.Number(MILESTONE_RUN_START);
    if (start == 0) {
        const World::Beforehand firstLook(world);
        start = static_cast<int64_t>(world.DayStart());
    }
    return static_cast<uint64_t>(start);
}

/// Once the table's run has ended, what the player had reached of it and not claimed is theirs, granted in
/// `resolved`; the next run then starts with its rungs to claim again and its points at nothing.
void RollOverTheMilestones(World& world, InventoryDelta& resolved) {
    const uint64_t start = MilestoneRunStart(world);
    if (world.Now() < start + MILESTONE_RUN_S) {
        return;
    }
    const EventMilestoneRewardTable table = MilestoneTable(world, RAID_MILESTONES_ID);
    const uint64_t points = PointsOf(world, table);
    const uint64_t clubPoints = ClubPoints(world, table);
    const std::string claimed = "events.milestone." + std::to_string(RAID_MILESTONES_ID) + ".";
    const auto resolve = [&](const auto& rungs, uint64_t reached, const std::string& track) {
        for (const EventMilestoneReward& rung : rungs) {
            if (!rung.claimed() && rung.required_value() <= reached) {
                for (const ItemCountRange& item : rung.items()) {
                    Grant(world, &resolved, item.item_id(), item.count_min());
                }
            }
            world.Forget(claimed + track + std::to_string(rung.id()));
        }
    };
    resolve(table.personal_rewards(), points, "personal.");
    // A club's rung is the club's to reach, and out of a club there is none to reach.
    if (!world.Player().club_id().empty()) {
        resolve(table.club_rewards(), clubPoints, "club.");
    }
    Take(world, &resolved, table.milestone_point_item_id(), static_cast<int64_t>(points));
    const uint64_t runs = (world.Now() - start) / MILESTONE_RUN_S;
    world.Number(MILESTONE_RUN_START) = static_cast<int64_t>(start + runs * MILESTONE_RUN_S);
}

/// Asked for some raids, it answers for those it has; asked for none, for all. The raid details, which ask
/// with the milestones, are told what a run of the milestone table that has ended since left the player.
void GetRaidStatus(World& world, const GetRaidStatusRequest& request, GetRaidStatusResponse& response) {
    if (request.initialize_milestones()) {
        InventoryDelta resolved;
        RollOverTheMilestones(world, resolved);
        if (resolved.items_size() > 0) {
            *response.mutable_inventory_delta() = resolved;
        }
    }
    const bool all = request.raid_ids().empty();
    const auto asked = [&request, all](uint64_t raidId) {
        return all || std::find(request.raid_ids().begin(), request.raid_ids().end(), raidId) !=
                          request.raid_ids().end();
    };
    if (asked(THORNWOOD_ID)) {
        *response.add_raid_status() = StatusOf(world);
    }
    if (IsBrambleScheduled(world) && asked(BRAMBLE_ID)) {
        *response.add_raid_status() = BrambleStatusOf(world);
    }
    response.set_should_replace_cache(all);
}
SANDBOX_CHANGE("get_raid_status", GetRaidStatus);

void GetRaidTiersStatus(World& world, const GetRaidTiersStatusRequest& request,
                        GetRaidTiersStatusResponse& response) {
    if (request.raid_id() == BRAMBLE_ID && IsBrambleScheduled(world)) {
        response.mutable_status()->set_raid_id(BRAMBLE_ID);
        response.mutable_status()->add_statuses()->set_tier_index(0);
        return;
    }
    CallOutUnless(request.raid_id() == THORNWOOD_ID, NotFound, "no such raid");
    RaidTiersStatus& tiers = *response.mutable_status();
    tiers.set_raid_id(THORNWOOD_ID);
    for (uint32_t index = 0; index < std::size(TIERS); ++index) {
        TierStatus& tier = *tiers.add_statuses();
        tier.set_tier_index(index);
        const bool locked = IsTierLocked(world, TIERS[index]);
        tier.set_is_locked(locked);
        if (locked) {
            tier.set_locked_description(std::string(InSignInLanguage(world, TIERS[index].LockedDescription)));
        }
    }
}
SANDBOX_READ("get_raid_tiers_status", GetRaidTiersStatus);

void StartRaid(World& world, const StartRaidRequest& request, StartRaidResponse& response) {
    CallOutUnless(request.raid_id() == THORNWOOD_ID, NotFound, "no such raid");
    CallOutUnless(request.tier_index() >= 0 && request.tier_index() < static_cast<int32_t>(std::size(TIERS)),
                  BadRequest, "no such tier");
    const serverproto::Player& player = world.Player();
    RefuseUnless(player.club_role() == CO_LEADER_ROLE || player.club_role() == LEADER_ROLE,
                 ClubNoLongerRankingOfficer);
    RaidStatus& status = StatusOf(world);
    RefuseUnless(status.current_state() == UNSTARTED, RaidHasAlreadyStarted);
    const TierPlan& plan = TIERS[request.tier_index()];
    CallOutUnless(!IsTierLocked(world, plan), BadRequest, "the tier is locked");
    RefuseUnless(world.Number(CLUB_TICKETS) >= plan.StartCost);
    PoolRaidTickets(world, response.mutable_inventory_delta(), -static_cast<int64_t>(plan.StartCost));

    const int64_t attempt = ++world.Number(ATTEMPTS);
    // What the player dealt in an earlier attempt does not count for this one.
    world.Forget(DEALT);
    const auto now = static_cast<int64_t>(world.Now());
    status.set_attempt_id("thornwood-" + std::to_string(attempt));
    status.set_current_state(IN_PROGRESS);
    status.set_currently_active_tier_index(request.tier_index());
    status.set_last_active_tier_index(request.tier_index());
    status.set_currenthealth(1.0f);
    status.set_current_tier_stages(3);
    status.set_current_encounter_index(0);
    status.set_start_time(now);
    status.set_end_time(now + ATTEMPT_LENGTH_S);
    status.set_max_attempts(5);
    status.set_remaining_attempts(5);
    *response.mutable_status() = status;
}
SANDBOX_CHANGE("start_raid", StartRaid);

/// The player first, with what they dealt; then two club mates.
void GetRaidClubMembersDamage(World& world, const RaidClubMembersDamageRequest& request,
                              RaidClubMembersDamageResponse& response) {
    const uint64_t raidId = request.raid_identifier().raid_id();
    RefuseUnless(raidId == THORNWOOD_ID || (raidId == BRAMBLE_ID && IsBrambleScheduled(world)), NotFound);
    const RaidStatus& status = raidId == THORNWOOD_ID ? StatusOf(world) : BrambleStatusOf(world);
    if (status.current_state() == UNSTARTED) {
        return;
    }
    // The club's own members, whose profiles the summary opens.
    constexpr uint64_t MATES_DAMAGE[] = {18400, 9100};
    const std::vector<PlayerProfileSimple> mates = ClubMates(world, std::size(MATES_DAMAGE));
    for (size_t index = 0; index < mates.size(); ++index) {
        RaidClubMembersDamage& entry = *response.add_damage_results();
        *entry.mutable_player_profile() = mates[index];
        entry.set_total_damage(MATES_DAMAGE[index]);
    }
    const int64_t dealt = world.Number(raidId == THORNWOOD_ID ? DEALT : BRAMBLE_DEALT);
    if (dealt > 0) {
        RaidClubMembersDamage& own = *response.add_damage_results();
        own.mutable_player_profile()->set_id(world.Player().id());
        own.mutable_player_profile()->set_username(world.Player().username());
        own.mutable_player_profile()->set_avatar_id(world.Player().avatar_id());
        own.set_total_damage(static_cast<uint64_t>(dealt));
    }
    std::stable_sort(
        response.mutable_damage_results()->begin(), response.mutable_damage_results()->end(),
        [](const auto& left, const auto& right) { return left.total_damage() > right.total_damage(); });
}
SANDBOX_READ("get_raid_club_members_damage", GetRaidClubMembersDamage);

/// An officer gives the running attempt up; the club gets its tickets back.
void ForfeitRaid(World& world, const ForfeitRaidRequest& request, ForfeitRaidResponse& response) {
    const serverproto::Player& player = world.Player();
    RefuseUnless(player.club_role() == CO_LEADER_ROLE || player.club_role() == LEADER_ROLE,
                 ClubNoLongerRankingOfficer);
    RaidStatus& status = StatusOf(world);
    RefuseUnless(status.current_state() == IN_PROGRESS && status.attempt_id() == request.attempt_id(),
                 RaidIsNoLongerAvailable);
    const TierPlan& plan = TIERS[status.currently_active_tier_index()];
    PoolRaidTickets(world, response.mutable_inventory_delta(), plan.StartCost);
    world.Forget(STATUS);
    world.Forget(DEALT);
    *response.mutable_raid_status() = StatusOf(world);
}
SANDBOX_CHANGE("forfeit_raid", ForfeitRaid);

void GetPendingRaidRewards(World& world, const GetPendingRewardsRequest&,
                           GetPendingRewardsResponse& response) {
    *response.mutable_pending_rewards() = world.Record<GetPendingRewardsResponse>(PENDING).pending_rewards();
}
SANDBOX_READ("get_pending_raid_rewards", GetPendingRaidRewards);

/// Opens a chest: what its tier guarantees, and the least of what the tier's chest holds.
void ClaimPendingRaidReward(World& world, const ClaimRewardRequest& request, ClaimRewardResponse& response) {
    auto& pending = *world.Record<GetPendingRewardsResponse>(PENDING).mutable_pending_rewards();
    const auto found = std::find_if(
        pending.begin(), pending.end(),
        [&request](const PendingRaidReward& reward) { return reward.id() == request.reward_id(); });
    CallOutUnless(found != pending.end(), NotFound, "no such reward");
    // A chest of the court is the court's, even once the court has gone from the schedule.
    const RaidDefinition raid = found->raid_id() == BRAMBLE_ID ? BrambleCourt(world) : Thornwood();
    const int32_t tier = found->tier_index();
    RefuseUnless(tier >= 0 && tier < raid.tiers_size());
    const RaidTier& won = raid.tiers(tier);
    Grant(world, response.mutable_inventory_delta(), won.guaranteed_rewards());
    for (const ItemCountRange& content : won.chest_rewards()) {
        Grant(world, response.mutable_inventory_delta(), content.item_id(), content.count_min());
    }
    pending.erase(found);
}
SANDBOX_CHANGE("claim_pending_raid_reward", ClaimPendingRaidReward);

// --- Battles

/// The running attempt, as a battle's request names it.
RaidStatus& RunningAttempt(World& world, const std::string& attemptId) {
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    RaidStatus& status = StatusOf(world);
    RefuseUnless(status.current_state() == IN_PROGRESS && status.attempt_id() == attemptId,
                 RaidIsNoLongerAvailable);
    return status;
}

/// The rogue of the Bramble Court in the chosen place.
UnitBattleState& RogueAt(World& world, const std::string& attemptId, int64_t place) {
    RefuseUnless(IsBrambleScheduled(world), NotFound);
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    RaidStatus& status = BrambleStatusOf(world);
    RefuseUnless(status.current_state() == IN_PROGRESS && status.attempt_id() == attemptId,
                 RaidIsNoLongerAvailable);
    for (UnitBattleState& enemy : *status.mutable_nonseq_raid_enemies()) {
        if (enemy.battle_index() == place) {
            return enemy;
        }
    }
    CallOut(BadRequest, "no rogue in that place");
}

/// What the player's unit has carried through the attempt's battles; none for one that has not fought.
const UnitBattleState* CarriedState(const RaidStatus& status, uint64_t unitId) {
    return Lists::FindOrNull(status.unit_status(), [unitId](const UnitBattleState& state) {
        return !state.is_enemy() && state.definition_id() == unitId;
    });
}

/// The restriction of the attempt's tier, as the raid's definition tells the squad screen: the court's, or
/// none for the Thornwood's tiers.
uint64_t TierRestriction(World& world, const RaidStatus& status) {
    const RaidDefinition raid = status.raid_id() == BRAMBLE_ID ? BrambleCourt(world) : Thornwood();
    const int32_t tier = status.currently_active_tier_index();
    return tier >= 0 && tier < raid.tiers_size() ? raid.tiers(tier).battle_restriction() : 0;
}

/// The player's squad, each unit with the health that it carries in the attempt. A unit that has fallen, or a
/// spell used, stays out until the refresh, as the squad select shows it.
Lineup CarriedLineup(World& world, const RaidStatus& status, const RaidBattleStartRequest& request) {
    for (const uint64_t spell : request.spells()) {
        RefuseUnless(!Lists::Contains(status.used_spell_ids(), spell), RaidSpellAlreadyUsedError);
    }
    Lineup own = OwnLineup(world, request);
    RefuseUnlessSquadMeets(world, TierRestriction(world, status), own);
    for (size_t place = 0; place < own.Fighters.size(); ++place) {
        Fighter& fighter = own.Fighters[place];
        fighter.PersistentId = FIRST_OWN_PERSISTENT_ID + static_cast<uint32_t>(place);
        if (const UnitBattleState* carried = CarriedState(status, fighter.Unit.definition_id())) {
            CallOutUnless(carried->is_alive(), BadRequest, "a unit that has fallen in the attempt");
            fighter.HealthPercent = std::clamp(carried->health_percent(), 0.01f, 1.0f);
        }
    }
    world.Keep<RaidBattleStartRequest>(SQUAD_UNDER_WAY) = request;
    return own;
}

/// The squad's units keep what the battle left them until the refresh: a unit that falls stays out of the
/// attempt's battles until then, and so does each spell that the squad took into the battle.
void KeepTheSquadsWounds(World& world, RaidStatus& status, const RaidBattleEndRequest& request) {
    const RaidBattleStartRequest squad = world.Record<RaidBattleStartRequest>(SQUAD_UNDER_WAY);
    world.Forget(SQUAD_UNDER_WAY);
    bool hasFallen = false;
    for (const uint64_t spell : squad.spells()) {
        if (!Lists::Contains(status.used_spell_ids(), spell)) {
            status.add_used_spell_ids(spell);
        }
    }
    for (const UnitBattleResult& result : request.units()) {
        if (result.persistent_id() < FIRST_OWN_PERSISTENT_ID ||
            result.persistent_id() - FIRST_OWN_PERSISTENT_ID >= static_cast<uint64_t>(squad.units_size())) {
            continue;
        }
        const uint64_t unitId =
            squad.units(static_cast<int>(result.persistent_id() - FIRST_OWN_PERSISTENT_ID));
        auto& states = *status.mutable_unit_status();
        UnitBattleState* state = Lists::FindOrNull(states, [unitId](const UnitBattleState& each) {
            return !each.is_enemy() && each.definition_id() == unitId;
        });
        if (state == nullptr) {
            state = states.Add();
            state->set_definition_id(unitId);
        }
        const float health = ReportedHealth(result);
        state->set_is_alive(health > 0.0f);
        state->set_health_percent(health);
        hasFallen = hasFallen || health <= 0.0f;
    }
    if ((hasFallen || !status.used_spell_ids().empty()) && status.next_unit_spell_refresh_time() == 0) {
        status.set_next_unit_spell_refresh_time(static_cast<int64_t>(world.DayEnd()));
    }
}

/// The damage that a battle did to a raid's enemy, in the health points that the battle gave it: what it
/// started with, as the battle rounds its share up, less what the end left it. An end leaves it no more than
/// it had, so the damage is never more than the enemy had left, and never less than none.
int64_t DamageDone(const World& world, uint64_t unitId, float before, float after) {
    const auto health = static_cast<double>(Saturating::Cast<uint32_t>(
        EnemyLineup(world, {unitId}, WARDEN_LEVEL).Fighters.front().Unit.health()));
    const auto started = static_cast<int64_t>(std::ceil(health * static_cast<double>(before)));
    const int64_t left = std::llround(health * static_cast<double>(after));
    return std::clamp<int64_t>(started - left, 0, started);
}

/// One rogue alone, with the health that the club has left it.
void BrambleBattleStart(World& world, const RaidBattleStartRequest& request,
                        RaidBattleStartResponse& response) {
    const UnitBattleState& rogue = RogueAt(world, request.attempt_id(), request.battle_index());
    RefuseUnless(rogue.health_percent() > 0.0f, RaidEncounterAlreadyDeadError);
    const RaidStatus& court = BrambleStatusOf(world);
    RefuseUnless(request.raid().tier_index() == court.currently_active_tier_index(), RaidIsNoLongerAvailable,
                 "another tier");
    CallOutUnless(court.max_attempts() == 0 || court.remaining_attempts() > 0, BadRequest,
                  "no attempts left");
    Lineup wave = EnemyLineup(world, {rogue.definition_id()}, WARDEN_LEVEL);
    wave.Fighters.front().PersistentId = WARDEN_PERSISTENT_ID;
    wave.Fighters.front().HealthPercent = rogue.health_percent();
    const BattlePlan plan{.Own = CarriedLineup(world, court, request), .Waves = {wave}};
    response.set_bootstrap_bytes(MakeBootstrap(world, plan).SerializeAsString());
    response.set_player_id(OWN_PLAYER_ID);
    response.add_persistent_units_per_encounter(1);
    response.add_boss_units(rogue.definition_id());
    world.Keep<RaidBattleQuitRequest>(UNDER_WAY).set_attempt_id(request.attempt_id());
}

/// The milestone points that the battle's damage earns: told, and granted as the raid marks that the table
/// counts.
void EarnMilestonePoints(World& world, RaidBattleEndResponse& response, int64_t damage) {
    const int64_t points = std::max<int64_t>(damage / DAMAGE_PER_RAID_POINT, 0);
    response.set_earned_milestone_xp(static_cast<uint64_t>(points));
    if (points > 0) {
        Grant(world, response.mutable_inventory_delta(), RAID_MARKS_ID, points);
    }
}

/// The player's standing on the raids' milestone table after the battle, with their club's points.
void AddMilestoneStanding(World& world, RaidBattleEndResponse& response) {
    *response.mutable_milestone_status() = MilestoneStatus(world, MilestoneTable(world, RAID_MILESTONES_ID));
    response.set_stamped_public_club_id(world.Player().club_id());
}

/// A chest of the beaten tier for the player, with the raid's name and the scene of its triumph.
PendingRaidReward& AddChest(World& world, const RaidStatus& status, const char* raidTitleKey,
                            const char* environment) {
    PendingRaidReward& chest = *world.Record<GetPendingRewardsResponse>(PENDING).add_pending_rewards();
    const int32_t tier = status.currently_active_tier_index();
    chest.set_id(status.attempt_id() + "-chest");
    chest.set_raid_id(status.raid_id());
    chest.set_tier_index(tier);
    chest.set_raid_title_key(raidTitleKey);
    chest.set_title_key("RAID_THORNWOOD_CHEST_TITLE");
    const char* const models[] = {"ui_raids/reward_chest_sapling", "ui_raids/reward_chest_elder",
                                  "ui_raids/reward_chest_ancient"};
    chest.set_reward_model(models[std::clamp<int32_t>(tier, 0, static_cast<int32_t>(std::size(models)) - 1)]);
    chest.set_cinematic_environment(environment);
    chest.set_cinematic_asset("battle_stage/SquadTriumph");
    chest.set_source(Raid);
    return chest;
}

/// A pick on a rogue that has fallen moves to the first one standing, by place; with none standing it stays.
void MoveOffTheFallen(const RaidStatus& status, int32_t& place) {
    const auto standing = [&status](int32_t at) {
        return std::ranges::any_of(status.nonseq_raid_enemies(), [at](const UnitBattleState& enemy) {
            return enemy.battle_index() == at && enemy.is_alive();
        });
    };
    if (standing(place)) {
        return;
    }
    std::optional<int32_t> first;
    for (const UnitBattleState& enemy : status.nonseq_raid_enemies()) {
        if (enemy.is_alive() && (!first || enemy.battle_index() < *first)) {
            first = enemy.battle_index();
        }
    }
    place = first.value_or(place);
}

/// The rogue keeps what the battle left it, and the court's health is what its rogues have left.
/// The battle's pick of the player moves off a rogue that falls, and the last rogue to fall ends the court
/// with a chest for the player; the court opens afresh when its rest is over.
void BrambleBattleEnd(World& world, const RaidBattleEndRequest& request, RaidBattleEndResponse& response) {
    UnitBattleState& rogue =
        RogueAt(world, request.attempt_id(), static_cast<int32_t>(request.battle_index()));
    const float before = rogue.health_percent();
    float health = before;
    for (const UnitBattleResult& unit : request.units()) {
        if (unit.persistent_id() == WARDEN_PERSISTENT_ID) {
            health = ReportedHealth(unit, before);
        }
    }
    if (request.win()) {
        health = 0.0f;
    }
    rogue.set_health_percent(health);
    rogue.set_is_alive(health > 0.0f);
    RaidStatus& status = BrambleStatusOf(world);
    KeepTheSquadsWounds(world, status, request);
    float left = 0.0f;
    for (const UnitBattleState& enemy : status.nonseq_raid_enemies()) {
        left += enemy.health_percent() / static_cast<float>(status.nonseq_raid_enemies_size());
    }
    status.set_currenthealth(left);
    UseABattle(world, status);
    int32_t pick = status.player_battle_index();
    MoveOffTheFallen(status, pick);
    status.set_player_battle_index(pick);
    int32_t mark = status.club_leader_battle_index();
    MoveOffTheFallen(status, mark);
    status.set_club_leader_battle_index(mark);
    if (left <= 0.0f) {
        ++world.Number(BRAMBLE_COURTS);
        *response.add_pending_rewards() =
            AddChest(world, status, "RAID_BRAMBLE_NAME", "env_raid_bramble_0/showcase");
        status.set_current_state(FINISHED);
        status.set_end_time(static_cast<int64_t>(world.Now()) + COOLDOWN_LENGTH_S);
    }
    const int64_t damage = DamageDone(world, rogue.definition_id(), before, health);
    world.Number(BRAMBLE_DEALT) += damage;
    EarnMilestonePoints(world, response, damage);
    *response.mutable_raid_status() = status;
    AddMilestoneStanding(world, response);
}

/// The offer of the Thornwood's first tier, as its battle content holds it.
BattleLib_Bootstrap::BattleChoice GrovesDare() {
    constexpr uint64_t GROVES_DARE_ID = 27001;
    BattleLib_Bootstrap::BattleChoice dare;
    dare.set_id(GROVES_DARE_ID);
    dare.set_offer_description("RAID_DARE_OFFER");
    dare.set_offer_image("battle_buff_icons/tailwind");
    dare.set_offer_accepted_info_icon("battle_buff_icons/gloom");
    dare.set_offer_accepted_info_name("RAID_DARE_NAME");
    dare.set_offer_accepted_info_description("RAID_DARE_DESC");
    dare.set_progress_description("RAID_DARE_PROGRESS");
    dare.set_expire_duration_remaining_description("RAID_DARE_TURNS_LEFT");
    dare.set_offer_description_accept("RAID_DARE_ACCEPT");
    dare.set_offer_description_decline("RAID_DARE_DECLINE");
    return dare;
}

/// The Warden with the health that the club has left it, and its minions.
void RaidBattleStart(World& world, const RaidBattleStartRequest& request, RaidBattleStartResponse& response) {
    if (request.raid().raid_id() == BRAMBLE_ID) {
        BrambleBattleStart(world, request, response);
        KeepSquadSave(world, request.squad_save(), request.units(), request.spells(), request.leader_unit());
        return;
    }
    CallOutUnless(request.raid().raid_id() == THORNWOOD_ID, NotFound, "no such raid");
    RaidStatus& status = RunningAttempt(world, request.attempt_id());
    RefuseUnless(request.raid().tier_index() == status.currently_active_tier_index(), RaidIsNoLongerAvailable,
                 "another tier");
    CallOutUnless(status.max_attempts() == 0 || status.remaining_attempts() > 0, BadRequest,
                  "no attempts left");
    std::vector<uint64_t> enemies{WARDEN};
    enemies.insert(enemies.end(), std::begin(WARDEN_MINIONS), std::end(WARDEN_MINIONS));
    Lineup wave = EnemyLineup(world, enemies, WARDEN_LEVEL);
    wave.Fighters.front().PersistentId = WARDEN_PERSISTENT_ID;
    wave.Fighters.front().HealthPercent = std::max(status.currenthealth(), 0.01f);
    const BattlePlan plan{
        .Own = CarriedLineup(world, status, request), .Waves = {wave}, .Stages = {Scenery::Cavern}};
    BattleLib_Bootstrap setup = MakeBootstrap(world, plan);
    // The sapling tier's encounter puts the grove's dare to the player.
    if (status.currently_active_tier_index() == 0) {
        *setup.mutable_environments(0)->mutable_map()->mutable_encounters(0)->add_battle_choices() =
            GrovesDare();
    }
    response.set_bootstrap_bytes(setup.SerializeAsString());
    response.set_player_id(OWN_PLAYER_ID);
    response.add_persistent_units_per_encounter(1);
    response.add_boss_units(WARDEN);
    KeepSquadSave(world, request.squad_save(), request.units(), request.spells(), request.leader_unit());
    world.Keep<RaidBattleQuitRequest>(UNDER_WAY).set_attempt_id(request.attempt_id());
}
SANDBOX_CHANGE("raid_battle_start", RaidBattleStart);

/// The Warden keeps the health that the battle left it; the damage counts for the club and earns raid points.
/// A Warden brought down ends the attempt with a chest for the player.
void RaidBattleEnd(World& world, const RaidBattleEndRequest& request, RaidBattleEndResponse& response) {
    // The player's other device may have ended the battle first, or started another in its place.
    RefuseUnless(world.HasRecord(UNDER_WAY) &&
                     world.Record<RaidBattleQuitRequest>(UNDER_WAY).attempt_id() == request.attempt_id(),
                 BadRequest, "no such battle under way");
    world.Forget(UNDER_WAY);
    // The end repeats the raid, tier and enemy of its start, the enemy's place as unsigned.
    const RaidBattleStartRequest& started = world.Record<RaidBattleStartRequest>(SQUAD_UNDER_WAY);
    RefuseUnless(request.raid_id() == started.raid().raid_id() &&
                     request.tier_index() == static_cast<uint32_t>(started.raid().tier_index()) &&
                     request.battle_index() == static_cast<uint32_t>(started.battle_index()),
                 BadRequest, "the end names another battle than its start");
    if (request.raid_id() == BRAMBLE_ID) {
        BrambleBattleEnd(world, request, response);
        return;
    }
    RaidStatus& status = RunningAttempt(world, request.attempt_id());
    CallOutUnless(request.raid_id() == THORNWOOD_ID &&
                      request.tier_index() == static_cast<uint32_t>(status.currently_active_tier_index()),
                  BadRequest, "another tier");
    float health = status.currenthealth();
    for (const UnitBattleResult& unit : request.units()) {
        if (unit.persistent_id() == WARDEN_PERSISTENT_ID) {
            health = ReportedHealth(unit, health);
        }
    }
    if (request.win()) {
        health = 0.0f;
    }
    KeepTheSquadsWounds(world, status, request);
    const int64_t damage = DamageDone(world, WARDEN, status.currenthealth(), health);
    world.Number(DEALT) += damage;
    status.set_currenthealth(health);
    // The encounters follow one another as the Warden's health falls through the tier's stages.
    if (status.current_tier_stages() > 0) {
        const auto stages = static_cast<uint64_t>(status.current_tier_stages());
        const auto reached =
            static_cast<uint64_t>(std::max(0.0, (1.0 - health) * static_cast<double>(stages)));
        status.set_current_encounter_index(std::min(reached, stages - 1));
    }
    UseABattle(world, status);
    EarnMilestonePoints(world, response, damage);
    Grant(world, response.mutable_inventory_delta(), RAID_COINS, damage / DAMAGE_PER_RAID_POINT);
    if (health <= 0.0f) {
        world.Number(BeatenKey(status.currently_active_tier_index())) = 1;
        *response.add_pending_rewards() =
            AddChest(world, status, "RAID_THORNWOOD_NAME", "env_raid_thornwood_0/showcase");
        status.set_current_state(FINISHED);
        status.set_end_time(static_cast<int64_t>(world.Now()) + COOLDOWN_LENGTH_S);
    }
    *response.mutable_raid_status() = status;
    AddMilestoneStanding(world, response);
}
SANDBOX_CHANGE("raid_battle_end", RaidBattleEnd);

/// A battle given up counts as an attempt, and changes nothing else.
/// A quit asked again, its first answer lost, finds no battle under way: it is told the status again, and
/// uses no other battle.
void RaidBattleQuit(World& world, const RaidBattleQuitRequest& request, RaidBattleQuitResponse& response) {
    const bool isUnderWay =
        world.HasRecord(UNDER_WAY) &&
        world.Record<RaidBattleQuitRequest>(UNDER_WAY).attempt_id() == request.attempt_id();
    if (isUnderWay) {
        world.Forget(UNDER_WAY);
        world.Forget(SQUAD_UNDER_WAY);
    }
    if (IsBrambleScheduled(world) && BrambleStatusOf(world).attempt_id() == request.attempt_id()) {
        RaidStatus& court = BrambleStatusOf(world);
        if (isUnderWay) {
            UseABattle(world, court);
        }
        *response.mutable_raid_status() = court;
        return;
    }
    RaidStatus& status = RunningAttempt(world, request.attempt_id());
    if (isUnderWay) {
        UseABattle(world, status);
    }
    *response.mutable_raid_status() = status;
}
SANDBOX_CHANGE("raid_battle_quit", RaidBattleQuit);

/// The club's standing over all raids: ranked once it has dealt damage in the running attempt. A club without
/// a place has no entry on the board.
void GetClubRaidLeaderboardRank(World& world, const GetClubRaidLeaderboardRankRequest&,
                                GetClubRaidLeaderboardRankResponse& response) {
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    // The board starts again with the next attempt: it resets when the running one ends, and has no reset
    // time while none runs.
    const RaidStatus& attempt = StatusOf(world);
    response.set_leaderboard_expiry_time(attempt.current_state() == IN_PROGRESS
                                             ? static_cast<uint64_t>(std::max<int64_t>(attempt.end_time(), 0))
                                             : 0);
    const int64_t dealt = world.Number(DEALT) + world.Number(BRAMBLE_DEALT);
    if (dealt <= 0) {
        return;
    }
    ClubLeaderboardEntry& entry = *response.mutable_club_leaderboard_entry();
    entry.set_id(world.Player().club_id());
    entry.set_name(world.Player().club_name());
    entry.set_avatar_id(world.Player().club_avatar_id());
    entry.set_current_score(static_cast<uint64_t>(dealt));
    entry.set_rank(7);
}
SANDBOX_READ("get_club_raid_leaderboard_rank", GetClubRaidLeaderboardRank);

/// What the club has pooled: its raid tickets.
void GetClubItemInventory(World& world, const GetClubItemInventoryRequest&,
                          GetClubItemInventoryResponse& response) {
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    InventoryItem& tickets = *response.add_club_item_inventory();
    tickets.set_id(RAID_TICKETS);
    tickets.set_count(world.Number(CLUB_TICKETS));
}
SANDBOX_READ("get_club_item_inventory", GetClubItemInventory);

}  // namespace

uint64_t RaidMilestonesEnd(World& world) {
    return MilestoneRunStart(world) + MILESTONE_RUN_S;
}

void PoolRaidTickets(World& world, InventoryDelta* delta, int64_t count) {
    world.Number(CLUB_TICKETS) += count;
    InventoryItem& told = *delta->add_items();
    told.set_id(RAID_TICKETS);
    told.set_count(count);
    told.set_club_exclusive(true);
}

// The raids' list is the club's, open with the club: it shows the raids locked until their level.
SANDBOX_FEATURE(Clubs, "get_scheduled_raids", "get_club_raid_leaderboard_rank", "get_club_item_inventory");
SANDBOX_FEATURE(Raids, "get_raid_status", "get_pending_raid_rewards", "home_get_raid_statuses",
                "get_raid_tiers_status", "start_raid", "get_raid_club_members_damage", "forfeit_raid",
                "raid_battle_start");

}  // namespace Taviolo::Sandbox
