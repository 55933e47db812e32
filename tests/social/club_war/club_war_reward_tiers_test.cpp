/*
 * Checks two free functions: one turns the server's flat list of rewards into a row per power
 * tier, the other finds the row for a club's power. The list comes in three equal blocks, one per
 * place, with the tiers in the same order in each, so of n tiers the one at index t takes the
 * entries t, n + t and 2n + t. NineEntries builds such a list, and the tests vary its length, its
 * ranks and the order of the finished rows.
 */
#include "social/club_war/model/club_war_reward_tiers.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace Taviolo {
namespace {

using ClubWarRewardTierRules::GetCurrentRewardTier;
using ClubWarRewardTierRules::PrepareRewardTierListItem;

/// Three tiers, with an item per place that tells the tier and the place: item 12 is tier 1's second place.
Message<Serverproto::ClubWarTierRewardsResponse> NineEntries(const std::string& extra = "") {
    std::string text;
    // Rank is the outer loop because the blocks go by place: entries 0 to 2 hold the first places,
    // 3 to 5 the second and 6 to 8 the third.
    for (int rank = 1; rank <= 3; ++rank) {
        int tier = 0;
        for (const char* score : {"1000", "5000", "20000"}) {
            text += "club_war_rank_rewards { tier_powerscore: " + std::string(score) +
                    " rank: " + std::to_string(rank) + " tier_name_key: 'TIER_" + std::to_string(tier) +
                    "_PLACE_" + std::to_string(rank) +
                    "' reward_ranges { item_id: " + std::to_string(tier * 10 + rank) +
                    " count_min: 1 count_max: 2 } } ";
            ++tier;
        }
    }
    const auto response = NewMessage<Serverproto::ClubWarTierRewardsResponse>();
    // The extra text comes last, so it lengthens the list without shifting the nine entries.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text + extra, response.Get()));
    return response;
}

// Gives 0 unless there is exactly one reward, so an empty or doubled chest fails against the
// expected id.
uint64_t OnlyItem(const RewardTierInfo::Rewards& rewards) {
    return rewards.size() == 1 ? rewards[0]->item_id() : 0;
}

TEST(ClubWarRewardTiers, TheFirstPlaceBlockGivesTheBoundsAndEachBlockItsPlace) {
    for (const std::string& extra :
         {std::string(), std::string("club_war_rank_rewards { tier_powerscore: 99 rank: 1 }"),
          std::string("club_war_rank_rewards { rank: 1 } club_war_rank_rewards { rank: 2 }")}) {
        SCOPED_TRACE(extra);
        // Ten or eleven entries still give three tiers, as 10 / 3 and 11 / 3 both round down to 3,
        // and the spare ones leave bounds and chests alone.
        const std::vector<RewardTierInfo> tiers =
            PrepareRewardTierListItem(NineEntries(extra)->club_war_rank_rewards());
        ASSERT_EQ(tiers.size(), 3u);
        // Each lower bound is the previous upper bound plus one: 1000 leads to 1001 and 5000 to
        // 5001. The first tier begins at 0.
        const struct {
            uint32_t Low, High;
            bool Highest;
        } expected[] = {{0, 1000, false}, {1001, 5000, false}, {5001, 20000, true}};
        for (int tier = 0; tier < 3; ++tier) {
            SCOPED_TRACE(tier);
            EXPECT_EQ(tiers[tier].PowerScoreLow, expected[tier].Low);
            EXPECT_EQ(tiers[tier].PowerScoreHigh, expected[tier].High);
            EXPECT_EQ(tiers[tier].IsHighestTier, expected[tier].Highest);
            EXPECT_EQ(tiers[tier].TierNameLocKey, "TIER_" + std::to_string(tier) + "_PLACE_1");
            EXPECT_EQ(OnlyItem(tiers[tier].FirstRankRewards), tier * 10u + 1);
            EXPECT_EQ(OnlyItem(tiers[tier].SecondRankRewards), tier * 10u + 2);
            EXPECT_EQ(OnlyItem(tiers[tier].ThirdRankRewards), tier * 10u + 3);
        }
    }
}

TEST(ClubWarRewardTiers, AnEntryOfTheWrongPlaceLeavesThatChestEmpty) {
    const auto response = NineEntries();
    response->mutable_club_war_rank_rewards(4)->set_rank(3);  // the middle tier's second place
    response->mutable_club_war_rank_rewards(0)->set_rank(2);  // the lowest tier's first place
    const std::vector<RewardTierInfo> tiers = PrepareRewardTierListItem(response->club_war_rank_rewards());
    ASSERT_EQ(tiers.size(), 3u);
    // The wrong rank empties the chest alone; the entry's power score still gives the tier its
    // upper bound of 1000.
    EXPECT_TRUE(tiers[0].FirstRankRewards.empty());
    EXPECT_EQ(tiers[0].PowerScoreHigh, 1000u);
    EXPECT_TRUE(tiers[1].SecondRankRewards.empty());
    EXPECT_EQ(OnlyItem(tiers[1].FirstRankRewards), 11u);
    EXPECT_EQ(OnlyItem(tiers[1].ThirdRankRewards), 13u);
}

TEST(ClubWarRewardTiers, FewerThanThreeEntriesGiveNoTier) {
    auto response = NineEntries();
    // Two entries shared among three places leave no complete tier: 2 / 3 rounds down to 0.
    while (response->club_war_rank_rewards_size() > 2) {
        response->mutable_club_war_rank_rewards()->RemoveLast();
    }
    EXPECT_TRUE(PrepareRewardTierListItem(response->club_war_rank_rewards()).empty());
    response->clear_club_war_rank_rewards();
    EXPECT_TRUE(PrepareRewardTierListItem(response->club_war_rank_rewards()).empty());

    // Three entries make one tier, which is the highest and open above.
    const auto one = NewMessage<Serverproto::ClubWarTierRewardsResponse>();
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        "club_war_rank_rewards [{tier_powerscore: 300 rank: 1}, {rank: 2}, {rank: 3}]", one.Get()));
    const std::vector<RewardTierInfo> tiers = PrepareRewardTierListItem(one->club_war_rank_rewards());
    ASSERT_EQ(tiers.size(), 1u);
    EXPECT_TRUE(tiers[0].IsHighestTier);
    EXPECT_EQ(GetCurrentRewardTier(tiers, 0), 0);
    EXPECT_EQ(GetCurrentRewardTier(tiers, 99999), 0);
}

TEST(ClubWarRewardTiers, TheClubsPowerPicksItsRowHighestFirst) {
    std::vector<RewardTierInfo> tiers = PrepareRewardTierListItem(NineEntries()->club_war_rank_rewards());
    // The lookup is given the rows from highest to lowest, while the builder returns the lowest
    // first. After this, row 0 starts at 5001, row 1 at 1001 and row 2 at 0.
    std::ranges::reverse(tiers);
    const struct {
        uint64_t Power;
        int Row;
    } cases[] = {{0, 2},    {1000, 2},  {1001, 1},  {3000, 1},      {5000, 1},
                 {5001, 0}, {20000, 0}, {25000, 0}, {UINT64_MAX, 0}};
    for (const auto& each : cases) {
        EXPECT_EQ(GetCurrentRewardTier(tiers, each.Power), each.Row) << each.Power;
    }
    // An empty list answers 0 as well, so the result is a usable index only when there are rows.
    EXPECT_EQ(GetCurrentRewardTier({}, 3000), 0);
}

}  // namespace
}  // namespace Taviolo
