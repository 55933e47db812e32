// The seasons of the ranked arena: one is always running, begun three days ago and ending in eleven.

#include "sandbox/core/handlers.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t DAY_S = 86400;
constexpr uint64_t SEASON_BEGAN_DAYS_AGO = 3;
constexpr uint64_t SEASON_ENDS_IN_DAYS = 11;
constexpr uint64_t PAYOUT_EVERY_DAYS = 7;

void PreviewRankRewards(World& world, const PvpRankRewardPreviewRequest&,
                        PvpRankRewardPreviewResponse& response) {
    const uint64_t now = world.Now();
    response.set_season_start_time(now - SEASON_BEGAN_DAYS_AGO * DAY_S);
    response.set_season_end_time(now + SEASON_ENDS_IN_DAYS * DAY_S);
    response.set_next_payout_time(now + (PAYOUT_EVERY_DAYS - SEASON_BEGAN_DAYS_AGO) * DAY_S);
    for (const Gamedata::PvpRank* rank : List(world.Data().PvpRank())) {
        response.add_rank_reward_previews()->set_pvp_rank_id(rank->Id());
    }
}

}  // namespace

SANDBOX_RPC("pvp_rank_reward_preview", PreviewRankRewards);

}  // namespace Taviolo::Sandbox
