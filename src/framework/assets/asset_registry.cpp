/*
 * Loads assets for one owner through the `AssetManager` and keeps what that owner must give back.
 * A request stands in `_activeRequests` until its callback moves the result into `_loadedAssets`.
 * `Unload` empties both, while `UnloadHandle` gives back a single handle.
 */
#include "framework/assets/asset_registry.h"

#include "engine/core/lists.h"
#include "framework/assets/asset_manager.h"

namespace Tessark {

void AssetRegistry::GetAsset(std::string_view assetId, bool persistent, AssetLoaded finished) {
    const int number = ++_requestCount;
    const auto loaded = [this, number, finished](const Ref<AssetHandle>& handle) {
        // The registry's own books are put right before `finished` runs, since that callback may
        // call `Unload` or ask for more.
        _activeRequests.erase(number);
        _loadedAssets.push_back(handle);
        finished(handle);
    };
    _activeRequests[number] = _assetManager->GetAssetAsync(assetId, persistent, {this, loaded});
}

void AssetRegistry::GetAssets(const std::vector<std::string>& assetIds, AssetCollectionLoaded finished) {
    const int number = ++_requestCount;
    const auto loaded = [this, number, finished](const Ref<AssetCollection>& collection) {
        _activeRequests.erase(number);
        Lists::Append(_loadedAssets, collection->GetAssetHandles());
        finished(collection);
    };
    _activeRequests[number] = _assetManager->GetAssetCollectionAsync(assetIds, {this, loaded});
}

void AssetRegistry::Unload() {
    // The lists are emptied before the calls, so nothing that those set off can change a list
    // during the walk.
    for (const Ref<AssetHandle>& handle : std::exchange(_loadedAssets, {})) {
        _assetManager->UnloadAsset(handle);
    }
    for (const auto& [number, request] : std::exchange(_activeRequests, {})) {
        // The reference is weak, so the operation may be gone already.
        if (request) {
            request->Abort();
        }
    }
}

bool AssetRegistry::UnloadHandle(const Ref<AssetHandle>& handle) {
    if (!Lists::Remove(_loadedAssets, handle)) {
        LogWarning("Failed to unload AssetHandle [{0}]. AssetRegistry did not load this handle.",
                   handle->GetAssetId());
        return false;
    }
    _assetManager->UnloadAsset(handle);
    return true;
}

}  // namespace Tessark
