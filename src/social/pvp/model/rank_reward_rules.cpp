/*
 * Stateless rules for reward rows: picking a band's payout, choosing its title, counting rewards
 * without a slot and finding the next payout time.
 */
#include "social/pvp/model/rank_reward_rules.h"

#include <algorithm>

#include "framework/time/chronos.h"

namespace Taviolo::RankRewardRules {

const ItemCounts* KothBandRewards(
    const google::protobuf::RepeatedPtrField<Serverproto::KothRankRewardPreview>& previews,
    uint64_t bandMin) {
    const ItemCounts* rewards = nullptr;
    for (const Serverproto::KothRankRewardPreview& preview : previews) {
        if (preview.koth_min_rank() != bandMin) {
            continue;
        }
        // The first match is taken even when empty, so null means that no preview matched; payouts
        // A, empty, B for one band give B.
        if (rewards == nullptr || !preview.daily_payout().empty()) {
            rewards = &preview.daily_payout();
        }
    }
    return rewards;
}

BandTitle KothBandTitle(uint64_t minRank, uint64_t maxRank, bool isLastRow, bool capAtMaxRank) {
    if (!capAtMaxRank && isLastRow) {
        return BandTitle::Bottom;
    }
    return minRank == maxRank ? BandTitle::Single : BandTitle::Range;
}

int HiddenRewardCount(int rewardCount, int slotCount) {
    // A negative slot count is taken as 0. With 3 slots, 5 rewards hide 2 and 2 rewards hide 0.
    return std::max(0, rewardCount - std::max(0, slotCount));
}

std::optional<DateTime> PvpPayoutTime(bool weekly,
                                      const Serverproto::PvpRankRewardPreviewResponse& response) {
    // Without a season end the weekly payout is withheld too, even if the reply carries one.
    if (response.season_end_time() == 0) {
        return std::nullopt;
    }
    const uint64_t payout = weekly ? response.next_payout_time() : response.season_end_time();
    return Chronos::FromServerTimestampS(payout);
}

}  // namespace Taviolo::RankRewardRules
