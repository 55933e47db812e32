/*
 * Resolves the receiver from the root and calls the named method on it with Argument and Asset,
 * inside Guarded; a missing receiver and a missing method end in the same warning.
 */
#include "engine/animation/animation_event.h"

#include "engine/animation/animated_property.h"
#include "engine/core/log.h"
#include "engine/scene/methods.h"
#include "engine/scene/scene_object.h"

namespace Engine {

void AnimationEvent::Fire(const Ref<SceneObject>& root) const {
    if (!root) {
        return;
    }
    const Ref<SceneObject> receiver = FindAnimated(*root, Target);
    Guarded(
        [&] {
            if (!receiver || !InvokeMethod(*receiver, Call, {Argument, Asset})) {
                LogWarning("Nothing on " + root->Path() + " receives the animation event " + Call);
            }
        },
        Call);
}

}  // namespace Engine
