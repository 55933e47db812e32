/*
 * Pins calendar arithmetic, range limits, local time, storage and parsing. A moment or span
 * outside the range throws, while text or stored bits that cannot be read come back empty, and the
 * tests keep those two ways of failing apart. The local zone is shared state, so the zone test
 * sets it before it converts.
 */
#include "engine/core/date_time.h"

#include <gtest/gtest.h>

#include "engine/core/time_zone.h"

namespace Engine {
namespace {

TEST(DateTime, KnowsTheCalendar) {
    const DateTime moment = DateTime::FromUnixSeconds(1'709'212'029);
    EXPECT_EQ(moment, DateTime(2024, 2, 29, 13, 7, 9));
    EXPECT_EQ(moment.DayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(moment.DayOfYear(), 60);
    // 29 February has no counterpart in 2025, so the day is cut to the 28th and the time of day
    // stays.
    EXPECT_EQ(moment.AddYears(1), DateTime(2025, 2, 28, 13, 7, 9));
    EXPECT_EQ(moment.AddMonths(-3).Date(), DateTime(2023, 11, 29));
    EXPECT_EQ(DateTime::UnixEpoch().AddMilliseconds(1'709'212'029'123).Ticks(), moment.Ticks() + 1'230'000);
    EXPECT_EQ(DateTime::Min().ToString("s"), "0001-01-01T00:00:00");
    EXPECT_EQ(DateTime::Max().ToString("o"), "9999-12-31T23:59:59.9999999");
}

TEST(DateTime, ThrowsInsteadOfOverflowing) {
    EXPECT_THROW(DateTime::Max().AddSeconds(1), std::out_of_range);
    EXPECT_THROW(DateTime::Min() - TimeSpan::Max(), std::out_of_range);
    EXPECT_THROW(DateTime::FromUnixSeconds(INT64_MAX), std::out_of_range);
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromSeconds(NAN), std::out_of_range);
    EXPECT_THROW(-TimeSpan::Min(), std::out_of_range);
}

TEST(DateTime, ConvertsByTheLocalZoneAndKeepsItsKindWhenStored) {
    TimeZone::SetLocal("Europe/Rome");
    const DateTime summer = DateTime(2024, 7, 1, 10).ToLocalTime();
    EXPECT_EQ(summer.ToString("o"), "2024-07-01T12:00:00.0000000+02:00");
    EXPECT_EQ(DateTime(2024, 1, 1, 10).ToLocalTime().Hour(), 11);
    EXPECT_EQ(DateTime::FromBinary(summer.ToBinary())->ToUniversalTime(), DateTime(2024, 7, 1, 10));
    // The stored value is 2^62 plus the 621'355'968'000'000'000 ticks from the year 1 to 1970: the
    // kind travels in the bits above the ticks.
    EXPECT_EQ(DateTime::UnixEpoch().ToBinary(), 5'233'041'986'427'387'904);
    EXPECT_FALSE(DateTime::FromBinary(-1));
    // Rome is ahead of UTC, so the shift would leave the range; the result stays at the maximum
    // instead of throwing.
    EXPECT_EQ(DateTime::Max().ToLocalTime(), DateTime::Max());
    EXPECT_THROW(TimeZone::SetLocal("Nowhere/Land"), std::invalid_argument);
    EXPECT_EQ(TimeZone::LocalId(), "Europe/Rome");
}

TEST(DateTime, ParsesIsoAndHttpDates) {
    for (const char* text :
         {"2024-01-05T13:07:09Z", "2024-01-05 14:37:09+01:30", "Fri, 05 Jan 2024 13:07:09 GMT"}) {
        // The second text gives the same moment through its offset: 14:37:09 less 01:30 is
        // 13:07:09.
        EXPECT_EQ(DateTime::Parse(text), DateTime(2024, 1, 5, 13, 7, 9)) << text;
    }
    EXPECT_EQ(DateTime::Parse("2024-01-05T13:07:09.25")->Millisecond(), 250);
    for (const char* text : {"", "2024-13-01", "2024-01-05T25:00", "Fri, 05 Foo 2024 13:07:09 GMT"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
}

}  // namespace
}  // namespace Engine
