// The club expedition of the current season, as the links into it ask for it.

#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t SEASON_ID = 3;
constexpr uint64_t SEASON_LENGTH_S = 14 * 24 * 3600;
constexpr uint64_t FLOOR_COUNT = 3;
constexpr uint64_t FLOOR_INTERVAL_S = 2 * 24 * 3600;

/// Nobody has set out yet: every floor is untouched.
void FillStatus(ExpeditionStatus& status) {
    for (uint64_t floor = 0; floor < FLOOR_COUNT; ++floor) {
        status.add_floor_progress(0.0f);
        status.add_floor_ids(SEASON_ID * 100 + floor + 1);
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
    FillStatus(*response.mutable_status());
}
SANDBOX_RPC("get_expedition_definition", GetExpeditionDefinition);

void GetExpeditionStatus(World&, const ExpeditionStatusRequest&, ExpeditionStatusResponse& response) {
    FillStatus(*response.mutable_status());
}
SANDBOX_RPC("get_expedition_status", GetExpeditionStatus);

}  // namespace
}  // namespace Taviolo::Sandbox
