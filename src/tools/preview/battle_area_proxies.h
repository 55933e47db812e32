#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

/// Components that artists place in battle environment scenes.
namespace TechArt {

using namespace Engine;

/// Holds the alternative dressings of one battle area as named children, of which one shows at a time.
class BattleAreaProxyComponent final : public Component {
public:
    SERIALIZED(std::vector<std::string>, Areas, std::vector<std::string>{""});

    /// Shows the child named `areaString`, and hides the other named ones.
    void SetArea(const std::string& areaString);
    /// Takes the area's object away at once.
    void CleanUp();
    /// Lists the names of the object's children, in order, as the scene editor does when it is selected.
    void RefreshAreas();
};

/// Marks a camera of an environment that the preview tool offers; the last one made is kept.
class BattleAreaProxyCameraComponent final : public Component {
public:
    static Ref<SceneObject> battleProxyCameraSceneObject();

private:
    void OnAttached() override;
};

/// Marks where the player's side stands in an environment; the last one made is kept.
class BattleAreaProxyPlayerComponent final : public Component {
public:
    static Ref<SceneObject> battleProxyPlayerSceneObject();

private:
    void OnAttached() override;
};

}  // namespace TechArt
