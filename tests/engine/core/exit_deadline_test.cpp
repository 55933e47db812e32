#include "engine/core/exit_deadline.h"

#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/worker.h"
#include "support/engine/stalled_waits.h"

namespace Engine {
namespace {

using namespace std::chrono_literals;

// A worker held outside the clock, as by a stalled disk, holds the end of the program, which waits for it,
// only as long as the deadline's patience: the process then ends at once and names it.
TEST(ExitDeadline, EndsAnEndThatAStuckWorkerHoldsAndNamesIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Testing::Gate disk;
            const ExitDeadline deadline(50ms);
            const Worker writer("stalled disk", [&](Worker&) { disk.Pass(); });
        },
        testing::ExitedWithCode(ExitDeadline::EXIT_CODE), "the workers stalled disk still running");
}

// What holds the end may be no worker but the network, with bytes on their way that no one takes.
TEST(ExitDeadline, NamesTheTransfersOnTheirWay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const Clock::Activity transfer;
            const ExitDeadline deadline(50ms);
            Testing::Gate peer;
            peer.Pass();
        },
        testing::ExitedWithCode(ExitDeadline::EXIT_CODE),
        "no worker and 1 transfer on its way still running");
}

// An end that comes in time is left alone, and ends the watch with it.
TEST(ExitDeadline, AnEndInTimeEndsNothing) {
    const auto start = std::chrono::steady_clock::now();
    {
        const ExitDeadline deadline(10s);
        const Worker quick("quick", [](Worker& self) { self.Sleep(TimeSpan::FromMilliseconds(5)); });
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

}  // namespace
}  // namespace Engine
