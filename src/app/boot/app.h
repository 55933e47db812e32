#pragma once

#include "engine/di/container.h"
#include "framework/tessark.h"

namespace Taviolo {

class BootstrapConfig;

/// One run of the game within a `Runtime`: the first scene, the two containers and their ticks.
class App {
public:
    /// Builds the containers. Bindings that are added before `Start` take the place of the game's own.
    explicit App(const Ref<BootstrapConfig>& config);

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
    bool _hasStarted = false;
};

}  // namespace Taviolo
