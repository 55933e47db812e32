#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/ref.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene.h"

namespace Engine {

enum class SceneLoadMode : std::uint8_t {
    Additive,
    /// Unloads every other scene and becomes the active one.
    Single,
};

/// Loads scenes from content. `path` is one of an open bundle's `ScenePaths`, or a built-in scene's name.
class SceneLoader {
public:
    /// The scene is last in `Scene::All` at once, and is the result. An unknown or damaged one logs why, and
    /// goes again.
    static Ref<AsyncOperation> LoadAsync(std::string_view path, SceneLoadMode mode = SceneLoadMode::Additive);
    /// Throws `ContentError`.
    static Ref<Scene> Load(std::string_view path, SceneLoadMode mode = SceneLoadMode::Additive);
};

}  // namespace Engine
