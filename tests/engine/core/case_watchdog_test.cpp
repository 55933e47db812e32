#include <gmock/gmock.h>
#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "support/engine/case_watchdog.h"

extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace Engine::Testing {
namespace {

using namespace std::chrono_literals;

/// The program that hangs is a child of this one, which sees what it printed and how it ended.
TEST(CaseWatchdog, ACaseThatWaitsForeverIsNamedWithEveryThreadsStackAndFails) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only a symbolizing sanitizer names the functions in a stack.
    const std::string ownFrame = __sanitizer_print_stack_trace != nullptr
                                     ? ".*ACaseThatWaitsForeverIsNamedWithEveryThreadsStackAndFails_Test"
                                     : "";
    EXPECT_EXIT(
        {
            std::mutex mutex;
            std::condition_variable never;
            std::thread waiter([&] {
                pthread_setname_np(pthread_self(), "held waiter");
                std::unique_lock lock(mutex);
                never.wait(lock, [] { return false; });
            });
            waiter.detach();
            LimitThisCase(200ms);
            std::this_thread::sleep_for(10min);
        },
        testing::ExitedWithCode(EXIT_FAILURE),
        "The case CaseWatchdog.ACaseThatWaitsForeverIsNamedWithEveryThreadsStackAndFails ran past its limit.*"
        "Thread [0-9]+ \\(held waiter\\):" +
            ownFrame + ".*was ended by the watchdog");
}

}  // namespace
}  // namespace Engine::Testing
