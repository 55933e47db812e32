/*
 * Keeps the app's scenes and takes them from creation to unload. Ordinary scenes stand in one
 * shared list, while the persistent and the dormant scene are made on first use and held apart
 * from it. A scene owns a list of root transforms, through which it creates objects and later
 * destroys them. Unloading first announces the scene, then takes it out of the shared state, and
 * only then destroys its roots and expires it.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/core/app_static.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

struct Scenes {
    std::vector<Ref<Scene>> All;
    Ref<Scene> Active;
    Ref<Scene> Persistent;
    Ref<Scene> Dormant;
    Event<Ref<Scene>> Loaded;
    Event<Ref<Scene>> Unloading;
};

AppStatic<Scenes> s_scenes;

}  // namespace

Ref<Scene> Scene::Make(std::string name) {
    Ref<Scene> scene = New<Scene>();
    scene->_name = std::move(name);
    return scene;
}

Scene::~Scene() {
    DestroyRoots();
}

Ref<Scene> Scene::Create(std::string name) {
    return s_scenes->All.emplace_back(Make(std::move(name)));
}

Ref<AsyncOperation> Scene::CreateAsync(std::string name, Callback<void(Scene&)> fill) {
    const Ref<Scene> scene = Create(std::move(name));
    // The scene is already listed, but `Active` passes over it until `fill` has succeeded.
    scene->_isLoaded = false;
    const auto load = [scene, fill]() -> Ref<Object> {
        try {
            fill(*scene);
        } catch (...) {
            // A half-filled scene is taken down again before the error goes on. As it never
            // counted as loaded, `Unloading` is not raised for it.
            scene->UnloadNow();
            throw;
        }
        scene->_isLoaded = true;
        Loaded()(scene);
        return scene;
    };
    return AsyncOperation::Start({scene, load});
}

const std::vector<Ref<Scene>>& Scene::All() {
    return s_scenes->All;
}

Ref<Scene> Scene::Find(std::string_view name) {
    const auto found =
        std::ranges::find_if(All(), [&](const Ref<Scene>& scene) { return scene->_name == name; });
    return found != All().end() ? *found : nullptr;
}

Ref<Scene> Scene::Active() {
    if (!s_scenes->Active) {
        // The choice is stored, so it holds until the scene goes or another is set. With A still
        // loading and B loaded, B is chosen; with A alone, a new "untitled" scene is made.
        const auto loaded =
            std::ranges::find_if(All(), [](const Ref<Scene>& scene) { return scene->_isLoaded; });
        s_scenes->Active = loaded != All().end() ? *loaded : Create("untitled");
    }
    return s_scenes->Active;
}

void Scene::SetActive(const Ref<Scene>& scene) {
    s_scenes->Active = scene;
}

Ref<Scene> Scene::Persistent() {
    if (!s_scenes->Persistent) {
        s_scenes->Persistent = Make("persistent");
    }
    return s_scenes->Persistent;
}

Ref<Scene> Scene::Dormant() {
    if (!s_scenes->Dormant) {
        s_scenes->Dormant = Make("dormant");
        s_scenes->Dormant->_isDormant = true;
    }
    return s_scenes->Dormant;
}

Event<Ref<Scene>>& Scene::Loaded() {
    return s_scenes->Loaded;
}

Event<Ref<Scene>>& Scene::Unloading() {
    return s_scenes->Unloading;
}

std::vector<Ref<SceneObject>> Scene::Roots() const {
    std::vector<Ref<SceneObject>> roots;
    for (const Ref<Transform>& root : _roots) {
        roots.push_back(root->GetSceneObject());
    }
    return roots;
}

Ref<SceneObject> Scene::CreateObject(std::string name) {
    Ref<SceneObject> object = New<SceneObject>();
    object->_self = object;
    object->_name = std::move(name);
    object->_scene = this;
    // Set before the transform is attached, because attaching brings a component in line with the
    // object's state.
    object->_isActiveInHierarchy = !_isDormant;
    _roots.push_back(object->AddComponent<Transform>());
    return object;
}

void Scene::Add(const Ref<SceneObject>& object) {
    // Only a root has `_scene` set, so a child of an object in this scene is moved too, and
    // becomes a root.
    if (object->_scene != this) {
        object->_transform->MoveTo(nullptr, this, Keep::World);
    }
}

Ref<AsyncOperation> Scene::UnloadAsync() {
    return AsyncOperation::Start({this, [this] {
                                      UnloadNow();
                                      return Ref<Object>();
                                  }});
}

void Scene::UnloadNow() {
    if (IsExpired()) {
        return;
    }
    // The flag is cleared before the event, so a listener that unloads the scene again does not
    // raise it twice. Listeners still find the scene listed and its objects in place.
    if (std::exchange(_isLoaded, false)) {
        Guarded([this] { Unloading()(this); });
    }
    // Objects that are made while the old ones go must not land here.
    std::erase(s_scenes->All, this);
    if (s_scenes->Active == this) {
        s_scenes->Active = nullptr;
    }
    DestroyRoots();
    Expire();
}

void Scene::DestroyRoots() {
    // The list is read afresh on each pass, since destruction hooks may add or remove roots.
    while (!_roots.empty()) {
        SceneObject& root = *_roots.back()->GetSceneObject();
        root.DestroyNow();
        // The root may be in the middle of its own destruction, whose hook has led here.
        root.FinishDestroy();
    }
}

void Scene::UnloadEverything() {
    Scenes& scenes = *s_scenes;
    // Listed scenes go from the last to the first, then the persistent one, then the dormant one.
    // The condition is tested anew each time, so a scene that a hook makes meanwhile is unloaded
    // as well.
    while (!scenes.All.empty() || scenes.Persistent || scenes.Dormant) {
        const Ref<Scene> hidden = scenes.Persistent ? scenes.Persistent : scenes.Dormant;
        (scenes.All.empty() ? hidden : scenes.All.back())->UnloadNow();
    }
}

}  // namespace Engine
