/*
 * Answers two questions about a streak's claims and gives the id by which a tab is known.
 */
#include "events/daily/model/daily_login_and_reward_data.h"

#include <algorithm>

namespace Taviolo {

bool StreakRewardData::IsTodayClaimed() const {
    const auto& statuses = StreakReward->rewards_claim_status();
    // The streak serves as a zero-based index: with 3 statuses, a streak of 2 reads the last one,
    // while a streak of 3 is past the end and gives false.
    const uint64_t today = StreakReward->current_streak();
    return today < static_cast<uint64_t>(statuses.size()) &&
           statuses.Get(static_cast<int>(today)) == Serverproto::STREAK_REWARD_CLAIMED;
}

bool StreakRewardData::HasUnlockedReward() const {
    const auto& statuses = StreakReward->rewards_claim_status();
    return std::any_of(statuses.begin(), statuses.end(),
                       [](int status) { return status == Serverproto::STREAK_REWARD_UNLOCKED; });
}

// Gives 0 when the record that the tab's type calls for is missing, so callers need no null
// checks.
uint64_t DailyLoginAndRewardData::TabId() const {
    switch (DataType) {
        case Type::DailyLogin:
            return DailyLogin ? DailyLogin->definition_id() : 0;
        case Type::DailyReward:
        case Type::DailyRewardGrid:
            return DailyReward && DailyReward->DailyReward ? DailyReward->DailyReward->reward_id() : 0;
        case Type::StreakReward:
            return StreakRewardData && StreakRewardData->StreakReward
                       ? StreakRewardData->StreakReward->definition_id()
                       : 0;
    }
    return 0;
}

}  // namespace Taviolo
