// The club expedition of the current season, as the links into it ask for it.

#include "sandbox/core/handlers.h"
#include "sandbox/core/refusal.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t SEASON_ID = 3;
constexpr uint64_t SEASON_LENGTH_S = 14 * 24 * 3600;
constexpr uint64_t FLOOR_COUNT = 3;
constexpr uint64_t FLOOR_INTERVAL_S = 2 * 24 * 3600;
constexpr uint32_t DIFFICULTY_COUNT = 3;

/// Nobody has set out yet: every floor is untouched.
void FillStatus(ExpeditionStatus& status) {
    for (uint64_t floor = 0; floor < FLOOR_COUNT; ++floor) {
        status.add_floor_progress(0.0f);
        status.add_floor_ids(SEASON_ID * 100 + floor + 1);
    }
}

/// From the gentlest run down; the last one says nothing of whom it suits.
void AddDifficulties(ExpeditionDefinition& definition) {
    struct Level {
        uint32_t floors;
        const char* name;
        const char* recommended;
        const char* description;
    };
    constexpr Level levels[] = {
        {3, "EXPEDITION_DIFFICULTY_WADERS_NAME", "EXPEDITION_DIFFICULTY_WADERS_RECOMMENDED",
         "EXPEDITION_DIFFICULTY_WADERS_DESCRIPTION"},
        {5, "EXPEDITION_DIFFICULTY_DIVERS_NAME", "EXPEDITION_DIFFICULTY_DIVERS_RECOMMENDED",
         "EXPEDITION_DIFFICULTY_DIVERS_DESCRIPTION"},
        {7, "EXPEDITION_DIFFICULTY_ABYSS_NAME", "", "EXPEDITION_DIFFICULTY_ABYSS_DESCRIPTION"},
    };
    for (const Level& level : levels) {
        ExpeditionDifficultyLevel& added = *definition.add_difficulty_levels();
        added.set_num_floors(level.floors);
        added.set_name_key(level.name);
        added.set_recommended_key(level.recommended);
        added.set_description_key(level.description);
    }
}

/// The season began on the first day of the player's current fortnight.
void GetExpeditionDefinition(World& world, const ExpeditionDefinitionRequest&,
                             ExpeditionDefinitionResponse& response) {
    const uint64_t start = world.DayStart() - (world.DayStart() / (24 * 3600) % 14) * 24 * 3600;
    ExpeditionDefinition& definition = *response.mutable_definition();
    definition.set_name("The Sunken Orchard");
    definition.set_subtitle("Season 3");
    definition.set_description("Roots and ruins under the lake, floor by floor.");
    definition.set_start_time(start);
    definition.set_end_time(start + SEASON_LENGTH_S);
    definition.set_season_id(SEASON_ID);
    for (uint64_t floor = 0; floor < FLOOR_COUNT; ++floor) {
        definition.add_floor_unlock_times(start + floor * FLOOR_INTERVAL_S);
    }
    AddDifficulties(definition);
    FillStatus(*response.mutable_status());
}
SANDBOX_RPC("get_expedition_definition", GetExpeditionDefinition);

void GetExpeditionStatus(World&, const ExpeditionStatusRequest&, ExpeditionStatusResponse& response) {
    FillStatus(*response.mutable_status());
}
SANDBOX_RPC("get_expedition_status", GetExpeditionStatus);

/// Sets the club out at the chosen difficulty; only a leader or co-leader may, and only at a level there is.
void StartExpedition(World& world, const StartExpeditionRequest& request, StartExpeditionResponse& response) {
    RefuseUnless(world.Player().club_role() > MEMBER_ROLE, BadRequest, "not a leader");
    RefuseUnless(request.difficulty() < DIFFICULTY_COUNT, BadRequest, "no such difficulty");
    ExpeditionStatus& status = *response.mutable_status();
    FillStatus(status);
    status.set_difficulty(request.difficulty());
    status.set_started(true);
}
SANDBOX_RPC("start_expedition", StartExpedition);

}  // namespace
}  // namespace Taviolo::Sandbox
