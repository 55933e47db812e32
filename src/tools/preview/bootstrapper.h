#pragma once

#include "engine/di/container.h"
#include "framework/jobs/job_executor.h"

namespace Tessark {
class AssetManager;
class DispatchSystem;
class InputSystem;
class Procrastinator;
}  // namespace Tessark

namespace Tessark::Audio {
class AudioSystem;
}

namespace Tessark::UI {
class ViewController;
}

namespace Taviolo {
class ScrimController;
}

namespace Tessark::Vossel {

class AssetManifestController;
class DownloadManifestJob;
class VosselStateMachine;

/// Starts the preview tool: the asset server's manifests, the scrims and the sounds, one after another, and
/// then the main state. It also takes down what the tool started, once.
class Bootstrapper final : public Object, public IInitializable, public IDisposable {
public:
    void Initialize() override;
    void Dispose() override;

    bool IsShutdown() const { return _isShutdown; }

private:
    void FinishBootup();

    Inject<Container> _vosselContainer{this};
    Inject<AssetManager> _assetManager{this};
    Inject<AssetManifestController> _assetManifestController{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<InputSystem> _inputSystem{this};
    Inject<UI::ViewController> _viewController{this};
    Inject<VosselStateMachine> _stateMachine{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<Taviolo::ScrimController> _scrimController{this};
    Inject<Audio::AudioSystem> _audioSystem{this};
    Ref<SyncJobExecutor> _executor = New<SyncJobExecutor>();
    /// While it waits for an address, it holds the boot queue.
    Ref<DownloadManifestJob> _downloadManifestJob;
    bool _isShutdown = false;
};

}  // namespace Tessark::Vossel
