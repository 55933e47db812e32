/*
 * Keeps one shared list of root transforms and tells, by walking up from a component's transform,
 * whether it stands under one of them.
 */
#include "engine/scene/still_objects.h"

#include <vector>

#include "engine/core/app_static.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Engine::StillObjects {
namespace {

AppStatic<std::vector<Ref<Transform>>> s_roots;

}  // namespace

void Hold(std::span<const Ref<Transform>> roots) {
    s_roots->assign(roots.begin(), roots.end());
}

void Release() {
    s_roots->clear();
}

bool Holds(const Component& component) {
    if (s_roots->empty()) {
        return false;
    }
    const Ref<Transform> where = component.GetTransform();
    if (!where) {
        return false;
    }
    for (const Ref<Transform>& root : *s_roots) {
        // A root counts as held itself, since IsChildOf is true for the same transform; null
        // entries are passed over.
        if (root && where->IsChildOf(*root)) {
            return true;
        }
    }
    return false;
}

}  // namespace Engine::StillObjects
