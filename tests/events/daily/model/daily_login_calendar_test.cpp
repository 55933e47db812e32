/*
 * Checks the rules that turn a login status and the day of the month into a state for a calendar
 * slot and into the indexes to select. Slots count from 1 and indexes from 0. Slots up to the
 * claimed count are done, apart from a bonus on today's; the following ones up to the day of the
 * month were missed, and those beyond it lie in the future.
 */
#include "events/daily/model/daily_login_calendar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Taviolo {
namespace {

using State = DailyLoginDayState;

/// Day 12 of the month: ten days claimed before today, so today's claim fills slot 11.
Serverproto::DailyLoginStatus Status(bool todayClaimed, bool bonusGranted, uint64_t claimed = 10,
                                     uint64_t startingDay = 11) {
    Serverproto::DailyLoginStatus status;
    status.set_days_claimed_this_month(claimed);
    status.set_starting_day_today(startingDay);
    status.set_today_claimed(todayClaimed);
    status.set_today_bonus_granted(bonusGranted);
    return status;
}

// One past the default starting slot of 11, so once today is claimed exactly one missed slot
// remains, 12.
constexpr uint64_t DAY_OF_MONTH = 12;

struct DayCase {
    const char* name;
    Serverproto::DailyLoginStatus status;
    int calendarDay;
    DailyLoginCalendar::BonusConditions bonus;
    State expected;
};

TEST(DailyLoginCalendarTest, EachSlotTakesTheStateOfItsDay) {
    // Flags left out keep their defaults, so each set switches on just what its rows need; the set
    // named all names neither IsVip nor CanClaimRvaBonus.
    const DailyLoginCalendar::BonusConditions all{.VipUnlocked = true, .BonusUnlocked = true};
    const DailyLoginCalendar::BonusConditions vip{.IsVip = true, .VipUnlocked = true, .BonusUnlocked = true};
    const DailyLoginCalendar::BonusConditions ads{
        .VipUnlocked = true, .BonusUnlocked = true, .CanClaimRvaBonus = true};
    const DailyLoginCalendar::BonusConditions adsNoVip{.BonusUnlocked = true, .CanClaimRvaBonus = true};
    const DailyLoginCalendar::BonusConditions noBonus{
        .IsVip = true, .VipUnlocked = true, .CanClaimRvaBonus = true};
    const DailyLoginCalendar::BonusConditions vipLocked{.IsVip = true, .BonusUnlocked = true};
    // After today's claim ten plus one days are claimed.
    const auto claimed = Status(true, false, 11);
    // After today's claim the bonus is decided in order: the VIP bonus for a VIP, then the ad,
    // then the VIP offer to a player who is not one. The VIP states need VipUnlocked, and all of
    // them need BonusUnlocked. With none left, or the bonus already granted, the slot is simply
    // claimed.
    const std::vector<DayCase> cases{
        {"today before its claim", Status(false, false), 11, ads, State::CanClaim},
        {"today, a VIP's bonus", claimed, 11, vip, State::CanClaimVipBonus},
        {"today, a VIP sees no ad",
         Status(true, false, 11),
         11,
         {.IsVip = true, .VipUnlocked = true, .BonusUnlocked = true, .CanClaimRvaBonus = true},
         State::CanClaimVipBonus},
        {"today, the ad bonus", claimed, 11, ads, State::CanClaimRvaBonus},
        {"today, without the ad the VIP offer", claimed, 11, all, State::CanClaimVipBonus},
        {"today, without the ad nor VIP", claimed, 11, {.BonusUnlocked = true}, State::Claimed},
        {"today, the ad while VIP is locked", claimed, 11, adsNoVip, State::CanClaimRvaBonus},
        {"today, a VIP while VIP is locked", claimed, 11, vipLocked, State::Claimed},
        {"today, the bonus feature locked", claimed, 11, noBonus, State::Claimed},
        {"today, the bonus granted", Status(true, true, 11), 11, vip, State::Claimed},
        {"an earlier day", claimed, 3, ads, State::Claimed},
        {"the day after the last claimed, before today", claimed, 12, ads, State::ExpiredCanBuy},
        {"before today's claim no missed day can be bought", Status(false, false), 12, ads,
         State::ExpiredCannotBuyYet},
        {"a later day", claimed, 13, ads, State::FutureDay},
        {"the last slot of the month", claimed, 28, ads, State::FutureDay},
    };
    for (const DayCase& c : cases) {
        EXPECT_EQ(DailyLoginCalendar::DayState(c.status, DAY_OF_MONTH, c.calendarDay, c.bonus), c.expected)
            << c.name;
    }
}

// Today's slot and the claimed count are both 10, so slot 11 is the next to buy and slot 12 has to
// wait behind it.
TEST(DailyLoginCalendarTest, TwoMissedDaysAreBoughtOldestFirst) {
    // Nine days claimed before today's: days 11 and 12 were missed.
    const auto status = Status(true, true, 10, 10);
    const DailyLoginCalendar::BonusConditions none{};
    EXPECT_EQ(DailyLoginCalendar::DayState(status, DAY_OF_MONTH, 11, none), State::ExpiredCanBuy);
    EXPECT_EQ(DailyLoginCalendar::DayState(status, DAY_OF_MONTH, 12, none), State::ExpiredCannotBuyYet);
}

TEST(DailyLoginCalendarTest, TheSelectedDayFollowsTodayThenTheNextActionableOne) {
    struct IndexCase {
        const char* name;
        Serverproto::DailyLoginStatus status;
        int current;
        int next;
    };
    // While its bonus is open, today's slot 11 is current at index 10, and the next actionable
    // index is 11, for the missed slot 12. With 12 slots claimed by day 12 nothing is left to do,
    // and the index rests on 11, the last claimed slot. A current index of -1 means there is no
    // such day.
    const std::vector<IndexCase> cases{
        {"today to claim", Status(false, false), 10, 10},
        {"today's bonus to claim", Status(true, false, 11), 10, 11},
        // Every day up to today is claimed: the last claimed one.
        {"all done, nothing missed", Status(true, true, 12, 12), -1, 11},
        {"all done, a day missed", Status(true, true, 11), -1, 11},
        {"no slot for today", Status(false, false, 0, 0), -1, 0},
    };
    for (const IndexCase& c : cases) {
        EXPECT_EQ(DailyLoginCalendar::CurrentDayIndex(c.status), c.current) << c.name;
        EXPECT_EQ(DailyLoginCalendar::NextActionableDayIndex(c.status, DAY_OF_MONTH), c.next) << c.name;
    }
}

}  // namespace
}  // namespace Taviolo
