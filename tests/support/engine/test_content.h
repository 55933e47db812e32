#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/scene_object.h"

/// Templates for tests that have no content build. Each needs a `Runtime`.
namespace Engine::Testing {

/// Makes the built-in resources the game's theme and pieces, plus `files` ("pieces/Tile.xml", "notes.txt").
void UseTheme(const std::map<std::string, std::string>& files = {});

/// The dormant tree of a template, which is called "test.xml" in errors. Throws `ContentError`.
Ref<SceneObject> LoadTemplate(std::string_view xml);

/// A live copy of it, under `parent` or in the active scene.
Ref<SceneObject> Instantiate(std::string_view xml, const Ref<Transform>& parent = nullptr);

}  // namespace Engine::Testing
