/*
 * Pins down the rules behind a rank reward display: whose payout a band gets, how its title reads,
 * how many rewards do not fit and which time is counted down to. The band reward cases go through
 * ParsePreviews and FirstItem, which reduce a text of previews to one number that a table row can
 * state. The other rules take plain values or a response built in the test.
 */
#include "social/pvp/model/rank_reward_rules.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include "framework/time/chronos.h"

namespace Taviolo {
namespace {

using Previews = google::protobuf::RepeatedPtrField<Serverproto::KothRankRewardPreview>;

// Returns by value, so the previews are copied out before the local response is destroyed.
Previews ParsePreviews(const std::string& text) {
    Serverproto::KothRankRewardPreviewResponse response;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &response));
    return response.rank_reward_previews();
}

/// The first payout's item, or 0 for none; -1 without a match.
int64_t FirstItem(const Previews& previews, uint64_t bandMin) {
    // The result is a pointer, with null for no match, and is read while the caller's previews are
    // still alive.
    const auto* rewards = RankRewardRules::KothBandRewards(previews, bandMin);
    if (rewards == nullptr) {
        return -1;
    }
    return rewards->empty() ? 0 : static_cast<int64_t>(rewards->Get(0).item_id());
}

// In the last row band 4 meets an empty preview, then item 7, then another empty one: 7 replaces
// the empty match and the trailing one leaves it, giving 7. A lone empty match still yields a
// list, so it reads 0 and not -1.
TEST(KothBandRewards, TheLastMatchWithAPayoutWinsAndAnEmptyOneNeverReplacesIt) {
    const struct {
        const char* previews;
        uint64_t bandMin;
        int64_t item;
    } cases[] = {
        {"", 1, -1},
        {"rank_reward_previews {koth_min_rank: 2 daily_payout {item_id: 5}}", 1, -1},
        {"rank_reward_previews {koth_min_rank: 1}", 1, 0},
        {"rank_reward_previews {koth_min_rank: 1 daily_payout {item_id: 5}}"
         "rank_reward_previews {koth_min_rank: 1 daily_payout {item_id: 6}}",
         1, 6},
        {"rank_reward_previews {koth_min_rank: 1 daily_payout {item_id: 5}}"
         "rank_reward_previews {koth_min_rank: 1}",
         1, 5},
        {"rank_reward_previews {koth_min_rank: 4}"
         "rank_reward_previews {koth_min_rank: 4 daily_payout {item_id: 7}}"
         "rank_reward_previews {koth_min_rank: 4}",
         4, 7},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirstItem(ParsePreviews(c.previews), c.bandMin), c.item) << c.previews;
    }
}

// Being last outweighs the width of the band unless the cap is set: 11 to 11 is Bottom when last,
// but 7 to 7 is Single when last and capped.
TEST(KothBandTitle, TheListsLastBandReadsAsTheBottomUnlessCappedAtItsMaximum) {
    using enum RankRewardRules::BandTitle;
    const struct {
        uint64_t min, max;
        bool last, cap;
        RankRewardRules::BandTitle title;
    } cases[] = {
        {1, 1, false, false, Single},  {4, 10, false, false, Range}, {11, 50, true, false, Bottom},
        {11, 11, true, false, Bottom}, {11, 50, true, true, Range},  {7, 7, true, true, Single},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RankRewardRules::KothBandTitle(c.min, c.max, c.last, c.cap), c.title)
            << c.min << "-" << c.max << " last " << c.last << " cap " << c.cap;
    }
}

// Rewards minus slots, never below zero. A negative slot count works as zero: 2 rewards with -1
// slots hide 2, not 3.
TEST(HiddenRewardCount, CountsOnlyTheRewardsBeyondTheSlots) {
    EXPECT_EQ(RankRewardRules::HiddenRewardCount(5, 3), 2);
    EXPECT_EQ(RankRewardRules::HiddenRewardCount(3, 3), 0);
    EXPECT_EQ(RankRewardRules::HiddenRewardCount(0, 3), 0);
    EXPECT_EQ(RankRewardRules::HiddenRewardCount(2, 0), 2);
    EXPECT_EQ(RankRewardRules::HiddenRewardCount(2, -1), 2);
}

// The season's end is the gate. Once it is set, the first argument chooses: true gives the payout
// at 1000, false the season's end at 5000.
TEST(PvpPayoutTime, NoSeasonEndMeansNoCountdownEvenWithAWeeklyPayout) {
    Serverproto::PvpRankRewardPreviewResponse response;
    response.set_next_payout_time(1'000);
    EXPECT_FALSE(RankRewardRules::PvpPayoutTime(true, response));
    EXPECT_FALSE(RankRewardRules::PvpPayoutTime(false, response));
    response.set_season_end_time(5'000);
    EXPECT_EQ(RankRewardRules::PvpPayoutTime(true, response), Chronos::FromServerTimestampS(1'000));
    EXPECT_EQ(RankRewardRules::PvpPayoutTime(false, response), Chronos::FromServerTimestampS(5'000));
}

}  // namespace
}  // namespace Taviolo
