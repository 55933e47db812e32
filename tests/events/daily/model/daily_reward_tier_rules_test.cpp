/*
 * Pins down how a daily reward track turns its stored index, reset time and completed flag into a
 * state for each reward, and how day numbers carry on from one tier to the next. The fixture sets
 * the shared Chronos time to NOW, so a reset time a few seconds either side of it decides whether
 * the next reward is open. The state cases build their tracks by hand, while the tier case reads
 * one from the sample game data.
 */
#include "events/daily/model/daily_reward_tier_rules.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/stepped_clock.h"
#include "framework/time/chronos.h"
#include "gamedata/tables.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using State = DailyRewardState;

constexpr uint64_t NOW = 1'900'000'000;
constexpr uint64_t FESTIVAL_TRACK = 23101;

class DailyRewardTierRulesTest : public testing::Test {
protected:
    // StateOf and IsLocked are called without a time, so the shared time has to be set before a
    // test body runs. _clock is a member and is therefore built before this body.
    DailyRewardTierRulesTest() { Chronos::SetTimeSync(TimeSync(NOW)); }

    static Serverproto::DailyReward Track(uint64_t rewardIndex, uint64_t resetTime, bool completed = false) {
        Serverproto::DailyReward track;
        track.set_reward_index(rewardIndex);
        track.set_reset_time(resetTime);
        track.set_completed(completed);
        return track;
    }

    SteppedClock _clock;
};

TEST_F(DailyRewardTierRulesTest, RewardsBeforeTheNextAreClaimedAndTheNextWaitsForTheReset) {
    struct Case {
        const char* name;
        Serverproto::DailyReward track;
        std::vector<State> states;
    };
    // reward_index counts from zero: with 2, rewards 0 and 1 are claimed, reward 2 depends on the
    // reset time, and reward 3 stays Unclaimed either way. The completed case has the index on 3
    // and a reset still ahead, yet reward 3 reads Claimed, so the flag outweighs both.
    const std::vector<Case> cases{
        {"the third to claim",
         Track(2, NOW - 10),
         {State::Claimed, State::Claimed, State::CanClaim, State::Unclaimed}},
        {"the third claimed for today",
         Track(2, NOW + 10),
         {State::Claimed, State::Claimed, State::Unclaimed, State::Unclaimed}},
        {"the last to claim", Track(3, 0), {State::Claimed, State::Claimed, State::Claimed, State::CanClaim}},
        {"a completed track",
         Track(3, NOW + 10, true),
         {State::Claimed, State::Claimed, State::Claimed, State::Claimed}},
    };
    for (const Case& c : cases) {
        for (int index = 0; index < static_cast<int>(c.states.size()); ++index) {
            EXPECT_EQ(DailyRewardTierRules::StateOf(c.track, index), c.states[index])
                << c.name << ", " << index;
        }
    }
    EXPECT_TRUE(DailyRewardTierRules::IsLocked(Track(0, NOW + 1)));
    EXPECT_FALSE(DailyRewardTierRules::IsLocked(Track(0, NOW - 1)));
}

TEST_F(DailyRewardTierRulesTest, DaysGoOnCountingAcrossTiers) {
    const Gamedata::DailyReward* festival =
        List(SampleGamedata()->DailyReward()).Find(&Gamedata::DailyReward::Id, FESTIVAL_TRACK);
    ASSERT_NE(festival, nullptr);
    EXPECT_EQ(DailyRewardTierRules::PreviousRewardsLength(*festival, 0), 0);
    // The first week has seven rewards, so the second tier's first day is day 8.
    EXPECT_EQ(DailyRewardTierRules::PreviousRewardsLength(*festival, 1), 7);
    EXPECT_NE(DailyRewardTierRules::Tier(*festival, 1), nullptr);
    // The track has tiers 0 and 1, so index 2 is one past the end and gives null, which callers
    // must check for.
    EXPECT_EQ(DailyRewardTierRules::Tier(*festival, 2), nullptr);
}

}  // namespace
}  // namespace Taviolo
