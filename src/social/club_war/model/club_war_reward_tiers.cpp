/*
 * Turns the server's flat reward list into one row per band of club power, each with the rewards
 * of three places, and finds the row that a club's total power falls into.
 */
#include "social/club_war/model/club_war_reward_tiers.h"

#include "engine/core/saturating.h"

namespace Taviolo::ClubWarRewardTierRules {
namespace {

RewardTierInfo::Rewards RewardsOfRank(const Serverproto::ClubWarTierRewards& entry, uint32_t rank) {
    return entry.rank() == rank ? ShareAll(entry.reward_ranges()) : RewardTierInfo::Rewards{};
}

}  // namespace

std::vector<RewardTierInfo> PrepareRewardTierListItem(
    const google::protobuf::RepeatedPtrField<Serverproto::ClubWarTierRewards>& tierRewards) {
    std::vector<RewardTierInfo> tiers;
    const int count = tierRewards.size() / NUMBER_OF_RANKS;
    uint32_t low = 0;
    for (int i = 0; i < count; ++i) {
        const Serverproto::ClubWarTierRewards& first = tierRewards.Get(i);
        // A band starts one above the bound before it, so bounds 100 and 250 give 0 to 100 and 101
        // to 250. The saturating add keeps a maximal bound from wrapping round to 0.
        if (i > 0) {
            low = Saturating::Add<uint32_t>(tierRewards.Get(i - 1).tier_powerscore(), 1);
        }
        // With nine entries count is 3, and row 1 reads entries 1, 4 and 7.
        tiers.emplace_back(RewardsOfRank(first, 1), RewardsOfRank(tierRewards.Get(count + i), 2),
                           RewardsOfRank(tierRewards.Get(2 * count + i), 3), low, first.tier_powerscore(),
                           i == count - 1, first.tier_name_key());
    }
    return tiers;
}

int GetCurrentRewardTier(const std::vector<RewardTierInfo>& tiers, uint64_t totalClubPower) {
    for (int i = 0; i < std::ssize(tiers); ++i) {
        const RewardTierInfo& tier = tiers[i];
        if ((tier.PowerScoreLow <= totalClubPower && totalClubPower <= tier.PowerScoreHigh) ||
            (tier.IsHighestTier && totalClubPower > tier.PowerScoreHigh)) {
            return i;
        }
    }
    return 0;
}

}  // namespace Taviolo::ClubWarRewardTierRules
