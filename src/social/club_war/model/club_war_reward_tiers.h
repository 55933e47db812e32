#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// One row of the war's reward preview: a band of club power and the chest of each final place.
struct RewardTierInfo {
    using Rewards = std::vector<Message<Serverproto::ItemCountRange>>;

    RewardTierInfo(Rewards firstRankRewards, Rewards secondRankRewards, Rewards thirdRankRewards,
                   uint32_t powerScoreLow, uint32_t powerScoreHigh, bool isHighestTier,
                   std::string tierNameLocKey)
        : FirstRankRewards(std::move(firstRankRewards)),
          SecondRankRewards(std::move(secondRankRewards)),
          ThirdRankRewards(std::move(thirdRankRewards)),
          PowerScoreLow(powerScoreLow),
          PowerScoreHigh(powerScoreHigh),
          IsHighestTier(isHighestTier),
          TierNameLocKey(std::move(tierNameLocKey)) {}

    Rewards FirstRankRewards;
    Rewards SecondRankRewards;
    Rewards ThirdRankRewards;
    /// Both bounds belong to the tier.
    uint32_t PowerScoreLow;
    uint32_t PowerScoreHigh;
    /// The highest tier is open above: every greater power falls into it.
    bool IsHighestTier;
    std::string TierNameLocKey;
};

namespace ClubWarRewardTierRules {

/// The places that earn chests.
constexpr int NUMBER_OF_RANKS = 3;

/// The tiers, lowest first, from the server's list: three equal blocks, for the first, second and third
/// place, each by rising power. The bounds and names come from the first block. Entries beyond the last whole
/// row are ignored, and an entry of the wrong place gives that place no rewards.
std::vector<RewardTierInfo> PrepareRewardTierListItem(
    const google::protobuf::RepeatedPtrField<Serverproto::ClubWarTierRewards>& tierRewards);

/// The row of the club's tier in `tiers` as shown, highest first; 0 when none matches.
int GetCurrentRewardTier(const std::vector<RewardTierInfo>& tiers, uint64_t totalClubPower);

}  // namespace ClubWarRewardTierRules

}  // namespace Taviolo
