#pragma once

#include <cstdint>

#include "proto/serverproto.h"

namespace Taviolo {

/// The state of a slot of the daily login calendar.
enum class DailyLoginDayState {
    /// Today's slot, not yet claimed.
    CanClaim = 0,
    /// Today's slot, claimed, with the VIP bonus open.
    CanClaimVipBonus = 1,
    /// Today's slot, claimed, with the bonus for watching a video open.
    CanClaimRvaBonus = 2,
    Claimed = 3,
    /// A missed day that can be bought back now.
    ExpiredCanBuy = 4,
    /// A missed day behind another missed day.
    ExpiredCannotBuyYet = 5,
    /// A later day of the month.
    FutureDay = 6,
};

/// The rules of the daily login calendar. Days come from the server's counters, never from the clock: the
/// slot that today's claim fills, the days claimed this month and the day of the month.
struct DailyLoginCalendar {
    /// What else decides the state of today's slot once it is claimed.
    struct BonusConditions {
        bool IsVip = false;
        bool VipUnlocked = false;
        bool BonusUnlocked = false;
        /// The ad bonus is offered.
        bool CanClaimRvaBonus = false;
    };

    /// `calendarDay` counts from 1. Missed days are bought back oldest first, and only once today is claimed.
    static DailyLoginDayState DayState(const Serverproto::DailyLoginStatus& status, uint64_t dayOfMonth,
                                       int calendarDay, const BonusConditions& bonus);
    /// Today's slot, or -1 once today's claim and its bonus are both done. A status without a slot for today
    /// gives -1 as well.
    static int CurrentDayIndex(const Serverproto::DailyLoginStatus& status);
    /// The first slot not claimed, or the last claimed one when every day up to today is claimed.
    static int NextActionableDayIndex(const Serverproto::DailyLoginStatus& status, uint64_t dayOfMonth);
    static bool HasClaimedAllLoginsUpToToday(const Serverproto::DailyLoginStatus& status,
                                             uint64_t dayOfMonth);
};

}  // namespace Taviolo
