/*
 * Checks how streak and login tab data answer from server records built in memory. The rows follow
 * two rules: current_streak is the zero-based index of today's claim status, and a reward is
 * waiting if any status is unlocked, whichever day it belongs to. A tab's id comes from the record
 * that fits its type.
 */
#include "events/daily/model/daily_login_and_reward_data.h"

#include <gtest/gtest.h>

#include <vector>

namespace Taviolo {
namespace {

using Status = Serverproto::StreakRewardClaimStatus;
constexpr Status LOCKED = Serverproto::STREAK_REWARD_LOCKED;
constexpr Status UNLOCKED = Serverproto::STREAK_REWARD_UNLOCKED;
constexpr Status CLAIMED = Serverproto::STREAK_REWARD_CLAIMED;

// Builds a streak with the fixed id 77, which the tab id test below relies on; the null second
// argument is enough for the values read here.
Ref<StreakRewardData> Streak(uint64_t currentStreak, const std::vector<Status>& statuses) {
    const auto record = NewMessage<Serverproto::StreakReward>();
    record->set_definition_id(77);
    record->set_current_streak(currentStreak);
    for (const Status status : statuses) {
        record->add_rewards_claim_status(status);
    }
    return New<StreakRewardData>(record, nullptr);
}

struct StreakCase {
    const char* name;
    uint64_t currentStreak;
    std::vector<Status> statuses;
    bool todayClaimed;
    bool rewardWaiting;
};

TEST(StreakRewardDataTest, TodayAndWaitingRewardsFollowTheClaimStatuses) {
    // With a streak of 1, index 1 of {CLAIMED, CLAIMED, LOCKED} is today's, so today counts as
    // claimed. A streak of 3 over three statuses points past the end, and an empty list has no
    // entry for today; both must answer false.
    const std::vector<StreakCase> cases{
        {"a fresh streak", 0, {UNLOCKED, LOCKED, LOCKED}, false, true},
        {"today's reward claimed", 1, {CLAIMED, CLAIMED, LOCKED}, true, false},
        // The server unlocks by the streak, so an older reward may still wait after today's is claimed.
        {"an older reward still waiting", 2, {UNLOCKED, CLAIMED, CLAIMED}, true, true},
        {"today unlocked", 2, {CLAIMED, CLAIMED, UNLOCKED}, false, true},
        {"a streak past its calendar", 3, {CLAIMED, CLAIMED, CLAIMED}, false, false},
        {"no statuses", 0, {}, false, false},
    };
    for (const StreakCase& c : cases) {
        const auto streak = Streak(c.currentStreak, c.statuses);
        EXPECT_EQ(streak->IsTodayClaimed(), c.todayClaimed) << c.name;
        EXPECT_EQ(streak->HasUnlockedReward(), c.rewardWaiting) << c.name;
    }
}

// The three ids differ and the unused sources are null, so an id taken from the wrong record
// cannot pass by chance.
TEST(DailyLoginAndRewardDataTest, EachKindOfTabIsKnownByItsOwnId) {
    using Type = DailyLoginAndRewardData::Type;
    const auto status = NewMessage<Serverproto::DailyLoginStatus>();
    status->set_definition_id(11);
    const auto track = NewMessage<Serverproto::DailyReward>();
    track->set_reward_id(22);
    const auto reward = New<DailyRewardData>(track, nullptr);
    EXPECT_EQ(New<DailyLoginAndRewardData>(Type::DailyLogin, status, nullptr, nullptr)->TabId(), 11u);
    EXPECT_EQ(New<DailyLoginAndRewardData>(Type::DailyReward, nullptr, reward, nullptr)->TabId(), 22u);
    EXPECT_EQ(New<DailyLoginAndRewardData>(Type::DailyRewardGrid, nullptr, reward, nullptr)->TabId(), 22u);
    EXPECT_EQ(New<DailyLoginAndRewardData>(Type::StreakReward, nullptr, nullptr, Streak(0, {}))->TabId(),
              77u);
}

}  // namespace
}  // namespace Taviolo
