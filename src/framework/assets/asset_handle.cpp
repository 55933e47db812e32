/*
 * Wraps loaded assets and scenes in handles, tears their contents down again, and counts the
 * living handles of each id. Destroy empties a handle but leaves the object, so its count falls
 * only when the last reference goes.
 */
#include "framework/assets/asset_handle.h"

#include "engine/scene/async_operation.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/logging/log.h"

namespace Tessark {

namespace {

AppStatic<std::map<std::string, int>> s_liveHandles;

}  // namespace

AssetHandle::AssetHandle(AssetId assetId) : _assetId(std::move(assetId)) {
    ++(*s_liveHandles)[_assetId.Id];
}

AssetHandle::~AssetHandle() {
    // A handle made before the app last restarted is not counted any more.
    if (const auto live = s_liveHandles->find(_assetId.Id);
        live != s_liveHandles->end() && --live->second == 0) {
        s_liveHandles->erase(live);
    }
}

std::map<std::string, int> AssetHandle::LiveCountsByAsset() {
    return *s_liveHandles;
}

Ref<AssetHandle> AssetHandle::Factory::CreateAsset(AssetId assetId, const Ref<Object>& asset, bool persistent,
                                                   const Ref<Scene>& place) {
    const auto handle = New<AssetHandle>(std::move(assetId));
    // A template is cloned so that each handle can destroy its own instance without touching the
    // original or other handles. Other assets are shared as they are.
    if (const Ref<SceneObject> original = Cast<SceneObject>(asset)) {
        const Ref<SceneObject> instance = original->Clone();
        if (place) {
            place->Add(instance);
        }
        handle->_asset = instance;
    } else {
        handle->_asset = asset;
    }
    handle->_persistent = persistent;
    return handle;
}

Ref<AssetHandle> AssetHandle::Factory::CreateScene(AssetId assetId, const Ref<Scene>& scene) {
    const auto handle = New<AssetHandle>(std::move(assetId));
    handle->_scene = scene;
    return handle;
}

void AssetHandle::Factory::Destroy(AssetHandle& handle) {
    handle._isDestroyed = true;
    // The members are emptied before the teardown, so the handle is no longer valid and a second
    // call finds nothing to unload. An asset that is no scene object just loses this reference.
    if (const Ref<Scene> scene = std::exchange(handle._scene, nullptr)) {
        UnloadScene(scene);
    }
    if (const Ref<SceneObject> instance = Cast<SceneObject>(std::exchange(handle._asset, nullptr))) {
        instance->Destroy();
    }
}

void AssetHandle::Factory::UnloadScene(const Ref<Scene>& scene) {
    Log::Info(LogCategory::Asset, "Unloading scene: ${0}", scene->Name());
    scene->UnloadAsync();
}

}  // namespace Tessark
