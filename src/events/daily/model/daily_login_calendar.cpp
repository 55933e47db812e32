/*
 * Works out the state of a calendar slot and the slot to point at, purely from the counters passed
 * in. Slots count from 1 in DayState, while the two index methods count from 0.
 */
#include "events/daily/model/daily_login_calendar.h"
#include "engine/core/saturating.h"

namespace Taviolo {

DailyLoginDayState DailyLoginCalendar::DayState(const Serverproto::DailyLoginStatus& status,
                                                uint64_t dayOfMonth, int calendarDay,
                                                const BonusConditions& bonus) {
    using State = DailyLoginDayState;
    const auto day = static_cast<uint64_t>(calendarDay);
    const State vipOrClaimed = bonus.VipUnlocked ? State::CanClaimVipBonus : State::Claimed;
    // Today's slot is decided first, whatever the other counters say. With today's slot 5, 5 days
    // claimed and day 10 of the month, slot 6 can be bought back, 7 to 10 must wait and 11 is a
    // future day.
    if (calendarDay >= 1 && day == status.starting_day_today()) {
        if (!status.today_claimed()) {
            return State::CanClaim;
        }
        if (status.today_bonus_granted() || !bonus.BonusUnlocked) {
            return State::Claimed;
        }
        if (!bonus.IsVip && bonus.CanClaimRvaBonus) {
            return State::CanClaimRvaBonus;
        }
        return vipOrClaimed;
    }
    // A day below 1 has to be caught here, as its unsigned copy would wrap to a huge number.
    if (calendarDay < 1 || day <= status.days_claimed_this_month()) {
        return State::Claimed;
    }
    if (day > dayOfMonth) {
        return State::FutureDay;
    }
    if (day == status.days_claimed_this_month() + 1) {
        return State::ExpiredCanBuy;
    }
    return State::ExpiredCannotBuyYet;
}

int DailyLoginCalendar::CurrentDayIndex(const Serverproto::DailyLoginStatus& status) {
    if (status.today_claimed() && status.today_bonus_granted()) {
        return -1;
    }
    // Signed: a status with no slot for today, starting day 0, gives -1 rather than a wrapped index.
    return static_cast<int>(Engine::Saturating::Cast<int64_t>(status.starting_day_today()) - 1);
}

int DailyLoginCalendar::NextActionableDayIndex(const Serverproto::DailyLoginStatus& status,
                                               uint64_t dayOfMonth) {
    // The count of claimed days is also the zero-based index of the next slot: 4 claimed gives
    // index 4, the fifth slot.
    const auto claimed = static_cast<int>(status.days_claimed_this_month());
    return HasClaimedAllLoginsUpToToday(status, dayOfMonth) ? claimed - 1 : claimed;
}

bool DailyLoginCalendar::HasClaimedAllLoginsUpToToday(const Serverproto::DailyLoginStatus& status,
                                                      uint64_t dayOfMonth) {
    return status.days_claimed_this_month() == dayOfMonth;
}

}  // namespace Taviolo
