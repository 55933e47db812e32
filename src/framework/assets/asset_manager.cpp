/*
 * Routes manifest calls to the downloader and asset calls to the loader, and bundles several loads
 * into one collection. For a collection, an operation issues the single loads through
 * GetAssetAsync and gathers their handles; LoadCollectionFinish then wraps these in a pool for the
 * requester, or unloads them after an abort.
 */
#include "framework/assets/asset_manager.h"

#include "framework/assets/asset_loader.h"

namespace Tessark {

AssetManager::AssetManager() : _loadCollectionOperator({Weak{this}, &AssetManager::LoadCollectionFinish}) {}

void AssetManager::Initialize() {
    _assetDownloader->Initialize();
}

void AssetManager::Shutdown() {
    // Collection operations are shut down first, as the loads they wait for run in the loader.
    _loadCollectionOperator.Shutdown();
    _assetDownloader->Shutdown();
    _assetLoader->Shutdown();
}

void AssetManager::TickUpdate() {
    _loadCollectionOperator.TickUpdate();
}

void AssetManager::LoadManifest(const std::string& contentUrl, const std::string& version,
                                IAssetDownloader::ManifestLoaded finished) {
    _assetDownloader->LoadManifest(contentUrl, version, std::move(finished));
}

void AssetManager::DownloadManifest(const std::string& assetUrl, IAssetDownloader::ManifestLoaded finished) {
    _assetDownloader->LoadManifest(assetUrl, std::move(finished));
}

const std::string& AssetManager::DownloadedManifestVersion() const {
    return _assetDownloader->DownloadedManifestVersion();
}

Ref<IAsyncRequest> AssetManager::GetAssetAsync(std::string_view assetId, bool persistent,
                                               AssetLoaded finished) {
    // Without a manifest the id is taken as a path among the built-in resources.
    if (_assetDownloader->IsManifestLoaded()) {
        return _assetLoader->LoadAssetAsync(assetId, persistent, std::move(finished));
    }
    return _assetLoader->LoadFallbackAsync(assetId, persistent, std::move(finished));
}

Ref<IAsyncRequest> AssetManager::GetAssetCollectionAsync(const std::vector<std::string>& assetIds,
                                                         AssetCollectionLoaded finished) {
    const auto operation = New<LoadAssetCollectionOp>();
    operation->StartOperation(assetIds, *this, std::move(finished));
    _loadCollectionOperator.AddOperation(operation);
    return operation;
}

void AssetManager::UnloadAsset(const Ref<AssetHandle>& handle) {
    _assetLoader->UnloadAsset(handle);
}

void AssetManager::UnloadAssets(const Ref<AssetCollection>& collection) {
    // This covers each handle of the collection, including those taken from the pool and not
    // returned, so their users must be finished with them.
    for (const Ref<AssetHandle>& handle : collection->GetAssetHandles()) {
        UnloadAsset(handle);
    }
}

void AssetManager::Lock(Action locked) {
    _assetLoader->Lock(std::move(locked));
}

void AssetManager::Unlock(Action unlocked) {
    // Locks are counted, so this gives back one of them; `unlocked` runs before the call returns.
    _assetLoader->Unlock();
    unlocked();
}

void AssetManager::LoadCollectionFinish(const Ref<LoadAssetCollectionOp>& operation) {
    // The pool is built even after an abort, because loads that ended earlier still have to be
    // unloaded. Otherwise it holds just the valid handles: if one of three loads failed, the
    // requester gets a collection of two, and Get returns null for the failed id.
    const auto collection = New<AssetCollection>(operation->GetAssets());
    if (operation->WasAborted()) {
        UnloadAssets(collection);
    } else {
        operation->Finished(collection);
    }
}

void AssetManager::LoadAssetCollectionOp::StartOperation(const std::vector<std::string>& assetIds,
                                                         AssetManager& assetManager,
                                                         AssetCollectionLoaded finished) {
    Finished = std::move(finished);
    // The count is complete before the first load is issued, so each ending load counts down from
    // the full number.
    _numActiveRequests = static_cast<int>(assetIds.size());
    for (const std::string& assetId : assetIds) {
        // An id listed twice is loaded twice, which gives the pool two handles to lend.
        _loadAssetRequests.push_back(
            assetManager.GetAssetAsync(assetId, false, {this, &LoadAssetCollectionOp::LoadAssetFinished}));
    }
}

void AssetManager::LoadAssetCollectionOp::Shutdown() {
    AAsyncOperation::Shutdown();
    _loadAssetRequests.clear();
    _loadedAssets.clear();
    Finished = nullptr;
    _numActiveRequests = 0;
}

void AssetManager::LoadAssetCollectionOp::OnAbort() {
    for (const Ref<IAsyncRequest>& request : _loadAssetRequests) {
        // Requests that have already ended are asked too. An AssetLoadRequest whose operation is
        // gone ignores the call and does not run the callback.
        request->Abort({this, &LoadAssetCollectionOp::LoadAssetAborted});
    }
}

void AssetManager::LoadAssetCollectionOp::LoadAssetFinished(const Ref<AssetHandle>& handle) {
    --_numActiveRequests;
    if (handle->IsValid()) {
        // Handles are stored in the order in which loads end, which need not be that of the ids.
        _loadedAssets.push_back(handle);
    } else {
        _wasError = true;
    }
}

}  // namespace Tessark
