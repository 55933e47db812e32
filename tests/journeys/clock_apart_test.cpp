// A device's clock is often minutes, hours or a day away from the server's. What the server tells
// (countdowns, "ends in", the day's turn, refills, offers and events ending, locks and cooldowns) is timed by
// the server's clock, so each widget of home opens the same with the device's clock apart as with the clocks
// together.
//
// Each case takes one widget of home (or home itself) and one offset: CI plays a sample, each offset once and
// each of home and two widgets with the device's clock both ahead and behind. `scripts/soak` plays every
// widget at every offset by telling this how many home shows: CLOCK_APART_STOPS=N. CLOCK_APART_CASE=NAME
// plays one again, as "Widget_11_3HoursBehind".
//
// The device also sleeps with each screen open, for a while and for an afternoon, while the server's clock
// runs on: a countdown read on waking must be as far on as the server's. CI plays home and two widgets, each
// sleep once; CLOCK_APART_STOPS=N plays every widget at each sleep, and CLOCK_APART_CASE=NAME one, as
// "Widget_11_Asleep3Hours".

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "framework/time/chronos.h"
#include "net/services/player_service.h"
#include "sandbox/core/server_clock.h"
#include "sandbox/server.h"
#include "support/clock_apart.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

/// Home itself.
constexpr int HOME = -1;

struct Case {
    int Stop = HOME;
    /// Its place among `ClockApart::Offsets`.
    size_t Offset = 0;
};

/// Names the offset in a case's name: "3HoursBehind".
std::string OffsetName(size_t offset) {
    static const char* const NAMES[] = {"5MinutesAhead", "5MinutesBehind", "3HoursAhead",
                                        "3HoursBehind",  "1DayAhead",      "1DayBehind"};
    return NAMES[offset];
}

/// Whether the name of a case is one of a sleep, which the other sweep does not know.
bool IsASleep(std::string_view name) {
    return name.find("_Asleep") != std::string_view::npos;
}

/// The cases of a sweep whose kinds are `kinds` (offsets or sleeps): with CLOCK_APART_CASE the one it names,
/// or none where it names a case of the other sweep; with CLOCK_APART_STOPS every widget of so many at every
/// kind; else CI's `sample`.
template <class One>
std::vector<One> CasesOf(size_t kinds, std::string (*nameOf)(const One&), bool ofSleeps,
                         std::vector<One> sample) {
    std::vector<One> every;
    const char* count = std::getenv("CLOCK_APART_STOPS");
    for (int stop = HOME; stop < (count != nullptr ? std::stoi(count) : 12); ++stop) {
        for (size_t kind = 0; kind < kinds; ++kind) {
            every.push_back({stop, kind});
        }
    }
    if (const char* one = std::getenv("CLOCK_APART_CASE")) {
        const auto found = std::ranges::find_if(every, [&](const One& each) { return nameOf(each) == one; });
        if (found != every.end()) {
            return {*found};
        }
        if (IsASleep(one) != ofSleeps) {
            return {};
        }
        throw std::invalid_argument("no such case: " + std::string(one));
    }
    if (count != nullptr) {
        return every;
    }
    return sample;
}

std::string CaseName(const Case& one) {
    return (one.Stop == HOME ? std::string("Home") : "Widget_" + std::to_string(one.Stop)) + "_" +
           OffsetName(one.Offset);
}

/// A case of either sweep, which takes home itself or one of its widgets.
class ClockApartCase : public ClockApart {
protected:
    /// The path of the widget of home at `stop`, "" for home itself; none where home shows fewer widgets.
    std::optional<std::string> StopAt(int stop) const {
        if (stop == HOME) {
            return std::string();
        }
        const std::vector<std::string> stops = Stops();
        if (std::cmp_greater_equal(stop, stops.size())) {
            return std::nullopt;
        }
        return stops[static_cast<size_t>(stop)];
    }
};

class ClockApartSweep : public ClockApartCase, public testing::WithParamInterface<Case> {
public:
    static std::vector<Case> Cases() {
        constexpr size_t OFFSETS = 6;
        // Home and two widgets, each with the device ahead and behind, and each offset once.
        return CasesOf<Case>(OFFSETS, CaseName, false,
                             {{HOME, 0}, {HOME, 5}, {0, 1}, {0, 2}, {11, 3}, {11, 4}});
    }
};

TEST_P(ClockApartSweep, WhatAWidgetOfHomeOpensShowsTheSameWhateverTheDevicesClock) {
    StartTour();
    const std::optional<std::string> stop = StopAt(GetParam().Stop);
    if (!stop) {
        GTEST_SKIP() << "Home shows only " << Stops().size() << " widgets";
    }
    EXPECT_THAT(PlayApart(*stop, Offsets().at(GetParam().Offset)), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Home, ClockApartSweep, testing::ValuesIn(ClockApartSweep::Cases()),
                         [](const testing::TestParamInfo<Case>& info) { return CaseName(info.param); });

struct Sleep {
    int Stop = HOME;
    /// Its place among `ClockApart::Sleeps`.
    size_t Slept = 0;
};

std::string SleepName(const Sleep& one) {
    static const char* const NAMES[] = {"Asleep20Minutes", "Asleep3Hours"};
    return (one.Stop == HOME ? std::string("Home") : "Widget_" + std::to_string(one.Stop)) + "_" +
           NAMES[one.Slept];
}

class ClockApartAsleep : public ClockApartCase, public testing::WithParamInterface<Sleep> {
public:
    static std::vector<Sleep> Cases() {
        constexpr size_t SLEEPS = 2;
        // Home and two widgets, each sleep once: the chat's ages and the day's activities with their timers.
        return CasesOf<Sleep>(SLEEPS, SleepName, true, {{HOME, 1}, {0, 0}, {12, 1}});
    }
};

TEST_P(ClockApartAsleep, WhatAWidgetOfHomeOpensCountsTheTimeTheDeviceSlept) {
    StartTour();
    const std::optional<std::string> stop = StopAt(GetParam().Stop);
    if (!stop) {
        GTEST_SKIP() << "Home shows only " << Stops().size() << " widgets";
    }
    EXPECT_THAT(PlayAsleep(*stop, Sleeps().at(GetParam().Slept)), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Home, ClockApartAsleep, testing::ValuesIn(ClockApartAsleep::Cases()),
                         [](const testing::TestParamInfo<Sleep>& info) { return SleepName(info.param); });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ClockApartAsleep);

// The device's date jumps while the server's time runs on, and the client times what the server tells by the
// server's clock, which each reply carries: the premise of the sweep.
TEST_F(ClockApart, TheDevicesDateJumpsWhileTheServersRunsOn) {
    StartTour();
    for (const TimeSpan offset : Offsets()) {
        SCOPED_TRACE(NameOf(offset));
        const DateTime serverBefore = Sandbox::ServerClock::UtcNow();
        SetDeviceClockApart(offset);
        EXPECT_LT((Sandbox::ServerClock::UtcNow() - serverBefore).TotalSeconds(), 60);
        EXPECT_NEAR((Clock::UtcNow() - Sandbox::ServerClock::UtcNow()).TotalSeconds(), offset.TotalSeconds(),
                    1);
        Get<Serverproto::PlayerService>()->Player(NewMessage<Serverproto::PlayerRequest>(), {});
        Settle();
        EXPECT_NEAR((Chronos::SyncedRealTimeUtc() - Sandbox::ServerClock::UtcNow()).TotalSeconds(), 0, 2);
        EXPECT_EQ(Server().Player().day_end_timestamp() % 86'400, 0u);
        EXPECT_GT(Server().Player().day_end_timestamp(),
                  static_cast<uint64_t>(Sandbox::ServerClock::UtcNow().ToUnixSeconds()));
    }
    SetDeviceClockApart({});
    EXPECT_NEAR((Clock::UtcNow() - Sandbox::ServerClock::UtcNow()).TotalSeconds(), 0, 1);
}

// Time that a journey skips passes for the server as for the device: the client's clock of the server runs on
// with the server's, however far the device's is from it.
TEST_F(ClockApart, TimeSkippedWithTheClocksApartKeepsTheClientOnTheServersTime) {
    StartTour();
    for (const TimeSpan offset : {TimeSpan::FromHours(3), TimeSpan::FromDays(-1)}) {
        SCOPED_TRACE(NameOf(offset));
        SetDeviceClockApart(offset);
        Get<Serverproto::PlayerService>()->Player(NewMessage<Serverproto::PlayerRequest>(), {});
        Settle();
        Skip(TimeSpan::FromHours(2));
        EXPECT_NEAR((Chronos::SyncedRealTimeUtc() - Sandbox::ServerClock::UtcNow()).TotalSeconds(), 0, 2);
        EXPECT_NEAR((Clock::UtcNow() - Sandbox::ServerClock::UtcNow()).TotalSeconds(), offset.TotalSeconds(),
                    1);
    }
    SetDeviceClockApart({});
}

}  // namespace
}  // namespace Taviolo
