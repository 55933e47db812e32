// The club expedition of the current season: its difficulties, the club's run once a leader has set out, the
// floors' progress and the club's leaderboard.

#include <algorithm>

#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t SEASON_ID = 3;
constexpr uint64_t SEASON_LENGTH_S = 14 * 24 * 3600;
/// Floors open one after another, two days apart, as far as the deepest difficulty goes.
constexpr uint64_t MAX_FLOOR_COUNT = 7;
constexpr uint64_t FLOOR_INTERVAL_S = 2 * 24 * 3600;
constexpr uint32_t DIFFICULTY_COUNT = 3;
/// The club's run, kept from the start on.
constexpr const char* RUN = "expedition.run";
/// The battle under way, as its start asked for it.
constexpr const char* BATTLE = "expedition.battle";
/// The points that the player has earned in the club's run of this season.
constexpr const char* SCORE = "expedition.score";
/// The drowned orchard's keepers: three minions, and their boss in a boss room.
constexpr uint64_t KEEPERS[] = {1101, 1102, 1103};
constexpr uint64_t BOSS = 1104;
constexpr uint64_t BOSS_PERSISTENT_ID = 901;
/// A boss fought again stands with at least this much of its health.
constexpr float MIN_BOSS_HEALTH = 0.01f;
/// The boss's boon that the club has not yet broken, and the one that the deploy rooms took from it.
constexpr uint64_t BOSS_AURA_ACTIVE = 18821;
constexpr uint64_t BOSS_AURA_BROKEN = 18822;
constexpr uint64_t POINTS_PER_WIN = 40;
constexpr uint64_t GOLD_PER_WIN = 250;

struct Level {
    uint32_t floors;
    const char* name;
    const char* recommended;
    const char* description;
};

/// From the gentlest run down; the last one says nothing of whom it suits.
constexpr Level LEVELS[] = {
    {3, "EXPEDITION_DIFFICULTY_WADERS_NAME", "EXPEDITION_DIFFICULTY_WADERS_RECOMMENDED",
     "EXPEDITION_DIFFICULTY_WADERS_DESCRIPTION"},
    {5, "EXPEDITION_DIFFICULTY_DIVERS_NAME", "EXPEDITION_DIFFICULTY_DIVERS_RECOMMENDED",
     "EXPEDITION_DIFFICULTY_DIVERS_DESCRIPTION"},
    {7, "EXPEDITION_DIFFICULTY_ABYSS_NAME", "", "EXPEDITION_DIFFICULTY_ABYSS_DESCRIPTION"},
};

/// Club mates who have been down already, with their scores: with the player, as many as the floors' board
/// shows at once.
struct Explorer {
    const char* id;
    const char* name;
    uint64_t score;
};
constexpr Explorer EXPLORERS[] = {
    {"explorer-wren", "Wren of the Reeds", 18400},
    {"explorer-tobin", "Tobin Lowlamp", 12950},
    {"explorer-isla", "Isla Marrow", 9100},
    {"explorer-fen", "Fen Quickwater", 4725},
};

/// The level of a floor's boss; the keepers at its side stand one below.
uint64_t BossLevel(uint32_t floor) {
    return 2 + 2 * uint64_t{floor};
}

uint64_t SeasonStart(World& world) {
    return world.DayStart() - (world.DayStart() / (24 * 3600) % 14) * 24 * 3600;
}

void AddDifficulties(ExpeditionDefinition& definition) {
    for (const Level& level : LEVELS) {
        ExpeditionDifficultyLevel& added = *definition.add_difficulty_levels();
        added.set_num_floors(level.floors);
        added.set_name_key(level.name);
        added.set_recommended_key(level.recommended);
        added.set_description_key(level.description);
    }
}

ExpeditionDefinition Season(World& world) {
    const uint64_t start = SeasonStart(world);
    ExpeditionDefinition definition;
    definition.set_name("The Sunken Orchard");
    definition.set_subtitle("Season 3");
    definition.set_description("Roots and ruins under the lake, floor by floor.");
    definition.set_start_time(start);
    definition.set_end_time(start + SEASON_LENGTH_S);
    definition.set_season_id(SEASON_ID);
    for (uint64_t floor = 0; floor < MAX_FLOOR_COUNT; ++floor) {
        definition.add_floor_unlock_times(start + floor * FLOOR_INTERVAL_S);
    }
    AddDifficulties(definition);
    return definition;
}

/// The club's run of this season, once a leader has set out; none for the run of an earlier season, which
/// the next setting out replaces. Reads ask it too, so it changes nothing.
const ExpeditionStatus* Run(World& world) {
    if (!world.HasRecord(RUN) ||
        world.Number("expedition.run_season") != static_cast<int64_t>(Season(world).end_time())) {
        return nullptr;
    }
    return &world.Record<ExpeditionStatus>(RUN);
}

/// A run just begun: every floor untouched, the first open, and the season's milestones to earn.
ExpeditionStatus NewRun(World& world, uint32_t difficulty) {
    ExpeditionStatus status;
    status.set_difficulty(difficulty);
    status.set_started(true);
    status.set_highest_unlocked_floor(0);
    for (uint32_t floor = 0; floor < LEVELS[difficulty].floors; ++floor) {
        status.add_floor_progress(0.0f);
        status.add_floor_ids(SEASON_ID * 100 + floor + 1);
    }
    *status.mutable_milestone_reward_table() = MilestoneTable(world, EMBER_MILESTONES_ID);
    return status;
}

/// The run as it stands, with the chests that wait for the player and the milestones reached. A rest that is
/// over lists nobody: the squad screen takes the status's word for who rests.
ExpeditionStatus ShownRun(World& world, const ExpeditionStatus& run) {
    ExpeditionStatus shown = run;
    AddWaitingExpeditionChests(world, *shown.mutable_pending_rewards());
    // The milestones as the player's points and claims stand now.
    if (run.has_milestone_reward_table()) {
        *shown.mutable_milestone_reward_table() = MilestoneTable(world, run.milestone_reward_table().id());
        *shown.mutable_milestone_reward_status() = MilestoneStatus(world, shown.milestone_reward_table());
    }
    const ExpeditionUnitStatus& rest = run.unitstatus();
    if (rest.refresh_time() != 0 && rest.refresh_time() <= world.Now()) {
        shown.mutable_unitstatus()->clear_consumed_units();
        shown.mutable_unitstatus()->set_refresh_time(0);
    }
    return shown;
}

void GetExpeditionDefinition(World& world, const ExpeditionDefinitionRequest&,
                             ExpeditionDefinitionResponse& response) {
    *response.mutable_definition() = Season(world);
    if (const ExpeditionStatus* run = Run(world)) {
        *response.mutable_status() = ShownRun(world, *run);
    }
}
SANDBOX_READ("get_expedition_definition", GetExpeditionDefinition);

/// No status while nobody has set out.
void GetExpeditionStatus(World& world, const ExpeditionStatusRequest&, ExpeditionStatusResponse& response) {
    if (const ExpeditionStatus* run = Run(world)) {
        *response.mutable_status() = ShownRun(world, *run);
    }
}
SANDBOX_READ("get_expedition_status", GetExpeditionStatus);

/// Sets the club out at the chosen difficulty; only a leader or co-leader may, only at a level there is, and
/// only once a season.
void StartExpedition(World& world, const StartExpeditionRequest& request, StartExpeditionResponse& response) {
    RefuseUnless(world.Player().club_role() > MEMBER_ROLE, BadRequest, "not a leader");
    CallOutUnless(request.difficulty() < DIFFICULTY_COUNT, BadRequest, "no such difficulty");
    // Another officer may have set out while this one chose: the club's run and its floors stay as they are.
    RefuseUnless(Run(world) == nullptr, BadRequest, "the club has set out already");
    world.Record<ExpeditionStatus>(RUN) = NewRun(world, request.difficulty());
    world.Forget(SCORE);
    world.Number("expedition.run_season") = static_cast<int64_t>(Season(world).end_time());
    *response.mutable_status() = world.Record<ExpeditionStatus>(RUN);
}
SANDBOX_CHANGE("start_expedition", StartExpedition);

/// The rooms of every open floor, as its board has them.
void GetExpeditionProgress(World& world, const ExpeditionProgressRequest&,
                           ExpeditionProgressResponse& response) {
    const ExpeditionStatus* run = Run(world);
    if (!run) {
        return;
    }
    const uint32_t open = run->highest_unlocked_floor();
    const auto floors = static_cast<uint32_t>(run->floor_progress_size());
    for (uint32_t floor = 0; floor <= open && floor < floors; ++floor) {
        *response.add_floors() = ExpeditionFloorProgress(world, floor);
    }
}
SANDBOX_READ("get_expedition_progress", GetExpeditionProgress);

/// The club's explorers of the season, the player among them once they are in a club, by the points that
/// each has earned in the run.
void GetExpeditionLeaderboard(World& world, const GetExpeditionLeaderboardRequest&,
                              GetExpeditionLeaderboardResponse& response) {
    if (world.Player().club_id().empty()) {
        return;
    }
    auto& board = *response.mutable_leaderboard();
    for (const Explorer& explorer : EXPLORERS) {
        PlayerLeaderboardEntry& entry = *board.Add();
        entry.set_current_score(explorer.score);
        entry.mutable_player()->set_id(explorer.id);
        entry.mutable_player()->set_username(explorer.name);
        entry.mutable_player()->set_club_id(world.Player().club_id());
    }
    PlayerLeaderboardEntry& own = *board.Add();
    // A run of an earlier season counts nothing.
    own.set_current_score(Run(world) != nullptr ? static_cast<uint64_t>(world.Number(SCORE)) : 0);
    own.mutable_player()->set_id(world.Player().id());
    own.mutable_player()->set_username(world.Player().username());
    own.mutable_player()->set_avatar_id(world.Player().avatar_id());
    own.mutable_player()->set_club_id(world.Player().club_id());
    RankByScore(board);
    response.set_leaderboard_expiry_time(Season(world).end_time());
}
SANDBOX_READ("get_expedition_leaderboard", GetExpeditionLeaderboard);

/// A battle of a room of the club's run: the keepers of the floor at its level, or their boss.
void ClubExpeditionBattleStart(World& world, const ClubExpeditionBattleStartRequest& request,
                               ClubExpeditionBattleStartResponse& response) {
    RefuseUnless(world.Player().club_role() != INVALID_ROLE, NoClub);
    const ExpeditionStatus* run = Run(world);
    RefuseUnless(run != nullptr, BadRequest, "the club has not set out");
    RefuseUnless(request.floor_depth() <= run->highest_unlocked_floor(), BadRequest, "the floor is closed");
    CheckExpeditionBattle(world, request);
    for (const uint64_t unit : request.units()) {
        RefuseUnless(!Lists::Contains(run->unitstatus().consumed_units(), unit) ||
                         run->unitstatus().refresh_time() <= world.Now(),
                     BadRequest, "a unit rests");
    }
    // A battle costs the energy that its room shows.
    Take(world, response.mutable_inventory_delta(), world.Constants().ExpeditionEnergy(),
         ExpeditionBattleEnergy(request.is_boss()));
    const uint64_t level = BossLevel(request.floor_depth()) - 1;
    Lineup wave = request.is_boss() ? EnemyLineup(world, {BOSS, KEEPERS[0]}, level + 1)
                                    : EnemyLineup(world, {std::begin(KEEPERS), std::end(KEEPERS)}, level);
    if (request.is_boss()) {
        wave.Fighters.front().PersistentId = BOSS_PERSISTENT_ID;
        wave.Fighters.front().HealthPercent =
            std::max(ExpeditionWardenHealth(world, request.floor_depth()), MIN_BOSS_HEALTH);
        response.add_active_auras(BOSS_AURA_ACTIVE);
        response.add_inactive_auras(BOSS_AURA_BROKEN);
    }
    Lineup own = OwnLineup(world, request);
    RefuseUnlessSquadMeets(world, ExpeditionBattleRestriction(world, request), own);
    const BattlePlan plan{.Own = std::move(own), .Waves = {wave}, .Stages = {Scenery::Cavern}};
    response.set_bootstrap_bytes(MakeBootstrap(world, plan).SerializeAsString());
    response.set_player_id(OWN_PLAYER_ID);
    world.Keep<ClubExpeditionBattleStartRequest>(BATTLE) = request;
}
SANDBOX_CHANGE("club_expedition_battle_start", ClubExpeditionBattleStart);

/// A won battle clears its share of the floor and pays the club's points; the squad rests either way.
void ClubExpeditionBattleEnd(World& world, const ClubExpeditionBattleEndRequest& request,
                             ClubExpeditionBattleEndResponse& response) {
    // The player's other device may have ended the battle first, and the club's run may have ended since.
    RefuseUnless(world.HasRecord(BATTLE) && Run(world) != nullptr, BadRequest, "no battle under way");
    const ClubExpeditionBattleStartRequest started = world.Record<ClubExpeditionBattleStartRequest>(BATTLE);
    world.Forget(BATTLE);
    ExpeditionStatus& run = world.Record<ExpeditionStatus>(RUN);
    RestExpeditionUnits(world, *run.mutable_unitstatus(), started.units());
    const auto floor = static_cast<int>(started.floor_depth());
    response.set_room_completed(request.win() && !request.quit());
    if (started.is_boss()) {
        // The boss keeps what the battle left it, for the club's next battle; a battle given up tells
        // nothing.
        const float before = ExpeditionWardenHealth(world, started.floor_depth());
        float health = before;
        for (const UnitBattleResult& unit : request.units()) {
            if (unit.persistent_id() == BOSS_PERSISTENT_ID) {
                health = ReportedHealth(unit, before);
            }
        }
        if (request.win() && !request.quit()) {
            health = 0.0f;
        }
        SetExpeditionWardenHealth(world, started.floor_depth(), health,
                                  MakeUnit(world, BOSS, BossLevel(started.floor_depth())).health());
        response.set_new_health_percent(health);
    }
    if (!request.win() || request.quit() || floor >= run.floor_progress_size()) {
        return;
    }
    // The room that was won shows cleared on the floor's board.
    CompleteExpeditionBattleRoom(world, started.floor_depth(), started.room_x(), started.room_y());
    Grant(world, response.mutable_inventory_delta(), run.milestone_reward_table().milestone_point_item_id(),
          POINTS_PER_WIN);
    world.Number(SCORE) += POINTS_PER_WIN;
    Grant(world, response.mutable_inventory_delta(), world.GoldId(), GOLD_PER_WIN);
    // Beating the boss of the deepest open floor opens the next one.
    if (started.is_boss() && std::cmp_equal(floor, run.highest_unlocked_floor()) &&
        floor + 1 < run.floor_progress_size()) {
        run.set_highest_unlocked_floor(static_cast<uint32_t>(floor + 1));
        *response.mutable_new_status() = run;
    }
}
SANDBOX_CHANGE("club_expedition_battle_end", ClubExpeditionBattleEnd);

}  // namespace

void RestExpeditionUnits(World& world, ExpeditionUnitStatus& rest,
                         const google::protobuf::RepeatedField<uint64_t>& units) {
    if (rest.refresh_time() != 0 && rest.refresh_time() <= world.Now()) {
        rest.clear_consumed_units();
        rest.set_refresh_time(0);
    }
    for (const uint64_t unit : units) {
        if (!Lists::Contains(rest.consumed_units(), unit)) {
            rest.add_consumed_units(unit);
        }
    }
    // The units rest for one period, which the first of them starts: the status tells a single refresh for
    // all, and a unit sent later in the period comes back with the first.
    if (rest.refresh_time() == 0) {
        rest.set_refresh_time(world.Now() + EXPEDITION_UNIT_REST_S);
    }
}

ExpeditionStatus* ExpeditionRun(World& world) {
    return Run(world) != nullptr ? &world.Record<ExpeditionStatus>(RUN) : nullptr;
}

SANDBOX_FEATURE(Expeditions, "get_expedition_status", "start_expedition", "get_expedition_progress",
                "get_expedition_leaderboard", "club_expedition_battle_start");

}  // namespace Taviolo::Sandbox
