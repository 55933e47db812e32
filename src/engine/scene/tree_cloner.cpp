/*
 * Copies a tree of scene objects in separate passes: structure, attach hooks, field values, then
 * loaded hooks. The first pass fills a list of component pairs, which the later ones walk, and a
 * map from originals to copies, by which references inside the tree are turned to the copies.
 * Neither is emptied, so an instance serves for one Clone.
 */
#include "engine/scene/tree_cloner.h"

#include "engine/core/reflection.h"
#include "engine/scene/scene.h"

namespace Engine {

Ref<SceneObject> TreeCloner::Clone(const SceneObject& original, const Ref<Transform>& parent) {
    const Ref<SceneObject> root = Scene::Dormant()->CreateObject(original.Name());
    try {
        CopyStructure(original, *root);
        for (const auto& [source, copy] : _components) {
            copy->OnAttached();
        }
        // Needs the whole structure to be there, since a field may refer to an object anywhere in
        // the tree.
        for (const auto& [source, copy] : _components) {
            CopyFields(*source, *copy);
        }
        for (const auto& [source, copy] : _components) {
            copy->OnFieldsLoaded();
        }
    } catch (...) {
        // A throw from any pass must not leave half a copy behind in the dormant scene.
        root->DestroyNow();
        throw;
    }

    if (parent) {
        root->GetTransform()->SetParent(parent, Keep::Local);
    } else {
        Scene::Active()->Add(root);
    }
    return root;
}

Object* TreeCloner::CounterpartOf(const Object* original) const {
    const auto found = _counterparts.find(original);
    return found != _counterparts.end() ? found->second : nullptr;
}

void TreeCloner::CopyStructure(const SceneObject& original, SceneObject& copy) {
    _counterparts[&original] = &copy;
    copy._tag = original._tag;
    copy._layer = original._layer;
    copy._isActiveSelf = original._isActiveSelf;

    const Transform& placement = *original._transform;
    copy._transform->SetLocalPosition(placement.LocalPosition());
    copy._transform->SetLocalRotation(placement.LocalRotation());
    copy._transform->SetLocalScale(placement.LocalScale());

    for (const Ref<Component>& source : original._components) {
        // The new object already has a plain transform, so that one is paired with the source's;
        // other types, those derived from Transform included, are created.
        Ref<Component> component = copy._transform;
        if (source->GetType() != TypeOf<Transform>()) {
            component = Cast<Component>(source->GetType().Create(_scope ? _scope : source->OwnScope()));
            component->_isEnabled = source->_isEnabled;
            copy.Adopt(component);
        }
        _counterparts[source.Get()] = component.Get();
        _components.emplace_back(source, component);
    }
    for (const Ref<Transform>& child : placement.Children()) {
        CopyStructure(child->Host(), *SceneObject::Create(child->Name(), copy._transform));
    }
}

void TreeCloner::CopyFields(Component& original, Component& copy) const {
    const std::vector<Field> sources = FieldsOf(original);
    const std::vector<Field> targets = FieldsOf(copy);
    for (std::size_t index = 0; index < targets.size(); ++index) {
        // Both components are of one type, so their fields match by index.
        targets[index].value.CopyFrom(sources[index].value);
        targets[index].value.ForEachReference([this](const Value& reference) {
            // A reference to a child within the tree becomes one to the child's copy; one to an
            // object outside keeps the value just copied.
            if (Object* counterpart = CounterpartOf(reference.GetReference())) {
                reference.SetReference(counterpart);
            }
        });
    }
}

}  // namespace Engine
