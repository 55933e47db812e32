/*
 * Loads built-in resources and reports each result through its request. A LoadResourceOp polls the
 * engine's load, the operator passes the ended operation to LoadFallbackOpFinished, and
 * CloseRequest delivers the handle. CloseRequest also runs the callbacks of those waiting for the
 * lock once no load is active.
 */
#include "framework/assets/asset_loader.h"

#include "engine/assets/resources.h"

namespace Tessark {

LoadResourceOp::LoadResourceOp(Ref<AssetLoadRequest> request) : _request(std::move(request)) {
    // The request refers back to the operation weakly, so the two do not keep each other alive.
    _request->SetCurrentRequest(this);
}

Ref<Object> LoadResourceOp::Asset() const {
    return _resourceRequest ? _resourceRequest->Result() : nullptr;
}

void LoadResourceOp::StartOperation() {
    // With an empty id no load starts, and OnUpdate then reports the operation as done and failed.
    if (const std::string& path = _request->GetAssetId().Id; !path.empty()) {
        _resourceRequest = Resources::LoadAsync(path);
    }
}

void LoadResourceOp::Shutdown() {
    AAsyncOperation::Shutdown();
    _request->Shutdown();
    _resourceRequest = nullptr;
}

void LoadResourceOp::OnUpdate() {
    _isDone = !_resourceRequest || _resourceRequest->IsDone();
    // A missing asset counts as an error only after the end, since a running load has none yet
    // either.
    _wasError = _isDone && !Asset();
}

AAssetLoader::AAssetLoader() : _loadFallbackOperator({Weak{this}, &AAssetLoader::LoadFallbackOpFinished}) {}

Ref<IAsyncRequest> AAssetLoader::LoadFallbackAsync(std::string_view assetId, bool persistent,
                                                   AssetLoaded finished) {
    const Ref<AssetLoadRequest> request = CreateRequest(assetId, persistent, std::move(finished));
    RequestFallback(request);
    return request;
}

void AAssetLoader::Lock(Action locked) {
    // Counting up first makes CreateRequest refuse loads from here on, even while running ones
    // finish. Locks nest, and each needs its own Unlock.
    ++_lockRefCount;
    if (NumActiveRequests() < 1) {
        locked();
    } else {
        _lockedCallbacks.push_back(std::move(locked));
    }
}

void AAssetLoader::TickUpdate() {
    _loadFallbackOperator.TickUpdate();
}

int AAssetLoader::NumActiveRequests() const {
    return _loadFallbackOperator.NumActiveOperations();
}

void AAssetLoader::Shutdown() {
    if (IsLocked()) {
        LogError("Shutting down while in a locked state.");
    }
    _loadFallbackOperator.Shutdown();
    _lockRefCount = 0;
    _lockedCallbacks.clear();
}

Ref<AssetLoadRequest> AAssetLoader::CreateRequest(std::string_view assetId, bool persistent,
                                                  AssetLoaded finished) {
    if (IsLocked()) {
        LogError("Attempted to load asset with id [{0}] while asset loader was locked.", assetId);
        // The emptied id sends the refused load down the usual path, so its requester still gets
        // an invalid handle instead of silence.
        assetId = {};
    }
    return New<AssetLoadRequest>(_assetIdCache->GetAssetId(assetId), persistent, std::move(finished));
}

void AAssetLoader::RequestFallback(const Ref<AssetLoadRequest>& request) {
    const auto operation = New<LoadResourceOp>(request);
    operation->StartOperation();
    _loadFallbackOperator.AddOperation(operation);
}

void AAssetLoader::CloseRequest(const Ref<AssetLoadRequest>& request, const Ref<AssetHandle>& handle) {
    if (handle) {
        Guarded([&] { request->Finish(handle); }, request->GetAssetId().Id);
    }
    request->Shutdown();
    if (!IsLocked() || NumActiveRequests() > 0) {
        return;
    }
    // The list is taken out before the calls, so a callback that locks again adds to a fresh list
    // and not to the one being walked. The latest waiter runs first.
    const std::vector<Action> callbacks = std::exchange(_lockedCallbacks, {});
    for (auto locked = callbacks.rbegin(); locked != callbacks.rend(); ++locked) {
        (*locked)();
    }
}

void AAssetLoader::LoadFallbackOpFinished(const Ref<LoadResourceOp>& operation) {
    const Ref<AssetLoadRequest>& request = operation->Request();
    if (operation->WasAborted()) {
        // Without a handle the requester is not called, but the request is still closed and the
        // waiting locks are checked.
        CloseRequest(request, nullptr);
        return;
    }
    if (operation->WasError()) {
        LogError("Failed to load asset with id [{0}].", request->GetAssetId());
    }
    // A failed load gets a handle too, with a null asset, so that the requester learns of the end.
    CloseRequest(request, AssetHandle::Factory::CreateAsset(request->GetAssetId(), operation->Asset(), true,
                                                            request->Place()));
}

}  // namespace Tessark
