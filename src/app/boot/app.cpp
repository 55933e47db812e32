#include "app/boot/app.h"

#include "app/boot/bootstrapper.h"
#include "app/boot/installers.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/runtime.h"

namespace Taviolo {

App::App(const Ref<BootstrapConfig>& config) {
    _game->MakeDefault();
    ProjectInstaller::InstallBindings(*_project, config);
    GameInstaller::InstallBindings(*_game);
}

App::~App() {
    if (_hasStarted) {
        Runtime::On(FramePhase::Update).RemoveAllOf(_game.Get());
        Runtime::On(FramePhase::Update).RemoveAllOf(_project.Get());
        Guarded([this] { _game->Resolve<Bootstrapper>()->Shutdown(); }, "shutdown");
    }
    // Components use services as they go.
    for (const Ref<Scene>& scene : std::vector(Scene::All())) {
        if (scene) {
            scene->UnloadNow();
        }
    }
    _project->Dispose();
}

void App::Start() {
    SceneLoader::Load("main", SceneLoadMode::Single);
    _hasStarted = true;
    _project->Start();
    _game->Start();
    Runtime::On(FramePhase::Update).Add({_game, &Container::Tick});
    Runtime::On(FramePhase::Update).Add({_project, &Container::Tick});
}

}  // namespace Taviolo
