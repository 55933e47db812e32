#pragma once

#include <string>

#include "engine/assets/asset.h"
#include "engine/core/serialized.h"

namespace Engine {

class SceneObject;

/// A call that a clip or a timeline makes when it passes a time: a `CALLABLE_BY_NAME` method of the
/// components on the animated object.
struct AnimationEvent {
    SERIALIZED(float, Time, 0);
    SERIALIZED(std::string, Call);
    SERIALIZED(std::string, Argument);
    SERIALIZED_OPTIONAL(Ref<Engine::Asset>, Asset);
    /// Another receiver, as `FindAnimated` finds it.
    SERIALIZED(std::string, Target);

    /// Does nothing when the root has gone; warns when nobody has the method.
    void Fire(const Ref<SceneObject>& root) const;
};

}  // namespace Engine
