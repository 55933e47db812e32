#pragma once

#include "app/boot/service_user.h"
#include "framework/jobs/job_executor.h"

namespace Taviolo {

/// Starts the services, loads what the first screens need, fetches the content and enters the initial state.
/// The orders matter: handlers of an action run in the order in which they were started.
class Bootstrapper final : public AServiceUser,
                           public IInitializable,
                           public Loggable<LogCategory::Bootstrap> {
public:
    void Initialize() override;

    /// A second call does nothing.
    void Shutdown();

private:
    void InitializeFramework();
    void InitializeDomainControllers();
    void InitializeServices();
    void QueueBootJobs();
    void FinishBootUp();
    void ShutdownDomainControllers();

    template <class Service>
    void QueueJob(void (Service::*load)(Action finished)) {
        const Weak<Service> service = Get<Service>();
        _bootJobs->Add({service, load});
    }

    Ref<SyncJobExecutor> _bootJobs = New<SyncJobExecutor>();
    bool _isShutdown = false;
};

}  // namespace Taviolo
