/*
 * Gives the step upwards that `FindHandler` repeats until it meets a handler or runs out of
 * parents.
 */
#include "engine/ui/event_handlers.h"

#include "engine/scene/transform.h"

namespace Engine {

Ref<SceneObject> UiEvents::ParentOf(const SceneObject& object) {
    const Ref<Transform> parent = object.GetTransform()->Parent();
    return parent ? parent->GetSceneObject() : nullptr;
}

}  // namespace Engine
