#include <gmock/gmock.h>

#include <functional>
#include <future>
#include <string>
#include <thread>

#include "engine/core/stepped_clock.h"
#include "engine/core/worker.h"
#include "support/engine/stalled_waits.h"

namespace Engine {
namespace {

using testing::ElementsAre;

TEST(SteppedClock, ALongJumpGivesWorkersEveryStepOnTheWay) {
    SteppedClock clock(DateTime(2030, 1, 1));
    std::vector<double> ticks;
    Worker worker("ticker", [&](Worker& self) {
        while (self.Sleep(TimeSpan::FromSeconds(30))) {
            ticks.push_back(Clock::Elapsed().TotalSeconds());
        }
    });
    worker.Wake();
    clock.Advance(TimeSpan::FromSeconds(100));

    EXPECT_THAT(ticks, ElementsAre(30, 60, 90));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2030, 1, 1, 0, 1, 40));
    EXPECT_EQ(clock.UntilNextWake(), TimeSpan::FromSeconds(20));
}

// While the device sleeps nothing runs: the date and the time passed move on, while the awake clock and the
// workers that pace themselves by it stand still, and take up their steps again from where they were.
TEST(SteppedClock, ADeviceAsleepMovesTheDateAndTheTimePassedButNoWorker) {
    SteppedClock clock(DateTime(2030, 1, 1));
    std::vector<double> ticks;
    Worker worker("ticker", [&](Worker& self) {
        while (self.Sleep(TimeSpan::FromSeconds(30))) {
            ticks.push_back(Clock::AwakeElapsed().TotalSeconds());
        }
    });
    worker.Wake();
    clock.Advance(TimeSpan::FromSeconds(40));
    clock.Suspend(TimeSpan::FromMinutes(10));

    EXPECT_THAT(ticks, ElementsAre(30));
    EXPECT_EQ(Clock::UtcNow(), DateTime(2030, 1, 1, 0, 10, 40));
    EXPECT_EQ(Clock::Elapsed(), TimeSpan::FromSeconds(640));
    EXPECT_EQ(Clock::AwakeElapsed(), TimeSpan::FromSeconds(40));
    EXPECT_EQ(clock.UntilNextWake(), TimeSpan::FromSeconds(20));

    clock.Advance(TimeSpan::FromSeconds(20));
    EXPECT_THAT(ticks, ElementsAre(30, 60));
    EXPECT_EQ(Clock::Elapsed(), TimeSpan::FromSeconds(660));
    EXPECT_THROW(clock.Suspend(TimeSpan::FromSeconds(-1)), std::invalid_argument);
}

TEST(SteppedClock, IsNotIdleUntilWokenWorkersAndActivitiesAreDone) {
    SteppedClock clock;
    int rounds = 0;
    Worker worker("rounds", [&](Worker& self) {
        while (self.WaitForWake()) {
            ++rounds;
        }
    });
    for (int round = 1; round <= 200; ++round) {
        worker.Wake();
        ASSERT_TRUE(clock.WaitUntilIdle());
        ASSERT_EQ(rounds, round);
    }

    Clock::Activity transfer;
    EXPECT_FALSE(clock.WaitUntilIdle(std::chrono::milliseconds(5)));
    const std::jthread receiver([arrived = std::move(transfer)]() mutable { arrived.End(); });
    EXPECT_TRUE(clock.WaitUntilIdle());
}

/// A worker that, each second of the clock, writes to a disk that stands still until it is opened. The disk
/// opens before the worker is stopped, which would otherwise wait for it.
struct HeldWriter {
    ~HeldWriter() { disk.Open(); }

    Testing::Gate disk;
    int ticks = 0;
    Worker writer{"writer", [this](Worker& self) {
                      while (self.Sleep(TimeSpan::FromSeconds(1))) {
                          disk.Pass();
                          ++ticks;
                      }
                  }};
};

/// Advances the clock by a second, and gives what it threw.
std::string AdvanceASecond(const std::function<void(TimeSpan)>& advance) {
    try {
        advance(TimeSpan::FromSeconds(1));
    } catch (const std::runtime_error& thrown) {
        return thrown.what();
    }
    return "";
}

// A worker held outside the clock, as by a disk or a lock, keeps time from moving on only as long as the
// clock's patience, and the clock then names it; once it is let go, it sleeps on the clock again.
TEST(SteppedClock, GivesUpOnAWorkerHeldElsewhereAndNamesIt) {
    using namespace std::chrono_literals;
    SteppedClock clock(DateTime(2030, 1, 1), 50ms);
    HeldWriter held;
    const Worker idle("idle", [](Worker& self) {
        while (self.WaitForWake()) {
        }
    });
    // Both asleep first, however slowly the machine starts them.
    ASSERT_TRUE(clock.WaitUntilIdle());

    std::string error;
    const auto advance = [&] { error = AdvanceASecond([&](TimeSpan span) { clock.Advance(span); }); };
    EXPECT_TRUE(Testing::EndsWithin(20s, advance, [&] { held.disk.Open(); }));
    EXPECT_EQ(error, "A worker did not go back to sleep: writer");

    held.disk.Open();
    EXPECT_TRUE(clock.WaitUntilIdle());
    EXPECT_EQ(held.ticks, 1);
    EXPECT_EQ(clock.UntilNextWake(), TimeSpan::FromSeconds(1)) << "the writer sleeps on the clock again";
}

// A test's clock that gives up shows the stack of the worker that held it.
TEST(SteppedClock, AGiveUpShowsWhereTheWorkerIsHeld) {
#if defined(__SANITIZE_THREAD__) || __has_feature(thread_sanitizer)
    GTEST_SKIP() << "the stack printer's signal handler allocates, which the thread sanitizer reports";
#endif
    using namespace std::chrono_literals;
    SteppedClock clock(DateTime(2030, 1, 1), 50ms);
    HeldWriter held;
    ASSERT_TRUE(clock.WaitUntilIdle());

    std::string error;
    const auto advance = [&] {
        error = AdvanceASecond([&](TimeSpan span) { Testing::AdvanceShowingWhatHoldsIt(clock, span); });
    };
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Testing::EndsWithin(20s, advance, [&] { held.disk.Open(); }));
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_EQ(error, "A worker did not go back to sleep: writer");
    EXPECT_THAT(shown, testing::HasSubstr("(writer):\n"));
    EXPECT_THAT(shown, testing::HasSubstr("Pass"));
}

TEST(Worker, SleepsInRealTimeAndIsStoppedByItsDestructor) {
    std::promise<TimeSpan> slept;
    const Worker worker("sleeper", [&](Worker& self) {
        const TimeSpan start = Clock::AwakeElapsed();
        self.Sleep(TimeSpan::FromMilliseconds(20));
        slept.set_value(Clock::AwakeElapsed() - start);
        EXPECT_FALSE(self.Sleep(TimeSpan::FromDays(1)));
    });
    EXPECT_GE(slept.get_future().get(), TimeSpan::FromMilliseconds(20));
}

// The machine's two clocks run together while it is awake; the one that counts sleep never runs behind.
TEST(Clock, TheTimePassedNeverRunsBehindTheTimeAwake) {
    const TimeSpan passed = Clock::Elapsed();
    const TimeSpan awake = Clock::AwakeElapsed();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const TimeSpan awakeSince = Clock::AwakeElapsed() - awake;
    const TimeSpan passedSince = Clock::Elapsed() - passed;
    EXPECT_GE(awakeSince, TimeSpan::FromMilliseconds(20));
    EXPECT_GE(passedSince, awakeSince - TimeSpan::FromMilliseconds(1));
    EXPECT_LT(passedSince, awakeSince + TimeSpan::FromSeconds(1));
}

}  // namespace
}  // namespace Engine
