#pragma once

#include <cstdint>
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// Today's login reward was claimed. Its bonus opens at the given server second.
struct DDailyLoginClaimedAction {
    uint64_t TodayBonusEligibilityTime = 0;
};

struct DDailyLoginExpiredDayBoughtAction {};

struct DDailyLoginBonusClaimedAction {};

/// Carries the track as the server now holds it.
struct DDailyRewardClaimedAction {
    Message<Serverproto::DailyReward> DailyReward{};
};

/// A reward track was bought in the store.
struct DDailyRewardPurchasedAction {
    uint64_t RewardId = 0;
};

/// A tab of the daily login popup was tapped.
struct DDailyLoginAndRewardTabAction {
    uint64_t DailyLoginOrRewardId = 0;
};

struct DDailyRewardClaimedProcessedAction {
    Message<Serverproto::DailyReward> DailyReward{};
};

struct DDailyLoginClosedAction {};

/// A reward of a login streak was claimed and marked so in the player's record.
struct DStreakRewardClaimedProcessedAction {};

/// The page of a track has closed.
struct DDailyRewardClosedAction {
    uint64_t RewardId = 0;
};

}  // namespace Taviolo
