#include "engine/scene/loader_thread.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/scene/runtime.h"
#include "support/engine/stalled_waits.h"
#include "support/engine/test_device.h"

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

    EXPECT_TRUE(LoaderThread::Finish());
    EXPECT_THAT(ran, ElementsAre(0, 1, 2));
    EXPECT_TRUE(heard.empty()) << "nor before the next frame";
    runtime.Step();
    EXPECT_THAT(heard, ElementsAre("0", "10", "20", "plain"));
    EXPECT_EQ(LoaderThread::Pending(), 0);
    EXPECT_THAT(logged, ElementsAre(testing::HasSubstr("the disk went away")));
}

// What waits when the app ends still runs, so that nothing given to be written is lost: also what a test
// holds till the latest.
TEST(LoaderThread, TheAppsEndRunsWhatStillWaits) {
    for (const LoaderThread::Order order :
         {LoaderThread::Order::AsTheyCome, LoaderThread::Order::AtOnce, LoaderThread::Order::AsLateAsCanBe}) {
        const LoaderThread::OrderScope chosen{order};
        bool ran = false;
        {
            Runtime runtime;
            LoaderThread::Run([&ran] { ran = true; });
        }
        EXPECT_TRUE(ran) << "in order " << static_cast<int>(order);
    }
}

// A program that ends without the app's end still writes what waited for the loader thread: the thread
// writes it while the exit destroys the program's statics, so nothing that a write uses may go before.
TEST(LoaderThread, TheProgramsExitWritesWhatStillWaits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs the test again from its start, without a test device of its own, and writes where its
    // parent reads.
    constexpr const char* FOLDER_VARIABLE = "TAVIOLO_TEST_EXIT_WRITES_TO";
    if (std::getenv(FOLDER_VARIABLE) == nullptr) {
        setenv(FOLDER_VARIABLE, Testing::TestDevice::Current().Folder.c_str(), 1);
    }
    const std::filesystem::path folder = std::getenv(FOLDER_VARIABLE);
    EXPECT_EXIT(
        {
            // As the game's start does, before the thread has anything to write.
            Files::Write(folder / "at_once", "written on the main thread");
            const LoaderThread::OrderScope held{LoaderThread::Order::AsLateAsCanBe};
            LoaderThread::Run([folder] { Files::WriteOwnerOnly(folder / "held", "written at the exit"); });
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
    unsetenv(FOLDER_VARIABLE);
    EXPECT_EQ(Files::TryRead(folder / "held"), "written at the exit");
}

// A test picks when the thread takes what it is given. At once, the call returns once its job has run; as
// late as can be, the jobs wait, frame after frame, until the loader is told to finish or the app pauses.
// Either way they run in their order, on the loader thread, and their ends are heard of in the frame after.
TEST(LoaderThread, ATestPicksTheEarliestOrTheLatestThatTheJobsRun) {
    Runtime runtime;
    const std::thread::id main = std::this_thread::get_id();
    // Each touched by the loader thread only while the main thread waits for it, or holds it back.
    std::vector<std::string> ran;
    std::vector<std::string> heard;
    const auto give = [&](const std::string& name) {
        LoaderThread::Run(
            [&ran, name, main] {
                ran.push_back(std::this_thread::get_id() == main ? name + " on the main thread" : name);
            },
            {Unowned, [&heard, name] { heard.push_back(name); }});
    };
    {
        const LoaderThread::OrderScope atOnce{LoaderThread::Order::AtOnce};
        give("first");
        EXPECT_THAT(ran, ElementsAre("first")) << "at once, the job has run when the call returns";
        give("second");
        EXPECT_THAT(ran, ElementsAre("first", "second"));
        EXPECT_TRUE(heard.empty()) << "its end is heard of in a later frame";
        runtime.Step();
        EXPECT_THAT(heard, ElementsAre("first", "second"));
    }

    const LoaderThread::OrderScope late{LoaderThread::Order::AsLateAsCanBe};
    give("held");
    give("held too");
    for (int frame = 0; frame < 3; ++frame) {
        runtime.Step();
    }
    EXPECT_THAT(ran, ElementsAre("first", "second")) << "as late as can be, the jobs wait";
    EXPECT_EQ(LoaderThread::Pending(), 2);
    EXPECT_TRUE(LoaderThread::Finish());
    EXPECT_THAT(ran, ElementsAre("first", "second", "held", "held too"));
    EXPECT_THAT(heard, ElementsAre("first", "second")) << "their ends wait for the next frame";
    runtime.Step();
    EXPECT_THAT(heard, ElementsAre("first", "second", "held", "held too"));

    give("until the pause");
    runtime.Step();
    EXPECT_EQ(ran.size(), 4U);
    Application::SetPaused(true);
    EXPECT_EQ(ran.back(), "until the pause") << "a pause writes what waits";
    runtime.Step();
    EXPECT_EQ(heard.back(), "until the pause");
    Application::SetPaused(false);
}

// A disk that stalls holds no caller for longer than it asked to wait: neither a finish, which says that the
// jobs had not all run, nor a pause, which the system would take for a hung app. The job still runs, and is
// heard of, once the disk moves again.
TEST(LoaderThread, AStalledDiskHoldsAFinishOrAPauseOnlyAsLongAsAsked) {
    using namespace std::chrono_literals;
    constexpr auto PATIENCE = 20s;
    // The stalled job has to be under way while the main thread goes on.
    const LoaderThread::OrderScope asTheyCome{LoaderThread::Order::AsTheyCome};
    Runtime runtime;
    std::vector<std::string> logged;
    const LogHook hook([&](LogSeverity, std::string_view text) { logged.emplace_back(text); });
    Testing::Gate disk;
    bool heard = false;
    LoaderThread::Run([&disk] { disk.Pass(); }, {Unowned, [&heard] { heard = true; }});
    ASSERT_TRUE(disk.AwaitHeld(PATIENCE));

    const auto open = [&disk] { disk.Open(); };
    bool finished = true;
    EXPECT_TRUE(Testing::EndsWithin(PATIENCE, [&] { finished = LoaderThread::Finish(10ms); }, open));
    EXPECT_FALSE(finished) << "the job has not run";
    EXPECT_TRUE(Testing::EndsWithin(PATIENCE, [] { Application::SetPaused(true); }, open));
    EXPECT_THAT(logged, testing::Contains(testing::HasSubstr("before the disk had taken")));
    runtime.Step();
    EXPECT_FALSE(heard);

    disk.Open();
    EXPECT_TRUE(LoaderThread::Finish());
    runtime.Step();
    EXPECT_TRUE(heard);
    Application::SetPaused(false);
}

}  // namespace
}  // namespace Engine
