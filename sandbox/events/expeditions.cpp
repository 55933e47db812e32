// The club expedition of the current season: its difficulties, the club's run once a leader has set out, the
// floors' progress and the club's leaderboard.

#include "sandbox/core/handlers.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"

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

/// Club mates who have been down already, with their scores.
struct Explorer {
    const char* id;
    const char* name;
    uint64_t score;
};
constexpr Explorer EXPLORERS[] = {
    {"explorer-wren", "Wren of the Reeds", 18400}, {"explorer-tobin", "Tobin Lowlamp", 12950},
    {"explorer-isla", "Isla Marrow", 9100},        {"explorer-fen", "Fen Quickwater", 4725},
    {"explorer-oda", "Oda Brightmoss", 1980},
};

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

/// The club's run of this season, once a leader has set out; the run of an earlier season is forgotten.
const ExpeditionStatus* Run(World& world) {
    if (!world.HasRecord(RUN)) {
        return nullptr;
    }
    if (world.Number("expedition.run_season") != static_cast<int64_t>(Season(world).end_time())) {
        world.Forget(RUN);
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

void GetExpeditionDefinition(World& world, const ExpeditionDefinitionRequest&,
                             ExpeditionDefinitionResponse& response) {
    *response.mutable_definition() = Season(world);
    if (const ExpeditionStatus* run = Run(world)) {
        *response.mutable_status() = *run;
    }
}
SANDBOX_RPC("get_expedition_definition", GetExpeditionDefinition);

/// No status while nobody has set out.
void GetExpeditionStatus(World& world, const ExpeditionStatusRequest&, ExpeditionStatusResponse& response) {
    if (const ExpeditionStatus* run = Run(world)) {
        *response.mutable_status() = *run;
    }
}
SANDBOX_RPC("get_expedition_status", GetExpeditionStatus);

/// Sets the club out at the chosen difficulty; only a leader or co-leader may, and only at a level there is.
void StartExpedition(World& world, const StartExpeditionRequest& request, StartExpeditionResponse& response) {
    RefuseUnless(world.Player().club_role() > MEMBER_ROLE, BadRequest, "not a leader");
    RefuseUnless(request.difficulty() < DIFFICULTY_COUNT, BadRequest, "no such difficulty");
    world.Record<ExpeditionStatus>(RUN) = NewRun(world, request.difficulty());
    world.Number("expedition.run_season") = static_cast<int64_t>(Season(world).end_time());
    *response.mutable_status() = world.Record<ExpeditionStatus>(RUN);
}
SANDBOX_RPC("start_expedition", StartExpedition);

/// The rooms of every open floor: a battle or two, a deploy room, a chest and the boss, as far as the club
/// has cleared them.
void GetExpeditionProgress(World& world, const ExpeditionProgressRequest&,
                           ExpeditionProgressResponse& response) {
    const ExpeditionStatus* run = Run(world);
    if (!run) {
        return;
    }
    constexpr ExpRoomTypes ROOMS[] = {Battle, Battle, Deploy, Chest, Boss};
    for (uint32_t floor = 0; floor <= run->highest_unlocked_floor() && floor < run->floor_progress_size();
         ++floor) {
        ExpFloorProgress& progress = *response.add_floors();
        progress.set_floor(static_cast<int32_t>(floor));
        const auto cleared =
            static_cast<size_t>(run->floor_progress(static_cast<int>(floor)) * std::size(ROOMS));
        for (size_t room = 0; room < std::size(ROOMS); ++room) {
            ExpRoomProgress& added = *progress.add_rooms();
            added.set_room_type(ROOMS[room]);
            added.set_visibility(room < cleared ? Completed : Unlocked);
        }
    }
}
SANDBOX_RPC("get_expedition_progress", GetExpeditionProgress);

/// The club's explorers of the season, the player among them once they are in a club.
void GetExpeditionLeaderboard(World& world, const GetExpeditionLeaderboardRequest&,
                              GetExpeditionLeaderboardResponse& response) {
    if (world.Player().club_id().empty()) {
        return;
    }
    int32_t rank = 0;
    for (const Explorer& explorer : EXPLORERS) {
        PlayerLeaderboardEntry& entry = *response.add_leaderboard();
        entry.set_rank(++rank);
        entry.set_current_score(explorer.score);
        entry.mutable_player()->set_id(explorer.id);
        entry.mutable_player()->set_username(explorer.name);
        entry.mutable_player()->set_club_id(world.Player().club_id());
    }
    response.set_leaderboard_expiry_time(Season(world).end_time());
}
SANDBOX_RPC("get_expedition_leaderboard", GetExpeditionLeaderboard);

}  // namespace
}  // namespace Taviolo::Sandbox
