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
        LogError("Failed to clear jobs. Can't clear job queue while JobExecutor is executing.");
        return;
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
    BeginExecution();
}

void AJobExecutor::FinishExecuting() {
    if (_clearOnFinish) {
        _jobs.clear();
    }
    _executed.CallOnce();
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
    At(_jobs, std::ssize(_jobs) - _remainingJobs)->Execute({this, &SyncJobExecutor::FinishJob});
}

void AsyncJobExecutor::BeginExecution() {
    // The last job may end the run, whose completion may change the list.
    const std::vector<Ref<IJob>> jobs = _jobs;
    for (const Ref<IJob>& job : jobs) {
        job->Execute({this, &AsyncJobExecutor::FinishJob});
    }
}

void AsyncJobExecutor::FinishJob() {
    if (--_remainingJobs < 1) {
        FinishExecuting();
    }
}

}  // namespace Tessark
