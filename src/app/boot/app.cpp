#include "app/boot/app.h"

#include "app/boot/bootstrapper.h"
#include "app/boot/installers.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/runtime.h"

namespace Taviolo {

App::App(const Ref<BootstrapConfig>& config, AppMode mode) : _mode(mode) {
    ProjectInstaller::InstallBindings(*_project, config);
    if (_mode == AppMode::PreviewTool) {
        // The tool's scene builds its own container below the project's, from the default one.
        _project->MakeDefault();
        return;
    }
    _game->MakeDefault();
    GameInstaller::InstallBindings(*_game);
}

App::~App() {
    if (_hasStarted) {
        Runtime::On(FramePhase::Update).RemoveAllOf(_game.Get());
        Runtime::On(FramePhase::Update).RemoveAllOf(_project.Get());
        if (_mode == AppMode::Game) {
            Guarded([this] { _game->Resolve<Bootstrapper>()->Shutdown(); }, "shutdown");
        }
    }
    // Components use services as they go, and the preview tool's scene disposes its container here.
    for (const Ref<Scene>& scene : std::vector(Scene::All())) {
        if (scene) {
            scene->UnloadNow();
        }
    }
    _project->Dispose();
}

void App::Start() {
    if (_mode == AppMode::PreviewTool) {
        _hasStarted = true;
        _project->Start();
        Runtime::On(FramePhase::Update).Add({_project, &Container::Tick});
        SceneLoader::Load(PREVIEW_SCENE_NAME, SceneLoadMode::Single);
        return;
    }
    SceneLoader::Load("main", SceneLoadMode::Single);
    _hasStarted = true;
    _project->Start();
    _game->Start();
    Runtime::On(FramePhase::Update).Add({_game, &Container::Tick});
    Runtime::On(FramePhase::Update).Add({_project, &Container::Tick});
}

}  // namespace Taviolo
