/*
 * Keeps one asset at a time for its owner. `_activeRequest` is set while it loads and
 * `_loadedAsset` afterwards; `Unload` clears both before another load starts.
 */
#include "framework/assets/single_asset_registry.h"

#include "framework/assets/asset_manager.h"
#include "framework/time/procrastinator.h"

namespace Tessark {

void SingleAssetRegistry::GetAsset(std::string_view assetId, bool persistent, AssetLoaded finished) {
    // A load that failed holds nothing: asked for again, the asset is fetched again.
    if (_loadedAsset && _loadedAsset->IsValid() && _loadedAsset->GetAssetId().Id == assetId) {
        _delayedFinish = std::move(finished);
        if (_delayedFinish) {
            // The answer is put off, so that the callback does not run inside `GetAsset`, just as
            // with a real load.
            _procrastinator->Delay({this, [this] { _delayedFinish.CallOnce(Ref(_loadedAsset)); }});
        }
        return;
    }

    // This also aborts a load of the same asset that is still running, and starts it anew.
    Unload();
    const auto loaded = [this, finished](const Ref<AssetHandle>& handle) {
        // Cleared before `finished`, which may itself ask for the next asset and set a new
        // request.
        _activeRequest = nullptr;
        _loadedAsset = handle;
        finished(handle);
    };
    _activeRequest = _assetManager->GetAssetAsync(assetId, persistent, {this, loaded});
}

void SingleAssetRegistry::Unload() {
    _delayedFinish = nullptr;
    if (const Ref<AssetHandle> handle = std::exchange(_loadedAsset, nullptr)) {
        _assetManager->UnloadAsset(handle);
    }
    if (const Ref<IAsyncRequest> request = std::exchange(_activeRequest, nullptr)) {
        request->Abort();
    }
}

bool SingleAssetRegistry::IsLoaded(std::string_view assetId) const {
    return _loadedAsset && _loadedAsset->IsValid() && _loadedAsset->GetAssetId().Id == assetId;
}

Ref<Scene> SingleAssetRegistry::GetScene() const {
    return _loadedAsset ? _loadedAsset->GetScene() : nullptr;
}

}  // namespace Tessark
