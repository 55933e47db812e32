#pragma once

#include <cstdint>

#include "proto/serverproto.h"

namespace Gamedata {
struct DailyReward;
struct DailyRewardTier;
}  // namespace Gamedata

namespace Taviolo {

/// The state of a reward of a track's tier.
enum class DailyRewardState { Unclaimed = 0, Claimed = 1, CanClaim = 2 };

/// The rules of a daily reward track's current tier, which both of its views show.
struct DailyRewardTierRules {
    /// Null when the record's tier is not in game data.
    static const Gamedata::DailyRewardTier* Tier(const Gamedata::DailyReward& info, uint64_t tierIndex);
    /// Today's reward is claimed, and the next one waits for the reset.
    static bool IsLocked(const Serverproto::DailyReward& dailyReward);
    static DailyRewardState StateOf(const Serverproto::DailyReward& dailyReward, int rewardIndex);
    /// The rewards of the tiers before this one, by which the days go on counting across tiers.
    static int PreviousRewardsLength(const Gamedata::DailyReward& info, uint64_t tierIndex);
};

}  // namespace Taviolo
