#include "framework/jobs/job_executor.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace Tessark {
namespace {

using testing::ElementsAre;

class Jobs : public testing::Test {
protected:
    AnonymousJob::Work SlowJob() {
        return {Unowned, [this](Action finished) { running.push_back(finished); }};
    }

    Action CountRun() {
        return {Unowned, [this] { ++finishedRuns; }};
    }

    Runtime runtime;
    std::vector<Action> running;
    int finishedRuns = 0;
    std::vector<std::string> lines;
    LogHook hook{[this](LogSeverity, std::string_view text) { lines.emplace_back(text); }};
};

TEST_F(Jobs, ALocalExecutorLivesUntilItsLastJobReports) {
    {
        const auto executor = New<SyncJobExecutor>();
        executor->Add(SlowJob());
        executor->Add([](Action finished) { finished(); });
        executor->Add(SlowJob());
        executor->Execute(CountRun());
    }
    runtime.Step();
    ASSERT_EQ(running.size(), 1);
    running[0].CallOnce();
    ASSERT_EQ(running.size(), 2);
    EXPECT_EQ(finishedRuns, 0);
    running[1].CallOnce();
    runtime.Step();

    EXPECT_EQ(finishedRuns, 1);
    EXPECT_EQ(LiveObjectCount(TypeOf<SyncJobExecutor>()), 0);
}

TEST_F(Jobs, ARunningExecutorRefusesChangesAndAnswersASecondRunAtOnce) {
    const auto executor = New<AsyncJobExecutor>();
    executor->Add(SlowJob());
    executor->Add(SlowJob());
    executor->Execute(CountRun(), true);
    Log::SetLogContext("Home");
    executor->Execute(CountRun());
    Log::SetLogLevel(LogCategory::Job, LogLevel::None);
    executor->Add(SlowJob());
    EXPECT_EQ(finishedRuns, 1);

    ASSERT_EQ(running.size(), 2);
    running[1]();
    running[0]();

    EXPECT_EQ(finishedRuns, 2);
    EXPECT_FALSE(executor->HasJobs());
    EXPECT_THAT(
        lines,
        ElementsAre("[Job|AsyncJobExecutor|Home] Failed to execute. JobExecutor is already executing."));
}

// Jobs cleared during a run, as by a screen that is left while its reload runs, stop the run without a word:
// the running job goes on, but no job after it starts, and neither its report nor the run's end reaches the
// one who cleared. The executor then takes a new run.
TEST_F(Jobs, JobsClearedDuringARunStopItAfterTheRunningOnes) {
    for (const bool inTurn : {true, false}) {
        SCOPED_TRACE(inTurn ? "one after another" : "all at once");
        running.clear();
        finishedRuns = 0;
        lines.clear();
        const Ref<AJobExecutor> executor =
            inTurn ? Ref<AJobExecutor>(New<SyncJobExecutor>()) : Ref<AJobExecutor>(New<AsyncJobExecutor>());
        executor->Add(SlowJob());
        executor->Add(SlowJob());
        executor->Execute(CountRun());
        const size_t started = running.size();
        executor->ClearJobs();
        EXPECT_FALSE(executor->HasJobs());
        for (size_t index = 0; index < started; ++index) {
            running[index]();
        }
        EXPECT_EQ(running.size(), started) << "no job starts after the clear";
        EXPECT_EQ(finishedRuns, 0);

        executor->Add(SlowJob());
        executor->Execute(CountRun());
        ASSERT_EQ(running.size(), started + 1);
        running.back()();
        EXPECT_EQ(finishedRuns, 1);
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
}

// A job that reports twice, as one whose answer comes after its time-out has reported, counts once: it
// neither starts a later job before the one after it has ended nor ends the run while another still runs.
TEST_F(Jobs, AJobThatReportsTwiceCountsOnce) {
    for (const bool inTurn : {true, false}) {
        SCOPED_TRACE(inTurn ? "one after another" : "all at once");
        running.clear();
        finishedRuns = 0;
        const Ref<AJobExecutor> executor =
            inTurn ? Ref<AJobExecutor>(New<SyncJobExecutor>()) : Ref<AJobExecutor>(New<AsyncJobExecutor>());
        executor->Add(SlowJob());
        executor->Add(SlowJob());
        executor->Add(SlowJob());
        executor->Execute(CountRun());

        const Action first = running[0];
        first();
        first();
        EXPECT_EQ(running.size(), inTurn ? 2u : 3u);
        ASSERT_GE(running.size(), 2u);
        running[1]();
        running[1]();
        EXPECT_EQ(finishedRuns, 0);
        ASSERT_EQ(running.size(), 3u);
        running[2]();
        EXPECT_EQ(finishedRuns, 1);
    }
}

// A job that throws as it starts: by default the exception goes to whoever started it. An executor told to go
// on logs it and counts the job as done, in turn and all at once, also when the job had reported first.
TEST_F(Jobs, AJobThatThrowsAsItStartsIsPassedOnlyWhenTheExecutorGoesOn) {
    const auto broken = [](Action) { throw std::runtime_error("a broken job"); };
    const auto executor = New<SyncJobExecutor>();
    executor->Add(broken);
    EXPECT_THROW(executor->Execute(CountRun()), std::runtime_error);

    for (const bool inTurn : {true, false}) {
        SCOPED_TRACE(inTurn ? "one after another" : "all at once");
        running.clear();
        finishedRuns = 0;
        lines.clear();
        const Ref<AJobExecutor> goingOn =
            inTurn ? Ref<AJobExecutor>(New<SyncJobExecutor>()) : Ref<AJobExecutor>(New<AsyncJobExecutor>());
        goingOn->GoOnPastThrowingJobs();
        goingOn->Add(SlowJob());
        goingOn->Add(broken);
        goingOn->Add([](Action finished) {
            finished();
            throw std::runtime_error("a broken job after its report");
        });
        goingOn->Add(SlowJob());
        goingOn->Execute(CountRun());
        ASSERT_FALSE(running.empty());

        running[0]();
        ASSERT_EQ(running.size(), 2u);
        EXPECT_EQ(finishedRuns, 0);
        running[1]();
        EXPECT_EQ(finishedRuns, 1);
        EXPECT_EQ(std::ranges::count_if(
                      lines,
                      [](const std::string& line) { return line.find("a broken job") != std::string::npos; }),
                  2);
    }
}

}  // namespace
}  // namespace Tessark
