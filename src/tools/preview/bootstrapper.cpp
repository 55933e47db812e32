/*
 * Sets up the tool's services, then runs the rest of the boot as a queue of jobs: download the
 * manifests, load them, prepare the scrims, prepare the audio. When the queue is through,
 * FinishBootup lets go of the jobs and enters the main state. Dispose takes services down again,
 * and can come while the boot is still under way.
 */
#include "tools/preview/bootstrapper.h"

#include "app/kit/scrims/scrim_controller.h"
#include "framework/assets/asset_manager.h"
#include "framework/audio/audio_system.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/http/http_service.h"
#include "framework/input/input_system.h"
#include "framework/time/procrastinator.h"
#include "framework/views/view_controller.h"
#include "tools/preview/asset_manifest_controller.h"
#include "tools/preview/download_manifest_job.h"
#include "tools/preview/main_vossel_state.h"
#include "tools/preview/vossel_state_machine.h"

namespace Tessark::Vossel {

void Bootstrapper::Initialize() {
    // No network dialog runs in the tool: an address that cannot be reached fails, and the form asks again.
    _vosselContainer->Resolve<HttpService>()->SetRetriesOffered(false);
    _inputSystem->Initialize();
    // Every view of the tool is made, and injected, from the tool's container.
    _viewController->Initialize(Ref<Container>(_vosselContainer));
    _assetManager->Initialize();

    // The job is kept in a field as well as in the queue, so that Dispose can reach it.
    _downloadManifestJob = New<DownloadManifestJob>(Ref<AssetManager>(_assetManager), false);
    _executor->Add(_downloadManifestJob);
    _executor->Add(
        {Weak{this}, [this](Action finished) { _assetManifestController->LoadManifest(finished); }});
    _executor->Add({Weak{this}, [this](Action finished) { _scrimController->Initialize(finished); }});
    _executor->Add({Weak{this}, [this](Action finished) { _audioSystem->Initialize(finished); }});
    _executor->Execute({Weak{this}, &Bootstrapper::FinishBootup}, false);
}

void Bootstrapper::FinishBootup() {
    // With the field null, a later Dispose has no download to abandon.
    _downloadManifestJob = nullptr;
    _executor->ClearJobs();
    _stateMachine->EnterState<MainVosselState>(nullptr);
}

void Bootstrapper::Dispose() {
    // The exchange sets the flag and yields its old value, so a second call leaves before a
    // service is shut down again.
    if (std::exchange(_isShutdown, true)) {
        return;
    }
    if (const Ref<DownloadManifestJob> job = std::exchange(_downloadManifestJob, nullptr)) {
        job->Abandon();
    }
    _audioSystem->Shutdown();
    _scrimController->Shutdown();
    _procrastinator->Shutdown();
    _dispatchSystem->Shutdown();
    _assetManifestController->Shutdown();
    _assetManager->Shutdown();
    _viewController->Shutdown();
}

}  // namespace Tessark::Vossel
