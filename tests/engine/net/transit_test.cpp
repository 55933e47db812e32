#include <gmock/gmock.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/net/transit.h"

namespace Engine {
namespace {

/// A server in this process may still be answering on its own thread when the program ends: its lookups of
/// a client must not reach what the program's exit has taken down.
TEST(Transit, AServerThreadLooksUpItsClientWhileTheProgramExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // One waiting client, so that a lookup of another goes through the list of those that wait.
            static const auto waiting = std::make_shared<Transit>();
            waiting->Publish(40001);
            static std::atomic<bool> isLooking = false;
            std::thread server([] {
                for (;;) {
                    Transit::Join(40002);
                    isLooking = true;
                }
            });
            server.detach();
            while (!isLooking) {
                std::this_thread::yield();
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Engine
