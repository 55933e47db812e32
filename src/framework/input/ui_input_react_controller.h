#pragma once

#include <vector>

#include "framework/tessark.h"

namespace Engine {
class SceneObject;
}

namespace Tessark {

class InputSystem;
class UiInputSquish;

/// Animates the squishes that are under way, so that those at rest cost nothing.
class UiInputReactController final : public Object {
public:
    void Initialize();
    void Shutdown();
    void TickUpdate();
    void AddActiveSquish(const Ref<UiInputSquish>& squish) { _activeSquishes.push_back(squish); }

private:
    void HandleButtonPressed(const Ref<SceneObject>& button);

    Inject<InputSystem> _inputSystem{this};
    std::vector<Ref<UiInputSquish>> _activeSquishes;
};

}  // namespace Tessark
