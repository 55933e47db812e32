/*
 * Loads assets in two asynchronous steps, first opening the bundle and then reading an asset or
 * scene from it, and turns the outcome into a handle, a fallback request or an empty answer. What
 * ties the parts together is the reference that a successful open takes on the bundle. A
 * persistent asset gives it back as soon as it has loaded, any other keeps it until `UnloadAsset`,
 * and a failed or aborted load gives it back at once. The manifest generation noted at the start
 * decides whether giving it back still means anything.
 */
#include "framework/bundles/bundled_asset_loader.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_loader.h"
#include "engine/scene/scene.h"
#include "framework/bundles/bundle_manager.h"

namespace Tessark {

AssetLoadOp::AssetLoadOp(Ref<AssetLoadRequest> request) : _request(std::move(request)) {
    _request->SetCurrentRequest(this);
}

// Asks for a scene first, since one request type serves both kinds of load. It reads both
// requests, so it must run before `Shutdown` clears them.
Ref<AssetHandle> AssetLoadOp::CreateHandle() const {
    if (const Ref<Scene> scene = _assetRequest->Result<Scene>()) {
        return AssetHandle::Factory::CreateScene(_request->GetAssetId(), scene);
    }
    return AssetHandle::Factory::CreateAsset(_request->GetAssetId(), _assetRequest->Result(),
                                             _request->Persistent(), _request->Place());
}

void AssetLoadOp::StartOperation(BundleManager& bundleManager) {
    // Read before the open, so that the number belongs to the manifest under which the reference
    // was asked for.
    _bundleGeneration = bundleManager.ManifestGeneration();
    _bundleRequest = bundleManager.OpenBundle(_request->GetAssetId().BundleName,
                                              {this, &AssetLoadOp::BundleLoaded}, false);
}

void AssetLoadOp::Shutdown() {
    AAsyncOperation::Shutdown();
    _request = nullptr;
    _bundleRequest = nullptr;
    _assetRequest = nullptr;
}

// Clearing the bundle request is what lets `OnUpdate` go on. If the bundle is null, no asset
// request follows, and `OnUpdate` then ends the operation as an error.
void AssetLoadOp::BundleLoaded(const Ref<AssetBundle>& bundle) {
    _bundleRequest = nullptr;
    _holdsBundle = bundle != nullptr;
    if (!bundle) {
        return;
    }
    const std::vector<std::string> scenePaths = bundle->ScenePaths();
    if (scenePaths.empty()) {
        _assetRequest = bundle->LoadAssetAsync(_request->GetAssetId().AssetName);
        return;
    }
    Log::Info(LogCategory::Asset, "Loading scene: {0}", scenePaths.front());
    _assetRequest = SceneLoader::LoadAsync(scenePaths.front());
}

void AssetLoadOp::OnUpdate() {
    if (_bundleRequest || (_assetRequest && !_assetRequest->IsDone())) {
        return;
    }
    // A scene that loaded for nobody goes again; the operation ends once it has been told to.
    if (_wasAborted && !_hasUnloadedScene && _assetRequest && _assetRequest->Result<Scene>()) {
        // Unloading takes an update of its own: this pass sets the flag and returns, and a later
        // pass skips the branch and ends the operation.
        AssetHandle::Factory::UnloadScene(_assetRequest->Result<Scene>());
        _hasUnloadedScene = true;
        return;
    }
    _isDone = true;
    _wasError = !_assetRequest || !_assetRequest->Result();
}

void AssetLoadOp::OnAbort() {
    // A load from the open bundle runs to its end.
    if (_bundleRequest) {
        // With this cleared and no asset request made, the next `OnUpdate` ends the operation.
        // `_holdsBundle` is still false, so the loader does not close a bundle that it never
        // received.
        _bundleRequest->Abort({this, [this] { _bundleRequest = nullptr; }});
    }
}

BundledAssetLoader::BundledAssetLoader()
    : _loadAssetOperator({Weak{this}, &BundledAssetLoader::LoadAssetOpFinished}) {}

Ref<IAsyncRequest> BundledAssetLoader::LoadAssetAsync(std::string_view assetId, bool persistent,
                                                      AssetLoaded finished) {
    const Ref<AssetLoadRequest> request = CreateRequest(assetId, persistent, std::move(finished));
    if (!_bundleManager->BundleExists(request->GetAssetId().BundleName)) {
        RequestFallback(request);
        return request;
    }
    const auto operation = New<AssetLoadOp>(request);
    operation->StartOperation(*_bundleManager);
    _loadAssetOperator.AddOperation(operation);
    return request;
}

void BundledAssetLoader::UnloadAsset(const Ref<AssetHandle>& assetHandle) {
    const AssetId& assetId = assetHandle->GetAssetId();
    if (assetHandle->IsDestroyed()) {
        LogWarning("Attempted to unload already unloaded AssetHandle with id [{0}].", assetId);
        return;
    }
    // `assetId` refers into the handle and is still used after this, which the caller's reference
    // to the handle allows.
    AssetHandle::Factory::Destroy(*assetHandle);
    // A persistent asset has already given its reference back in `LoadAssetOpFinished`; closing
    // here would count it twice.
    if (assetId.BundleName.empty() || assetHandle->Persistent()) {
        return;
    }
    const auto held = _bundleGenerations.find(assetHandle.Get());
    if (held == _bundleGenerations.end()) {
        _bundleManager->CloseBundle(assetId.BundleName, true);
        return;
    }
    const int generation = held->second;
    // The key is a plain address, so the entry must go with the asset, or a later handle at the
    // same address could be taken for this one.
    _bundleGenerations.erase(held);
    CloseBundle(assetId.BundleName, generation, true);
}

void BundledAssetLoader::CloseBundle(const std::string& bundleName, int generation,
                                     bool unloadAllLoadedObjects) {
    // For example, an asset loaded under generation 3 and unloaded under generation 4 closes
    // nothing.
    if (generation == _bundleManager->ManifestGeneration()) {
        _bundleManager->CloseBundle(bundleName, unloadAllLoadedObjects);
    }
}

void BundledAssetLoader::TickUpdate() {
    _loadAssetOperator.TickUpdate();
    AAssetLoader::TickUpdate();
}

int BundledAssetLoader::NumActiveRequests() const {
    return AAssetLoader::NumActiveRequests() + _loadAssetOperator.NumActiveOperations();
}

void BundledAssetLoader::Shutdown() {
    _loadAssetOperator.Shutdown();
    AAssetLoader::Shutdown();
}

void BundledAssetLoader::LoadAssetOpFinished(const Ref<AssetLoadOp>& operation) {
    const Ref<AssetLoadRequest> request = operation->Request();
    const std::string& bundleName = request->GetAssetId().BundleName;
    if (!operation->WasAborted() && !operation->WasError()) {
        const Ref<AssetHandle> handle = operation->CreateHandle();
        if (handle->Persistent()) {
            // Passing false lets go of the bundle but keeps the objects loaded from it, which the
            // persistent asset still needs.
            CloseBundle(bundleName, operation->BundleGeneration(), false);
        } else {
            _bundleGenerations.insert_or_assign(handle.Get(), operation->BundleGeneration());
        }
        CloseRequest(request, handle);
        return;
    }

    // A bundle can open and still lack the asset. No handle was made for anything loaded from it,
    // so its objects may go too.
    if (operation->HoldsBundle()) {
        CloseBundle(bundleName, operation->BundleGeneration(), true);
    }
    // Only a real failure is worth another try from the fallback; an aborted request is closed
    // with a null handle.
    if (operation->WasAborted()) {
        CloseRequest(request, nullptr);
    } else {
        RequestFallback(request);
    }
}

}  // namespace Tessark
