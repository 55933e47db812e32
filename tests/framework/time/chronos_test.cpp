#include "framework/time/chronos.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/stepped_clock.h"
#include "engine/scene/runtime.h"
#include "framework/time/procrastinator.h"

namespace Tessark {
namespace {

TEST(Chronos, TheEarliestRequestOfTheHighestPrioritySetsTheTimeScale) {
    Runtime runtime;
    const uint32_t slow = Chronos::BeginTimeScale(0.5f, 100);
    const uint32_t fast = Chronos::BeginTimeScale(2.0f, 250);
    Chronos::BeginTimeScale(3.0f, 100);
    Chronos::ModifyTimeScale(slow, 0.25f);
    runtime.Step(3.0f);
    EXPECT_EQ(Chronos::TimeScale(), 2.0f);
    EXPECT_EQ(Chronos::BattleDeltaTimeS(), Chronos::MAX_DELTA_TIME_S);

    Chronos::EndTimeScale(fast);
    EXPECT_EQ(Chronos::BattleTimeScale(), 0.25f);
    Chronos::ResetTimeScale();
    EXPECT_EQ(Chronos::TimeScale(), 1.0f);
}

TEST(Chronos, TwoTakersOfTheTimeScaleDoNotUndoEachOther) {
    Runtime runtime;
    std::vector<std::string> warnings;
    const LogHook hook([&](LogSeverity severity, std::string_view text) {
        if (severity == LogSeverity::Warning) {
            warnings.emplace_back(text);
        }
    });

    // The battle menu pauses, then quitting pauses over it: closing the menu leaves the game paused.
    const uint32_t menu = Chronos::BeginTimeScale(0.0f, Chronos::BATTLE_MENU_TIME_SCALE_PRIORITY);
    const uint32_t quit = Chronos::BeginTimeScale(0.0f, Chronos::BATTLE_QUIT_TIME_SCALE_PRIORITY);
    const uint32_t autoBattle = Chronos::BeginTimeScale(2.0f, Chronos::AUTOBATTLE_TIME_SCALE_PRIORITY);
    Chronos::EndTimeScale(menu);
    EXPECT_EQ(Chronos::TimeScale(), 0.0f);
    Chronos::ModifyTimeScale(autoBattle, 3.0f);
    EXPECT_EQ(Chronos::TimeScale(), 0.0f);
    Chronos::EndTimeScale(quit);
    EXPECT_EQ(Chronos::TimeScale(), 3.0f);

    // Of two takers at one priority the first keeps the scale until it gives it back.
    const uint32_t first = Chronos::BeginTimeScale(0.5f, Chronos::TUTORIAL_TIME_SCALE_PRIORITY);
    const uint32_t second = Chronos::BeginTimeScale(0.0f, Chronos::TUTORIAL_TIME_SCALE_PRIORITY);
    EXPECT_EQ(Chronos::TimeScale(), 0.5f);
    Chronos::EndTimeScale(first);
    EXPECT_EQ(Chronos::TimeScale(), 0.0f);
    Chronos::EndTimeScale(second);
    Chronos::EndTimeScale(autoBattle);
    EXPECT_EQ(Chronos::TimeScale(), 1.0f);
    EXPECT_TRUE(warnings.empty());

    // Giving back nothing is silent; giving back twice is reported, and changes nothing.
    Chronos::EndTimeScale(Chronos::INVALID_TIME_SCALE_ID);
    EXPECT_TRUE(warnings.empty());
    const uint32_t slow = Chronos::BeginTimeScale(0.5f);
    Chronos::EndTimeScale(menu);
    EXPECT_EQ(Chronos::TimeScale(), 0.5f);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], testing::HasSubstr("EndScaleTime called with invalid id"));
    Chronos::EndTimeScale(slow);

    // While manipulation is off no request is taken, and none is given back.
    const uint32_t held = Chronos::BeginTimeScale(1.5f);
    Chronos::SetAllowTimeScaleManipulation(false);
    EXPECT_EQ(Chronos::BeginTimeScale(0.0f, Chronos::BATTLE_QUIT_TIME_SCALE_PRIORITY),
              Chronos::INVALID_TIME_SCALE_ID);
    Chronos::EndTimeScale(held);
    Chronos::ResetTimeScale();
    EXPECT_EQ(Chronos::TimeScale(), 1.5f);
    Chronos::SetAllowTimeScaleManipulation(true);
    Chronos::EndTimeScale(held);
    EXPECT_EQ(Chronos::TimeScale(), 1.0f);
}

// The battle's clock runs at the scale that the engine's clock took, also for a request that the engine
// refuses (no number, below 0) or bounds (past its largest): a battle clock that ran back, or became no
// number, would let no unit die in time.
TEST(Chronos, TheBattlesScaleIsTheOneTheEngineTook) {
    Runtime runtime;
    const uint32_t slow = Chronos::BeginTimeScale(0.5f, Chronos::AUTOBATTLE_TIME_SCALE_PRIORITY);
    for (const float asked : {-1.0f, std::numeric_limits<float>::quiet_NaN(), 1e9f, 0.0f}) {
        SCOPED_TRACE(asked);
        const uint32_t request = Chronos::BeginTimeScale(asked, Chronos::SEQUENCER_TIME_SCALE_PRIORITY);
        runtime.Step(0.01f);
        EXPECT_EQ(Chronos::BattleTimeScale(), Chronos::TimeScale());
        EXPECT_GE(Chronos::BattleDeltaTimeS(), 0.0f);
        EXPECT_LE(Chronos::BattleDeltaTimeS(), Chronos::MAX_DELTA_TIME_S);
        Chronos::EndTimeScale(request);
        EXPECT_EQ(Chronos::BattleTimeScale(), 0.5f);
    }
    Chronos::EndTimeScale(slow);
    EXPECT_EQ(Chronos::BattleTimeScale(), 1.0f);
}

TEST(Chronos, ServerTimeRunsOnFromItsReportAndStaysInRange) {
    const Runtime runtime;
    SteppedClock clock(DateTime(2030, 1, 1));
    Chronos::SetTimeSync(TimeSync(36'450));
    clock.Advance(TimeSpan::FromSeconds(10));

    EXPECT_EQ(Chronos::SyncedRealTimeUtc(), DateTime(1970, 1, 1, 10, 7, 40));
    EXPECT_EQ(Chronos::GetNextDateTimeMultiple(Chronos::SyncedRealTimeUtc(), 900),
              DateTime(1970, 1, 1, 10, 15));
    EXPECT_EQ(Chronos::FromServerTimestampS(INT64_MAX), DateTime(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(Chronos::FromServerTimestampS(INT64_MIN), DateTime::Min());
}

// The server's clock runs on while the device sleeps: a countdown read on waking is as far on as the
// server's.
TEST(Chronos, ServerTimeCountsTheTimeTheDeviceSlept) {
    const Runtime runtime;
    SteppedClock clock(DateTime(2030, 1, 1));
    Chronos::SetTimeSync(TimeSync(36'450));
    clock.Advance(TimeSpan::FromSeconds(10));
    clock.Suspend(TimeSpan::FromMinutes(20));
    clock.Advance(TimeSpan::FromSeconds(5));

    EXPECT_EQ(Chronos::SyncedRealTimeUtc(), DateTime(1970, 1, 1, 10, 27, 45));
    EXPECT_EQ(Chronos::CurrentRealTimeUtc(), DateTime(2030, 1, 1, 0, 20, 15));
}

TEST(Chronos, AnUnsignedServerTimeIsReadWholeAndPastTheLastDateAsTheLastDate) {
    const DateTime last(9999, 12, 31, 23, 59, 59);
    struct Case {
        uint64_t Seconds;
        DateTime Expected;
    };
    const Case cases[] = {
        {0, DateTime(1970, 1, 1)},
        {36'450, DateTime(1970, 1, 1, 10, 7, 30)},
        {253'402'300'799, last},
        {253'402'300'800, last},
        {uint64_t{1} << 62, last},
        // The server means these as "never": taken as signed they were dates before 1970.
        {uint64_t{1} << 63, last},
        {(uint64_t{1} << 63) + 1, last},
        {UINT64_MAX - 1, last},
        {UINT64_MAX, last},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Chronos::FromServerTimestampS(c.Seconds), c.Expected) << c.Seconds;
    }
    // Narrower integers keep their sign: an unsigned one is never read as negative.
    EXPECT_EQ(Chronos::FromServerTimestampS(UINT32_MAX), DateTime(2106, 2, 7, 6, 28, 15));
    EXPECT_EQ(Chronos::FromServerTimestampS(-1), DateTime(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(Chronos::FromServerTimestampS(int64_t{-1}), DateTime(1969, 12, 31, 23, 59, 59));
    EXPECT_EQ(TimeSync(UINT64_MAX).RealTimeUtc().Year(), 9999);
}

// A reply's server time that was left out, or that names no date, leaves the clock as the last sync set it.
TEST(Chronos, OnlyAServerTimeThatNamesADateSyncsTheClock) {
    const Runtime runtime;
    SteppedClock clock(DateTime(2030, 1, 1));
    const DateTime synced(2027, 1, 3, 10, 7, 0);
    const auto syncedS = static_cast<uint64_t>((synced - DateTime(1970, 1, 1)).TotalSeconds());
    Chronos::SyncWithServer(syncedS);
    EXPECT_EQ(Chronos::SyncedRealTimeUtc(), synced);
    struct Case {
        uint64_t Seconds;
        DateTime Expected;
    };
    const Case cases[] = {
        {0, synced},
        {253'402'300'800, synced},
        {253'402'300'799'999, synced},
        {UINT64_MAX, synced},
        {36'450, DateTime(1970, 1, 1, 10, 7, 30)},
        {253'402'300'799, DateTime(9999, 12, 31, 23, 59, 59)},
    };
    for (const Case& c : cases) {
        Chronos::SyncWithServer(syncedS);
        Chronos::SyncWithServer(c.Seconds);
        EXPECT_EQ(Chronos::SyncedRealTimeUtc(), c.Expected) << c.Seconds;
    }
}

TEST(Procrastinator, CallbacksWaitForALaterFrameAndSurviveEachOther) {
    Runtime runtime;
    const auto procrastinator = New<Procrastinator>();
    std::string calls;
    const auto note = [&](char name) { return Action{Unowned, [&calls, name] { calls += name; }}; };
    const auto tick = [&] {
        procrastinator->TickUpdate();
        runtime.Step(3.0f);
        calls += '.';
    };
    procrastinator->Delay([] { throw std::runtime_error("no"); });
    procrastinator->Delay({Unowned, [&] { procrastinator->Delay(note('b')); }});
    procrastinator->Delay(note('a'));
    procrastinator->Delay(note('c'), 0.75f);
    procrastinator->Delay({procrastinator, &Procrastinator::Shutdown}, 1.0f);
    procrastinator->Delay(note('x'), 1.0f);

    for (int frame = 0; frame < 6; ++frame) {
        tick();
    }

    EXPECT_EQ(calls, ".a.b.c...");
}

// A frame in which a crowd of callbacks is due, between others that wait: all run in that one tick, in their
// order, the others keep theirs, and the tick takes time in proportion to the crowd (one that moved every
// later entry up for each that ran took twenty seconds here).
TEST(Procrastinator, ThousandsDueInOneFrameRunInOrderAndQuickly) {
    Runtime runtime;
    const auto procrastinator = New<Procrastinator>();
    constexpr int COUNT = 40000;
    std::vector<int> ran;
    ran.reserve(COUNT);
    for (int i = 0; i < COUNT; ++i) {
        procrastinator->Delay({Unowned, [&ran, i] { ran.push_back(i); }}, i % 4 == 3 ? 0.2f : 0.0f);
    }
    procrastinator->Delay(
        {Unowned, [&] { procrastinator->Delay({Unowned, [&ran] { ran.push_back(-1); }}); }});
    runtime.Step(0.1f);

    const auto start = std::chrono::steady_clock::now();
    procrastinator->TickUpdate();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ASSERT_EQ(ran.size(), COUNT / 4 * 3);
    EXPECT_TRUE(std::ranges::is_sorted(ran));
    EXPECT_TRUE(std::ranges::none_of(ran, [](int i) { return i % 4 == 3; }));

    ran.clear();
    runtime.Step(0.5f);
    procrastinator->TickUpdate();
    ASSERT_EQ(ran.size(), COUNT / 4 + 1);
    EXPECT_EQ(ran.front(), 3);
    EXPECT_EQ(ran[1], 7);
    EXPECT_EQ(ran.back(), -1)
        << "scheduled in the first pass, it runs after those that were listed before it";
}

// A callback that throws what no guard catches leaves the list whole: those before it that wait keep their
// place, and those after it run in a later tick.
TEST(Procrastinator, ACallbackThatThrowsPastItsGuardLeavesTheRestToLaterTicks) {
    Runtime runtime;
    const auto procrastinator = New<Procrastinator>();
    std::string calls;
    const auto note = [&](char name) { return Action{Unowned, [&calls, name] { calls += name; }}; };
    procrastinator->Delay(note('a'), 0.2f);
    procrastinator->Delay(note('b'));
    procrastinator->Delay([] { throw 1; });
    procrastinator->Delay(note('c'));
    runtime.Step(0.1f);
    EXPECT_THROW(procrastinator->TickUpdate(), int);
    EXPECT_EQ(calls, "b");

    runtime.Step(0.25f);
    procrastinator->TickUpdate();
    runtime.Step(0.25f);
    procrastinator->TickUpdate();
    EXPECT_EQ(calls, "bac");
}

}  // namespace
}  // namespace Tessark
