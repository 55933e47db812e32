/*
 * Builds a scene's objects from a bundle or the built-in resources and moves them into a `Scene`.
 * Both ways of loading end in `Fill`, which decodes the content through `BuildTree` before it
 * touches any other scene. `LoadAsync` also applies the faults that tests inject, while `Load`
 * does not look for them.
 */
#include "engine/assets/scene_loader.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/asset_decoder.h"
#include "engine/assets/content_error.h"
#include "engine/assets/content_faults.h"
#include "engine/assets/resources.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

std::string SceneNameOf(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

Ref<SceneObject> BuildTree(std::string_view path) {
    // For "town/Square" this looks in the open bundle "town" for "Square". A path without a slash
    // serves as both names. If that finds nothing, the whole path is looked up among the built-in
    // resources.
    Ref<AssetBundle> bundle = AssetBundle::Find(path.substr(0, path.find('/')));
    const BundleArchive::File* file = bundle ? bundle->FindFile(SceneNameOf(path)) : nullptr;
    if (file == nullptr) {
        bundle = &Resources::Bundle();
        file = bundle->FindFile(path);
    }
    if (file == nullptr || !file->first.ends_with(BundleArchive::SCENE_EXTENSION)) {
        throw ContentError("There is no scene " + std::string(path));
    }
    return Cast<SceneObject>(AssetDecoder(*bundle).Decode(*file));
}

void Fill(Scene& scene, std::string_view path, SceneLoadMode mode) {
    // Must come first: if the content is missing or damaged, this throws while the other scenes
    // are still loaded.
    const Ref<SceneObject> tree = BuildTree(path);
    if (mode == SceneLoadMode::Single) {
        // Goes through a copy of the list, since unloading changes the original. The loop over the
        // children below does the same.
        for (const Ref<Scene>& other : std::vector(Scene::All())) {
            if (other && other != &scene) {
                other->UnloadNow();
            }
        }
        Scene::SetActive(&scene);
    }
    for (const Ref<Transform>& root : std::vector(tree->GetTransform()->Children())) {
        if (root) {
            scene.Add(root->GetSceneObject());
        }
    }
    // The root only carried the objects here. It goes last, once its children belong to the scene.
    tree->DestroyNow();
}

}  // namespace

Ref<AsyncOperation> SceneLoader::LoadAsync(std::string_view path, SceneLoadMode mode) {
    ContentFaults::Note({.Name = std::string(path), .Is = ContentFaults::What::Scene});
    // Taken at the call rather than when the scene is filled, so the fault belongs to this load
    // even if another of the same path starts meanwhile.
    const std::optional<ContentFaults::Kind> fault = ContentFaults::Take(path);
    const auto fill = [path = std::string(path), mode, fault](Scene& scene) {
        // Thrown from within the fill, so that an injected fault takes the same way out as an
        // error from `Fill`.
        if (fault == ContentFaults::Kind::Missing) {
            throw ContentError("There is no scene " + path);
        }
        if (fault == ContentFaults::Kind::Corrupt) {
            throw ContentError("The scene " + path + " is damaged");
        }
        Fill(scene, path, mode);
    };
    if (fault == ContentFaults::Kind::Slow) {
        return AsyncOperation::StartAfter(ContentFaults::SLOW_S, {Unowned, [path = std::string(path), mode] {
                                                                      return Ref<Object>(Load(path, mode));
                                                                  }});
    }
    return Scene::CreateAsync(SceneNameOf(path), {Unowned, fill});
}

Ref<Scene> SceneLoader::Load(std::string_view path, SceneLoadMode mode) {
    Ref<Scene> scene = Scene::Create(SceneNameOf(path));
    try {
        Fill(*scene, path, mode);
    } catch (...) {
        // Takes the unfinished scene away before the error goes on to the caller, so `Loaded` is
        // raised only for a scene that was filled.
        scene->UnloadNow();
        throw;
    }
    Scene::Loaded()(scene);
    return scene;
}

}  // namespace Engine
