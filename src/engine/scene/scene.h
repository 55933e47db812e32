#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Engine {

class AsyncOperation;
class SceneObject;
class Transform;

/// A set of root objects that are loaded and unloaded together. Scenes from content are loaded through
/// engine/assets/scene_loader.h. An unloaded scene tests null.
class Scene final : public Object {
public:
    /// A scene dropped without an unload, as when the app's statics are reset with no runtime to unload
    /// them, destroys its objects still: each holds itself, and would outlive it.
    ~Scene() override;

    /// Adds an empty, loaded scene. The first scene becomes the active one.
    static Ref<Scene> Create(std::string name);
    /// Adds a scene at once, which `fill` fills at the start of the next frame; it is the operation's result.
    static Ref<AsyncOperation> CreateAsync(std::string name, Callback<void(Scene&)> fill);

    /// Every scene in the order added, those still loading too.
    static const std::vector<Ref<Scene>>& All();
    static Ref<Scene> Find(std::string_view name);
    /// Where new objects go. One is made when there is none.
    static Ref<Scene> Active();
    static void SetActive(const Ref<Scene>& scene);

    /// Holds the objects that outlive every load and unload. It is not among `All`.
    static Ref<Scene> Persistent();
    /// Holds loaded templates and trees under construction: nothing in it is active in the hierarchy, so no
    /// hook runs. It is not among `All`.
    static Ref<Scene> Dormant();

    static Event<Ref<Scene>>& Loaded();
    static Event<Ref<Scene>>& Unloading();

    const std::string& Name() const { return _name; }
    bool IsLoaded() const { return _isLoaded; }
    bool IsDormant() const { return _isDormant; }
    std::vector<Ref<SceneObject>> Roots() const;

    /// A new, active root object.
    Ref<SceneObject> CreateObject(std::string name);
    /// Moves the object here as a root, where it stands in the world.
    void Add(const Ref<SceneObject>& object);

    /// Destroys the scene and its objects, at the start of the next frame or at once.
    Ref<AsyncOperation> UnloadAsync();
    void UnloadNow();

private:
    friend class Runtime;
    friend class SceneObject;
    friend class Transform;

    static Ref<Scene> Make(std::string name);
    void DestroyRoots();
    static void UnloadEverything();

    std::string _name;
    bool _isLoaded = true;
    bool _isDormant = false;
    std::vector<Ref<Transform>> _roots;
};

}  // namespace Engine
