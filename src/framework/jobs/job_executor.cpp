#include "framework/jobs/job_executor.h"

namespace Tessark {

void AJobExecutor::Add(Ref<IJob> job) {
    if (IsExecuting()) {
        LogError("Failed to add job. Can't add new jobs while JobExecutor is executing.");
        return;
    }
    _jobs.push_back(std::move(job));
}

void AJobExecutor::Add(AnonymousJob::Work work) {
    if (IsExecuting()) {
        LogError("Failed to add work. Can't add new jobs while JobExecutor is executing.");
        return;
    }
    _jobs.emplace_back(New<AnonymousJob>(std::move(work)));
}

void AJobExecutor::ClearJobs() {
    if (IsExecuting()) {
        // The run stops where it stands: no job after the running ones starts, and neither their reports nor
        // the run's completion reach anyone, since whoever clears has moved on.
        ++_run;
        _remainingJobs = 0;
        _hasReported.clear();
        _executed = nullptr;
    }
    _jobs.clear();
}

void AJobExecutor::Execute(Action executed, bool clearOnFinish) {
    if (_jobs.empty()) {
        LogWarning("JobExecutor has no jobs to execute.");
        executed();
        return;
    }
    if (IsExecuting()) {
        LogError("Failed to execute. JobExecutor is already executing.");
        executed();
        return;
    }
    _executed = std::move(executed);
    _clearOnFinish = clearOnFinish;
    _remainingJobs = static_cast<int>(_jobs.size());
    ++_run;
    _hasReported.assign(_jobs.size(), false);
    BeginExecution();
}

void AJobExecutor::FinishExecuting() {
    if (_clearOnFinish) {
        _jobs.clear();
    }
    _executed.CallOnce();
}

Action AJobExecutor::ReportOf(size_t index) {
    return {this, [this, index, run = _run] {
                if (run == _run && index < _hasReported.size() && !_hasReported[index]) {
                    _hasReported[index] = true;
                    FinishJob();
                }
            }};
}

void AJobExecutor::StartJob(const Ref<IJob>& job, size_t index) {
    const Action report = ReportOf(index);
    if (!_goesOnPastThrows) {
        job->Execute(report);
        return;
    }
    // A report made before the throw has counted already, and this one is let pass.
    if (!Guarded([&] { job->Execute(report); }, "a job")) {
        report();
    }
}

void SyncJobExecutor::BeginExecution() {
    ExecuteNextJob();
}

void SyncJobExecutor::FinishJob() {
    if (--_remainingJobs < 1) {
        FinishExecuting();
    } else {
        ExecuteNextJob();
    }
}

void SyncJobExecutor::ExecuteNextJob() {
    const auto index = static_cast<size_t>(std::ssize(_jobs) - _remainingJobs);
    // Held here: the job may clear the list as it starts.
    const Ref<IJob> job = At(_jobs, index);
    StartJob(job, index);
}

void AsyncJobExecutor::BeginExecution() {
    // The last job may end the run, whose completion may change the list.
    const std::vector<Ref<IJob>> jobs = _jobs;
    for (size_t index = 0; index < jobs.size(); ++index) {
        StartJob(jobs[index], index);
    }
}

void AsyncJobExecutor::FinishJob() {
    if (--_remainingJobs < 1) {
        FinishExecuting();
    }
}

}  // namespace Tessark
