#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"

namespace Engine {

/// Where two trees of scene objects differ, each as "path: what": names, order, activity, layers, tags,
/// transforms, the classes and enabled state of components and every serialized field, with a reference
/// into a tree compared by its place there and one out of it by the object it names. Empty when alike.
std::vector<std::string> TreeDifferences(SceneObject& expected, SceneObject& actual);

}  // namespace Engine
