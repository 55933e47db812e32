#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/serialized.h"
#include "engine/scene/routine.h"

namespace Engine {

class SceneObject;
class Transform;

/// Whether a search for components also looks at inactive objects.
enum class Search : std::uint8_t { ActiveOnly, IncludeInactive };

/// What a search for `T` gives: a `Ref` for a component class, a plain pointer (not to be kept) for an
/// interface.
template <class T>
using Found = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, T*>;

/// A piece of behaviour on a scene object, made by `SceneObject::AddComponent` or by a template. A class that
/// templates name, or that is cloned, needs a `REGISTER_TYPE`; a clone copies its `SERIALIZED` fields only.
/// The constructor runs before the component has an object: set up in `OnWake`.
class Component : public Object {
public:
    Ref<SceneObject> GetSceneObject() const;
    Ref<Transform> GetTransform() const;
    /// The scene object's name.
    const std::string& Name() const;

    /// The generator of this component's own, seeded when first asked for by its class and by the names and
    /// places among their siblings of its object and those above it (see `Random::For`): what an animation
    /// draws from it does not change when another draws a number more.
    Random& OwnRandom() const;

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool enabled);
    /// True from `OnEnable` until `OnDisable`: enabled, on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const { return _isRunning; }

    /// Removes this component from its object, later in the frame or at once.
    void DestroyComponent();
    void DestroyComponentNow();

    /// Runs the routine up to its first wait. It stops when the object is deactivated or the component is
    /// destroyed; on an inactive object it does not start.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    /// The searches of `SceneObject`, from this component's object (defined in scene_object.h).
    template <class T>
    Found<T> GetComponent() const;
    template <class T>
    std::vector<Found<T>> GetComponents() const;
    template <class T>
    Found<T> GetComponentInChildren(Search search = Search::ActiveOnly) const;
    template <class T>
    std::vector<Found<T>> GetComponentsInChildren(Search search = Search::ActiveOnly) const;
    template <class T>
    Found<T> GetComponentInParent(Search search = Search::ActiveOnly) const;

    /// The component has joined its object, active or not; its fields are not loaded yet. The place to add
    /// components that this one cannot do without.
    virtual void OnAttached() {}
    /// The loader or a clone has written the serialized fields of the whole tree; before `OnWake`.
    virtual void OnFieldsLoaded() {}
    /// The size of the object's rect changed.
    virtual void OnRectResized() {}
    /// The object, or one above it, was given another parent.
    virtual void OnParentChanged() {}
    /// A direct child was added, removed, reordered, activated or deactivated.
    virtual void OnChildrenChanged() {}

protected:
    /// Once, when the object is first active in the hierarchy, enabled or not.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    /// Once, after the first `OnEnable` and before the first update.
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only for a component that has woken.
    virtual void OnDestroy() {}

    /// The scene object without a count, for hot paths.
    SceneObject& Host() const;

private:
    friend class ComponentScheduler;
    friend class SceneObject;
    friend class Transform;
    friend class TreeCloner;

    enum class Tick : std::uint8_t { Update, LateUpdate, FixedStep };

    // Override these for a call every frame. The versions here take the component off that hook's list,
    // which is why they are private: an override must not call them.
    virtual void OnUpdate();
    virtual void OnLateUpdate();
    virtual void OnFixedStep();

    static constexpr std::uint8_t BitOf(Tick tick) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(tick));
    }

    void RunHook(void (Component::*hook)());
    void SyncState();
    void BeginDestroy();
    void FinishDestroy();

    SceneObject* _host = nullptr;
    mutable std::optional<Random> _ownRandom;
    bool _isEnabled = true;
    bool _isAwake = false;
    bool _isRunning = false;
    bool _isStarted = false;
    bool _isDying = false;
    bool _hasRoutines = false;
    // One bit for each `Tick`.
    std::uint8_t _unusedTicks = 0;
    std::uint8_t _listedTicks = 0;
};

}  // namespace Engine
