#pragma once

#include <cstdint>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Gamedata {
struct DailyReward;
struct StreakReward;
}  // namespace Gamedata

namespace Taviolo {

/// A daily reward track as a tab shows it: the player's record and, when game data has it, its definition.
struct DailyRewardData final : Object {
    DailyRewardData(Message<Serverproto::DailyReward> dailyReward,
                    const Gamedata::DailyReward* dailyRewardInfo)
        : DailyReward(std::move(dailyReward)), DailyRewardInfo(dailyRewardInfo) {}

    Message<Serverproto::DailyReward> DailyReward;
    /// Null when game data lacks the track.
    const Gamedata::DailyReward* DailyRewardInfo;
};

/// A login streak as a tab shows it: the record of the player's status itself, and its definition.
struct StreakRewardData final : Object {
    StreakRewardData(Message<Serverproto::StreakReward> streakReward, const Gamedata::StreakReward* details)
        : StreakReward(std::move(streakReward)), StreakRewardDetails(details) {}

    /// The reward at `current_streak` is claimed; false when the streak has no reward there.
    bool IsTodayClaimed() const;
    /// Some reward of the streak is unlocked and waits to be claimed.
    bool HasUnlockedReward() const;

    Message<Serverproto::StreakReward> StreakReward;
    /// Null when game data lacks the streak.
    const Gamedata::StreakReward* StreakRewardDetails;
};

/// One tab of the daily login and rewards popup; exactly the member of its type is set.
struct DailyLoginAndRewardData final : Object {
    enum class Type { DailyLogin = 0, DailyReward = 1, DailyRewardGrid = 2, StreakReward = 3 };

    DailyLoginAndRewardData(Type type, Message<Serverproto::DailyLoginStatus> dailyLogin,
                            Ref<DailyRewardData> dailyReward, Ref<StreakRewardData> streakRewardData)
        : DailyLogin(std::move(dailyLogin)),
          DailyReward(std::move(dailyReward)),
          StreakRewardData(std::move(streakRewardData)),
          DataType(type) {}

    /// The id that the tab's actions carry: the login's or streak's definition, or the track's reward id.
    uint64_t TabId() const;

    Message<Serverproto::DailyLoginStatus> DailyLogin;
    Ref<Taviolo::DailyRewardData> DailyReward;
    Ref<Taviolo::StreakRewardData> StreakRewardData;
    Type DataType;
};

}  // namespace Taviolo
