// The seasons of the ranked arena: one is always running, begun three days ago and ending in eleven.

#include "sandbox/core/handlers.h"
#include "sandbox/social/king_of_the_hill.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t DAY_S = 86400;
constexpr uint64_t SEASON_BEGAN_DAYS_AGO = 3;
constexpr uint64_t SEASON_ENDS_IN_DAYS = 11;
constexpr uint64_t PAYOUT_EVERY_DAYS = 7;
/// What the lowest league pays; each league above pays that much more again.
constexpr uint64_t WEEKLY_GOLD = 500;
constexpr uint64_t WEEKLY_ARENA_COINS = 20;
constexpr uint64_t SEASON_GEMS = 50;
constexpr uint64_t SEASON_ARENA_COINS = 100;
constexpr uint64_t ARENA_COINS_ID = 7;

void AddPayout(google::protobuf::RepeatedPtrField<ItemCount>& payout, uint64_t itemId, uint64_t count) {
    ItemCount& item = *payout.Add();
    item.set_item_id(itemId);
    item.set_count(count);
    item.set_guaranteed(true);
}

void PreviewRankRewards(World& world, const PvpRankRewardPreviewRequest&,
                        PvpRankRewardPreviewResponse& response) {
    const uint64_t now = world.Now();
    response.set_season_start_time(now - SEASON_BEGAN_DAYS_AGO * DAY_S);
    response.set_season_end_time(now + SEASON_ENDS_IN_DAYS * DAY_S);
    response.set_next_payout_time(now + (PAYOUT_EVERY_DAYS - SEASON_BEGAN_DAYS_AGO) * DAY_S);
    uint64_t league = 0;
    for (const Gamedata::PvpRank* rank : List(world.Data().PvpRank())) {
        ++league;
        PvpRankRewardPreview& preview = *response.add_rank_reward_previews();
        preview.set_pvp_rank_id(rank->Id());
        AddPayout(*preview.mutable_weekly_payout(), world.GoldId(), WEEKLY_GOLD * league);
        AddPayout(*preview.mutable_weekly_payout(), ARENA_COINS_ID, WEEKLY_ARENA_COINS * league);
        AddPayout(*preview.mutable_season_payout(), world.GemsId(), SEASON_GEMS * league);
        AddPayout(*preview.mutable_season_payout(), ARENA_COINS_ID, SEASON_ARENA_COINS * league);
        if (league > 2) {
            AddPayout(*preview.mutable_season_payout(), world.GoldId(), WEEKLY_GOLD * league * 4);
        }
    }
}

/// The hill's bands pay more the nearer the top; the lowest band pays gold alone.
void PreviewKothRankRewards(World& world, const KothRankRewardPreviewRequest&,
                            KothRankRewardPreviewResponse& response) {
    const auto bands = List(world.Data().KothRank());
    for (size_t index = 0; index < bands.size(); ++index) {
        KothRankRewardPreview& preview = *response.add_rank_reward_previews();
        preview.set_koth_min_rank(bands[index]->KothRankMin());
        preview.set_koth_max_rank(bands[index]->KothRankMax());
        *preview.mutable_daily_payout() = KothDailyPayout(world, index);
    }
}

}  // namespace

SANDBOX_READ("pvp_rank_reward_preview", PreviewRankRewards);
SANDBOX_READ("koth_rank_reward_preview", PreviewKothRankRewards);

}  // namespace Taviolo::Sandbox
