#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace Engine {

class Container;
class Scene;

/// A node of a scene: a name, a transform and components. Its scene keeps it alive until it is destroyed;
/// from then on every `Ref` to it, to its components and to all below it tests null.
class SceneObject final : public Object {
public:
    /// A new, active object under `parent`, or at the root of the active scene.
    static Ref<SceneObject> Create(std::string name, const Ref<Transform>& parent = nullptr);

    /// The first active object of any scene with that name, or at the end of that path ("Stage/Light").
    static Ref<SceneObject> Find(std::string_view path);
    static Ref<SceneObject> FindWithTag(std::string_view tag);

    const std::string& Name() const { return _name; }
    void SetName(std::string name);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag);
    /// From 0 to 31; see layers.h.
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    Ref<Transform> GetTransform() const;
    Ref<Scene> GetScene() const;
    /// The names from the root down, joined by '/'.
    std::string Path() const;

    bool IsActiveSelf() const { return _isActiveSelf; }
    /// Active itself, under active parents, in a scene (a loaded template is in none).
    bool IsActiveInHierarchy() const { return _isActiveInHierarchy; }
    void SetActive(bool active);

    /// Destroys the object and all below it later in the frame, before layout and drawing.
    void Destroy();
    void Destroy(float delayS);
    void DestroyNow();

    /// A deep copy under `parent`, or at the root of the active scene, with the same local placement.
    /// References within the tree point into the copy, and its components inject from `scope`, or from
    /// the same container as their originals.
    Ref<SceneObject> Clone(const Ref<Transform>& parent = nullptr, Container* scope = nullptr) const;
    /// From now on every component of the tree injects from `scope`.
    void InjectFrom(Container& scope) const;

    /// On an active object the component wakes at once. A subclass of `Transform` takes the place of the
    /// object's transform, and references to the old one test null.
    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args) {
        Ref<T> component = New<T>(std::forward<Args>(args)...);
        Attach(component);
        return component;
    }

    template <class T>
    Ref<T> GetOrAddComponent() {
        Ref<T> component = GetComponent<T>();
        return component ? component : AddComponent<T>();
    }

    /// Adds a component that is on no object yet.
    void Attach(const Ref<Component>& component);
    /// In the order added, after the transform.
    const std::vector<Ref<Component>>& Components() const { return _components; }

    /// Searches by class or interface. Those that go down or up look at this object first, active or not;
    /// going down is depth first.
    template <class T>
    Found<T> GetComponent() const {
        return Found<T>(static_cast<T*>(FindFirst(&As<T>, Scope::Self, Search::IncludeInactive)));
    }
    template <class T>
    Found<T> GetComponentInChildren(Search search = Search::ActiveOnly) const {
        return Found<T>(static_cast<T*>(FindFirst(&As<T>, Scope::Children, search)));
    }
    template <class T>
    Found<T> GetComponentInParent(Search search = Search::ActiveOnly) const {
        return Found<T>(static_cast<T*>(FindFirst(&As<T>, Scope::Parents, search)));
    }
    template <class T>
    std::vector<Found<T>> GetComponents() const {
        return FindAllOf<T>(Scope::Self, Search::IncludeInactive);
    }
    template <class T>
    std::vector<Found<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const {
        return FindAllOf<T>(Scope::Children, search);
    }
    template <class T>
    std::vector<Found<T>> GetComponentsInParent(Search search = Search::ActiveOnly) const {
        return FindAllOf<T>(Scope::Parents, search);
    }
    /// Fills `found`, which it empties first, so that a caller that keeps the list allocates only while it
    /// grows.
    template <class T>
    void GetComponentsInChildren(std::vector<Found<T>>& found, Search search = Search::ActiveOnly) const {
        found.clear();
        Collect(&As<T>, Scope::Children, search, &Append<T>, &found);
    }

private:
    friend class Component;
    friend class Scene;
    friend class Transform;
    friend class TreeCloner;

    enum class Scope : std::uint8_t { Self, Children, Parents };
    using Matcher = void* (*)(Component*);
    using Sink = void (*)(void* list, void* match);

    // A search tests every component that it passes, and most are not what it seeks: a component class is
    // told by its bases, and only interfaces take a `dynamic_cast`.
    template <class T>
    static void* As(Component* component) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return component->IsA<T>() ? static_cast<T*>(component) : nullptr;
        } else {
            return dynamic_cast<T*>(component);
        }
    }

    template <class T>
    static void Append(void* list, void* match) {
        static_cast<std::vector<Found<T>>*>(list)->emplace_back(static_cast<T*>(match));
    }

    template <class T>
    std::vector<Found<T>> FindAllOf(Scope scope, Search search) const {
        std::vector<Found<T>> found;
        Collect(&As<T>, scope, search, &Append<T>, &found);
        return found;
    }

    void* FindFirst(Matcher matcher, Scope scope, Search search) const;
    void* Collect(Matcher matcher, Scope scope, Search search, Sink sink, void* list) const;

    void Adopt(const Ref<Component>& component);
    void ReplaceTransform(const Ref<Transform>& transform);
    void Detach(Component& component);
    void RefreshActive();
    bool ShouldBeActive() const;
    void SpreadActive(std::vector<Ref<Component>>& affected);
    void BeginDestroy(std::vector<SceneObject*>& doomed);
    void FinishDestroy();

    // The tree holds only transforms, so an object keeps itself alive until it is destroyed.
    Ref<SceneObject> _self;
    std::string _name;
    std::string _tag;
    int _layer = 0;
    bool _isActiveSelf = true;
    bool _isActiveInHierarchy = false;
    bool _isDying = false;
    // Set for a root only.
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    std::vector<Ref<Component>> _components;
};

/// Clones the component's object, and gives the component's counterpart in the copy.
Ref<Component> CloneComponent(const Component& original, const Ref<Transform>& parent, Container* scope);

template <class T>
Ref<T> Clone(const Ref<T>& component, const Ref<Transform>& parent = nullptr, Container* scope = nullptr) {
    return Cast<T>(CloneComponent(*component, parent, scope));
}

template <class T>
Found<T> Component::GetComponent() const {
    return Host().GetComponent<T>();
}

template <class T>
std::vector<Found<T>> Component::GetComponents() const {
    return Host().GetComponents<T>();
}

template <class T>
Found<T> Component::GetComponentInChildren(Search search) const {
    return Host().GetComponentInChildren<T>(search);
}

template <class T>
std::vector<Found<T>> Component::GetComponentsInChildren(Search search) const {
    return Host().GetComponentsInChildren<T>(search);
}

template <class T>
Found<T> Component::GetComponentInParent(Search search) const {
    return Host().GetComponentInParent<T>(search);
}

}  // namespace Engine
