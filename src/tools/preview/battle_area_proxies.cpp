/*
 * Shows one named child of a battle area at a time, and remembers the camera and player objects
 * that environments mark. The two marker components write their objects into app-wide weak slots
 * as they are attached, and the static getters read those slots.
 */
#include "tools/preview/battle_area_proxies.h"

#include "engine/scene/transform.h"

namespace TechArt {

REGISTER_TYPE(BattleAreaProxyComponent);
REGISTER_TYPE(BattleAreaProxyCameraComponent);
REGISTER_TYPE(BattleAreaProxyPlayerComponent);

namespace {

Tessark::AppStatic<Weak<SceneObject>> s_camera;
Tessark::AppStatic<Weak<SceneObject>> s_player;

Ref<Transform> FindChild(const Transform& parent, const std::string& name) {
    for (const Ref<Transform>& child : parent.Children()) {
        if (child && child->Name() == name) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace

void BattleAreaProxyComponent::SetArea(const std::string& areaString) {
    // Names missing from Areas are not looked up, so such a child keeps its state. With Areas
    // {"A", "B"}, SetArea("B") hides A and shows B; an unlisted name hides both.
    for (const std::string& area : Areas) {
        if (const Ref<Transform> child = FindChild(*GetTransform(), area)) {
            child->GetSceneObject()->SetActive(area == areaString);
        }
    }
}

void BattleAreaProxyComponent::CleanUp() {
    GetSceneObject()->DestroyNow();
}

void BattleAreaProxyComponent::RefreshAreas() {
    Areas.clear();
    for (const Ref<Transform>& child : GetTransform()->Children()) {
        if (child) {
            Areas.push_back(child->Name());
        }
    }
}

Ref<SceneObject> BattleAreaProxyCameraComponent::battleProxyCameraSceneObject() {
    return *s_camera;
}

void BattleAreaProxyCameraComponent::OnAttached() {
    *s_camera = GetSceneObject();
}

Ref<SceneObject> BattleAreaProxyPlayerComponent::battleProxyPlayerSceneObject() {
    return *s_player;
}

void BattleAreaProxyPlayerComponent::OnAttached() {
    *s_player = GetSceneObject();
}

}  // namespace TechArt
