#include <gmock/gmock.h>

#include <future>

#include "engine/core/stepped_clock.h"
#include "engine/core/worker.h"

namespace Engine {
namespace {

using testing::ElementsAre;

TEST(SteppedClock, ALongJumpGivesWorkersEveryStepOnTheWay) {
    SteppedClock clock(DateTime(2030, 1, 1));
    std::vector<double> ticks;
    Worker worker([&](Worker& self) {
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

TEST(SteppedClock, IsNotIdleUntilWokenWorkersAndActivitiesAreDone) {
    SteppedClock clock;
    int rounds = 0;
    Worker worker([&](Worker& self) {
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

TEST(Worker, SleepsInRealTimeAndIsStoppedByItsDestructor) {
    std::promise<TimeSpan> slept;
    const Worker worker([&](Worker& self) {
        const TimeSpan start = Clock::Elapsed();
        self.Sleep(TimeSpan::FromMilliseconds(20));
        slept.set_value(Clock::Elapsed() - start);
        EXPECT_FALSE(self.Sleep(TimeSpan::FromDays(1)));
    });
    EXPECT_GE(slept.get_future().get(), TimeSpan::FromMilliseconds(20));
}

}  // namespace
}  // namespace Engine
