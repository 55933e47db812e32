#pragma once

#include <vector>

#include "framework/jobs/job.h"
#include "framework/logging/log.h"

namespace Tessark {

/// Runs a list of cooperative jobs and calls back when all have reported. An executor lives for as long as
/// its owner holds it or a job's `finished` is still out, so a local one needs no keeping:
///
///     const auto executor = New<AsyncJobExecutor>();
///     executor->Add({this, &Shop::LoadView});
///     executor->Execute({this, &Shop::OnReady});
///
/// The jobs and the completion of an executor that is a member name their owner as `Weak{this}`.
class AJobExecutor : public Object, public Loggable<LogCategory::Job> {
public:
    bool HasJobs() const { return !_jobs.empty(); }

    void Add(Ref<IJob> job);
    void Add(AnonymousJob::Work work);
    /// Drops the jobs. During a run it also stops the run: the jobs still running go on by themselves, but
    /// none after them starts and `executed` is not called.
    void ClearJobs();

    /// Starts a run. `executed` is called once, also when there is nothing to run or a run is under way.
    void Execute(Action executed, bool clearOnFinish = false);

    /// From now on a job that throws as it starts is logged and counts as done, so that the run goes on: for
    /// work that must end whatever befalls one step, as that between two screens. Else the exception goes to
    /// whoever started the job, which is the caller of `Execute` or the report of the job before it.
    void GoOnPastThrowingJobs() { _goesOnPastThrows = true; }

protected:
    virtual void BeginExecution() = 0;
    virtual void FinishJob() = 0;

    void FinishExecuting();
    /// The `finished` of the job at `index` in this run. It counts once: a second report of the job, or a
    /// report that outlives its run, is let pass.
    Action ReportOf(size_t index);
    /// Starts the job at `index` in this run.
    void StartJob(const Ref<IJob>& job, size_t index);

    std::vector<Ref<IJob>> _jobs;
    int _remainingJobs = 0;

private:
    bool IsExecuting() const { return _remainingJobs > 0; }

    Action _executed;
    bool _clearOnFinish = false;
    bool _goesOnPastThrows = false;
    /// Numbers the runs, and marks the jobs of this one that have reported.
    int _run = 0;
    std::vector<bool> _hasReported;
};

/// Starts each job when the one before it has reported.
class SyncJobExecutor final : public AJobExecutor {
private:
    void BeginExecution() override;
    void FinishJob() override;
    void ExecuteNextJob();
};

/// Starts all jobs at once.
class AsyncJobExecutor final : public AJobExecutor {
private:
    void BeginExecution() override;
    void FinishJob() override;
};

}  // namespace Tessark
