#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Engine {

/// Makes one deep copy of a tree of scene objects. The copy is built dormant, so no hook of it runs before
/// it is whole.
class TreeCloner {
public:
    explicit TreeCloner(Container* scope) : _scope(scope) {}

    Ref<SceneObject> Clone(const SceneObject& original, const Ref<Transform>& parent);
    /// Null for an object outside the tree.
    Object* CounterpartOf(const Object* original) const;

private:
    void CopyStructure(const SceneObject& original, SceneObject& copy);
    void CopyFields(Component& original, Component& copy) const;

    Container* _scope;
    std::unordered_map<const Object*, Object*> _counterparts;
    std::vector<std::pair<Ref<Component>, Ref<Component>>> _components;
};

}  // namespace Engine
