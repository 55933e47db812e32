// The player leaderboards of the arena and the hill: a field of sample rivals around the player, who stands
// at the place their score earns on the arena's boards, and at the place they hold on the hill.

#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

/// The global board's best score, and how far each place below it falls.
constexpr uint64_t GLOBAL_TOP_SCORE = 3400;
constexpr uint64_t GLOBAL_SCORE_STEP = 130;
/// The local board's rivals stand this far above and below the player, in steps.
constexpr uint64_t LOCAL_SCORE_STEP = 40;
constexpr size_t LOCAL_RIVALS = 12;
constexpr uint64_t HILL_TOP_SCORE = 900;
constexpr uint64_t HILL_SCORE_STEP = 35;

struct Row {
    PlayerProfileSimple Player;
    uint64_t Score = 0;
};

void AddRivals(World& world, std::vector<Row>& rows, size_t count, uint64_t top, uint64_t step) {
    for (size_t index = 0; index < count; ++index) {
        const uint64_t fall = step * index;
        rows.push_back({Rival(world, index), fall < top ? top - fall : 0});
    }
}

/// Every place of the hill down to the player's, each held by the rival whom the lobby offers there. A
/// player who has not climbed yet stands below them all.
void AddHill(World& world, std::vector<Row>& rows) {
    const uint64_t held = world.Player().koth_rank();
    const uint64_t places = std::max<uint64_t>(RIVAL_COUNT, held);
    for (uint64_t place = 1; place <= places; ++place) {
        const uint64_t fall = HILL_SCORE_STEP * (place - 1);
        const uint64_t score = fall < HILL_TOP_SCORE ? HILL_TOP_SCORE - fall : 0;
        rows.push_back({place == held ? SelfProfile(world) : Rival(world, HillRival(place)), score});
    }
    if (held == 0) {
        rows.push_back({SelfProfile(world), 0});
    }
}

void Leaderboard(World& world, const PlayerLeaderboardRequest& request, PlayerLeaderboardResponse& response) {
    std::vector<Row> rows;
    const uint64_t score = world.Player().pvp_score().current_season_score();
    switch (request.type()) {
        case PLAYER_LEADERBOARD_TYPE_PVP_GLOBAL:
            AddRivals(world, rows, RIVAL_COUNT, GLOBAL_TOP_SCORE, GLOBAL_SCORE_STEP);
            break;
        case PLAYER_LEADERBOARD_TYPE_PVP_LOCAL:
            AddRivals(world, rows, LOCAL_RIVALS, score + LOCAL_SCORE_STEP * LOCAL_RIVALS / 2,
                      LOCAL_SCORE_STEP);
            break;
        case PLAYER_LEADERBOARD_TYPE_KOTH:
            AddHill(world, rows);
            break;
        default:
            CallOut(BadRequest, "no such leaderboard");
    }
    if (request.type() != PLAYER_LEADERBOARD_TYPE_KOTH) {
        rows.push_back({SelfProfile(world), score});
    }
    std::ranges::stable_sort(rows,
                             [](const Row& left, const Row& right) { return left.Score > right.Score; });
    response.set_type(request.type());
    int32_t rank = 0;
    for (const Row& row : rows) {
        PlayerLeaderboardEntry& entry = *response.add_entries();
        *entry.mutable_player() = row.Player;
        entry.set_current_score(row.Score);
        entry.set_rank(++rank);
        entry.set_rank_delta(static_cast<int32_t>(rank % 5) - 2);
    }
}

}  // namespace

SANDBOX_READ("leaderboard", Leaderboard);

}  // namespace Taviolo::Sandbox
