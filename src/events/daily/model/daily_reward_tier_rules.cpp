/*
 * Derives the state of a track's rewards from the player's record, and finds tiers and counts
 * rewards in game data.
 */
#include "events/daily/model/daily_reward_tier_rules.h"

#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

const Gamedata::DailyRewardTier* DailyRewardTierRules::Tier(const Gamedata::DailyReward& info,
                                                            uint64_t tierIndex) {
    const auto tiers = List(info.Tiers());
    return tierIndex < static_cast<uint64_t>(tiers.size()) ? tiers[static_cast<int>(tierIndex)] : nullptr;
}

bool DailyRewardTierRules::IsLocked(const Serverproto::DailyReward& dailyReward) {
    // At the very moment of the reset the reward is already open, since the comparison is strict.
    return Chronos::FromServerTimestampS(dailyReward.reset_time()) > Chronos::SyncedRealTimeUtc();
}

// With a reward index of 2, rewards 0 and 1 are claimed, 2 can be claimed once the reset has
// passed, and 3 is unclaimed.
DailyRewardState DailyRewardTierRules::StateOf(const Serverproto::DailyReward& dailyReward, int rewardIndex) {
    const auto index = static_cast<uint64_t>(rewardIndex);
    if (index < dailyReward.reward_index() || dailyReward.completed()) {
        return DailyRewardState::Claimed;
    }
    if (index == dailyReward.reward_index() && !IsLocked(dailyReward)) {
        return DailyRewardState::CanClaim;
    }
    return DailyRewardState::Unclaimed;
}

int DailyRewardTierRules::PreviousRewardsLength(const Gamedata::DailyReward& info, uint64_t tierIndex) {
    const auto tiers = List(info.Tiers());
    int length = 0;
    // Tiers of 7 and 5 rewards before tier 2 give 12; a tier index past the end adds up every
    // tier.
    for (int tier = 0; tier < tiers.size() && static_cast<uint64_t>(tier) < tierIndex; ++tier) {
        length += List(tiers[tier]->Rewards()).size();
    }
    return length;
}

}  // namespace Taviolo
