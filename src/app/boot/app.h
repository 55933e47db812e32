#pragma once

#include "engine/di/container.h"
#include "framework/tessark.h"

namespace Taviolo {

class BootstrapConfig;

/// What a run starts into: the game, or the developers' preview tool, which has a scene and a container of
/// its own below the framework's services and none of the game's.
enum class AppMode { Game, PreviewTool };

/// One run of the game within a `Runtime`: the first scene, the two containers and their ticks.
class App {
public:
    /// The scene that the preview tool starts from; its installer builds the tool's container.
    static constexpr const char* PREVIEW_SCENE_NAME = "vossel_main";

    /// Builds the containers. Bindings that are added before `Start` take the place of the game's own. The
    /// preview tool's game container stays empty.
    explicit App(const Ref<BootstrapConfig>& config, AppMode mode = AppMode::Game);

    /// Shuts the services down.
    ~App();

    App(const App&) = delete;
    App& operator=(const App&) = delete;

    void Start();

    /// The framework's services, and the game's, which reach those too.
    Container& Project() const { return *_project; }
    Container& Game() const { return *_game; }

private:
    Ref<Container> _project = New<Container>();
    Ref<Container> _game = _project->CreateChild();
    AppMode _mode;
    bool _hasStarted = false;
};

}  // namespace Taviolo
