#pragma once

#include "engine/scene/component.h"

namespace Engine {

/// Keeps, for the frame loop, the lists of components that are due a hook, and the deferred destructions.
class ComponentScheduler {
public:
    /// The component has been enabled. It leaves the lists by itself when it no longer is.
    static void Enlist(Component& component);

    static void FixedStep();
    static void Update();
    static void LateUpdate();

    static void DestroyLater(SceneObject& object, float delayS);
    static void DestroyLater(Component& component);
    static void DestroyDue();

private:
    static void StartNewcomers();
    static void Run(Component::Tick tick, void (Component::*hook)());
};

}  // namespace Engine
