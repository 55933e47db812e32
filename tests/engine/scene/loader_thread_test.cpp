#include "engine/scene/loader_thread.h"

#include <gmock/gmock.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace Engine {
namespace {

using testing::ElementsAre;

// Jobs run off the main thread one at a time in the order given, and each end is heard of on the main thread
// in a later frame, in that order too. A job that throws is logged there, and its end is not called.
TEST(LoaderThread, RunsJobsInOrderOffTheMainThreadAndReportsInALaterFrame) {
    Runtime runtime;
    std::vector<std::string> logged;
    const LogHook hook([&](LogSeverity, std::string_view text) { logged.emplace_back(text); });
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> ran;  // Touched only by the loader thread until `Finish`.
    std::vector<std::string> heard;
    for (int job = 0; job < 3; ++job) {
        LoaderThread::Run<int>(
            [&ran, job, main] {
                if (std::this_thread::get_id() == main) {
                    throw std::logic_error("ran on the main thread");
                }
                ran.push_back(job);
                return job * 10;
            },
            {Unowned, [&heard](int result) { heard.push_back(std::to_string(result)); }});
    }
    LoaderThread::Run<int>([]() -> int { throw std::runtime_error("the disk went away"); },
                           {Unowned, [&heard](int) { heard.emplace_back("thrown"); }});
    LoaderThread::Run([] {}, {Unowned, [&heard] { heard.emplace_back("plain"); }});
    EXPECT_TRUE(heard.empty()) << "nothing is heard of inside the call";
    EXPECT_EQ(LoaderThread::Pending(), 5);

    LoaderThread::Finish();
    EXPECT_THAT(ran, ElementsAre(0, 1, 2));
    EXPECT_TRUE(heard.empty()) << "nor before the next frame";
    runtime.Step();
    EXPECT_THAT(heard, ElementsAre("0", "10", "20", "plain"));
    EXPECT_EQ(LoaderThread::Pending(), 0);
    EXPECT_THAT(logged, ElementsAre(testing::HasSubstr("the disk went away")));
}

// What waits when the app ends still runs, so that nothing given to be written is lost.
TEST(LoaderThread, TheAppsEndRunsWhatStillWaits) {
    bool ran = false;
    {
        Runtime runtime;
        LoaderThread::Run([&ran] { ran = true; });
    }
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace Engine
