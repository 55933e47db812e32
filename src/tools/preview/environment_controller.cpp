/*
 * Loads an environment scene, gathers its mesh counts and cameras, and passes the counts to the
 * view and the cameras on as dispatched actions. A menu choice leads through LoadEnvironment() to
 * EnvironmentLoaded(), which does the gathering. _envName is both the asset id asked for and the
 * preference key for the rotation, so it is set before the request. Turning acts on the objects in
 * _rotateObjects, not on the scene.
 */
#include "tools/preview/environment_controller.h"

#include "battle/stage/battle_camera.h"
#include "battle/stage/battle_environment.h"
#include "engine/animation/camera/virtual_camera.h"
#include "engine/device/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/single_asset_registry.h"
#include "tools/preview/battle_area_proxies.h"
#include "tools/preview/environment_view.h"
#include "tools/preview/vossel_camera_info.h"

namespace Tessark::Vossel {

using Taviolo::BattleCamera;
using Taviolo::BattleEnvironment;
using Taviolo::DCameraProxyAction;
using Taviolo::VosselCameraInfo;

namespace {

constexpr int CORNERS_PER_TRIANGLE = 3;

}  // namespace

Ref<EnvironmentView> EnvironmentController::View() const {
    return Cast<EnvironmentView>(_view);
}

void EnvironmentController::Initialize(Action finished, const Ref<SceneObject>& previewContainer) {
    _dispatchSystem->Register(this);
    if (previewContainer) {
        _rotateObjects.push_back(previewContainer);
    }
    LoadView<EnvironmentView>(
        {this, [this, finished](const Ref<EnvironmentView>&) { LoadDefaultEnvironment(finished); }}, false);
}

void EnvironmentController::Shutdown() {
    _dispatchSystem->Unregister(this);
    _envAssetRegistry->Unload();
    AVosselController::Shutdown();
}

// The callback runs with or without a default, and the outcome of the load is not reported through
// it, so a scene that fails does not hold up the start.
void EnvironmentController::LoadDefaultEnvironment(const Action& finished) {
    if (const Ref<EnvironmentView> view = View(); view && !view->DefaultEnvironmentName().empty()) {
        LoadEnvironment(view->DefaultEnvironmentName());
    }
    finished();
}

void EnvironmentController::HandleDispatchAction(DEnvironmentMenuViewAction action) {
    switch (action.ActionType) {
        case DEnvironmentMenuViewAction::Type::EnvSelected:
            LoadEnvironment(action.AssetId);
            break;
        case DEnvironmentMenuViewAction::Type::UnloadEnv:
            UnloadEnvironment();
            break;
        case DEnvironmentMenuViewAction::Type::Rotate:
            RotateEnvironment();
            break;
    }
}

void EnvironmentController::LoadEnvironment(const std::string& envAssetId) {
    _envName = envAssetId;
    _envAssetRegistry->GetAsset(envAssetId, false, {this, &EnvironmentController::EnvironmentLoaded});
}

void EnvironmentController::EnvironmentLoaded(const Ref<AssetHandle>& handle) {
    const Ref<Scene> scene = handle->GetScene();
    if (!scene) {
        // The environment shown before has gone already: neither its details nor its cameras stay offered.
        _dispatchSystem->Dispatch(DCameraProxyAction{.Action = DCameraProxyAction::Type::Clear});
        if (const Ref<EnvironmentView> view = View()) {
            view->HideEnvironmentDetails();
        }
        return;
    }
    Scene::SetActive(scene);
    // The old cameras are cleared before the first Add; clearing later would remove the new ones
    // too.
    _dispatchSystem->Dispatch(DCameraProxyAction{.Action = DCameraProxyAction::Type::Clear});
    DEnvironmentDisplayData display{.Name = scene->Name()};
    for (const Ref<SceneObject>& root : scene->Roots()) {
        // Inactive objects are counted too, so the totals describe the whole scene and not just
        // what is visible. A mesh used by two renderers counts twice.
        for (const Ref<MeshRenderer>& renderer :
             root->GetComponentsInChildren<MeshRenderer>(Search::IncludeInactive)) {
            if (const Ref<Mesh>& mesh = renderer->GetMesh()) {
                display.VertCount += mesh->VertexCount();
                // Three indices make one triangle, so 36 indices count as 12.
                display.TriCount += static_cast<int32_t>(mesh->Data().indices.size() / CORNERS_PER_TRIANGLE);
            }
        }
        if (const auto area =
                root->GetComponentInChildren<TechArt::BattleAreaProxyComponent>(Search::IncludeInactive)) {
            area->GetSceneObject()->SetActive(false);
        }
        // This runs after the area is switched off, so the search must include inactive objects to
        // find cameras that lie beneath it.
        for (const auto& proxy : root->GetComponentsInChildren<TechArt::BattleAreaProxyCameraComponent>(
                 Search::IncludeInactive)) {
            if (const Ref<Camera> camera = proxy->GetComponent<Camera>()) {
                _dispatchSystem->Dispatch(DCameraProxyAction{.Action = DCameraProxyAction::Type::Add,
                                                             .CameraInfo = CameraInfoOf(*camera)});
            }
        }
        // Looked up on the root itself, not its children; a root without a BattleEnvironment, a
        // camera template or its camera adds no default.
        const Ref<BattleEnvironment> environment = root->GetComponent<BattleEnvironment>();
        const Ref<BattleCamera> battleCamera = environment ? environment->BattleCamTemplate() : nullptr;
        if (battleCamera && battleCamera->GetCamera()) {
            const VosselCameraInfo info =
                CameraInfoOf(*battleCamera->GetCamera(), SceneObject::Create(DEFAULT_CAMERA_NAME));
            _dispatchSystem->Dispatch(
                DCameraProxyAction{.Action = DCameraProxyAction::Type::Add, .CameraInfo = info});
            // The same info goes out twice: first to join the list, then as the point to jump to.
            _dispatchSystem->Dispatch(
                DCameraProxyAction{.Action = DCameraProxyAction::Type::GotoDefault, .CameraInfo = info});
        }
    }
    if (const Ref<EnvironmentView> view = View()) {
        view->ShowEnvironmenentDetails(display);
    }
    if (Preferences::HasKey(_envName)) {
        Rotate(Preferences::GetFloat(_envName));
    }
}

void EnvironmentController::UnloadEnvironment() {
    _envAssetRegistry->Unload();
    if (const Ref<EnvironmentView> view = View()) {
        view->HideEnvironmentDetails();
    }
}

void EnvironmentController::RotateEnvironment() {
    Rotate(ROTATE_STEP_DEGREES);
    // Saving needs both an object to turn and a name; before the first environment is asked for,
    // the preview turns but nothing is stored. The stored value is a running total in degrees:
    // from 270 the next press stores 360.
    if (!_rotateObjects.empty() && !_envName.empty()) {
        Preferences::SetFloat(_envName, Preferences::GetFloat(_envName) + ROTATE_STEP_DEGREES);
    }
}

void EnvironmentController::Rotate(float degrees) {
    for (const Ref<SceneObject>& object : _rotateObjects) {
        if (object) {
            // The turn adds to the current rotation and goes around the vertical axis through the
            // world origin, so an object away from it also moves: from (1, 0, 0), 180 degrees
            // brings it to (-1, 0, 0).
            object->GetTransform()->RotateAround(Vector3::Zero(), Vector3::Up(), degrees);
        }
    }
}

}  // namespace Tessark::Vossel
