#pragma once

#include <string_view>
#include <vector>

#include "framework/assets/asset_load_request.h"

namespace Engine {
class AsyncOperation;
}

namespace Tessark {

/// Loads one built-in resource. Once started it runs to its end, aborted or not.
class LoadResourceOp final : public AAsyncOperation {
public:
    explicit LoadResourceOp(Ref<AssetLoadRequest> request);

    const Ref<AssetLoadRequest>& Request() const { return _request; }
    Ref<Object> Asset() const;

    void StartOperation();
    void Shutdown() override;

private:
    void OnUpdate() override;
    void OnAbort() override {}

    Ref<AssetLoadRequest> _request;
    Ref<AsyncOperation> _resourceRequest;
};

/// Turns asset ids into handles. This base loads from the built-in resources, and has the lock with which the
/// app waits until no load runs. While it is held, new loads fail.
class AAssetLoader : public Object, public Loggable<LogCategory::Asset> {
public:
    AAssetLoader();

    virtual Ref<IAsyncRequest> LoadAssetAsync(std::string_view assetId, bool persistent,
                                              AssetLoaded finished) = 0;
    /// Takes the whole id as a path among the built-in resources. The handle is always persistent.
    Ref<IAsyncRequest> LoadFallbackAsync(std::string_view assetId, bool persistent, AssetLoaded finished);
    virtual void UnloadAsset(const Ref<AssetHandle>& assetHandle) = 0;

    /// `locked` runs when the last running load has ended.
    void Lock(Action locked);
    void Unlock() { --_lockRefCount; }
    bool IsLocked() const { return _lockRefCount > 0; }

    virtual void TickUpdate();
    virtual int NumActiveRequests() const;
    virtual void Shutdown();

protected:
    Ref<AssetLoadRequest> CreateRequest(std::string_view assetId, bool persistent, AssetLoaded finished);
    void RequestFallback(const Ref<AssetLoadRequest>& request);
    /// Hands `handle`, if there is one, to the requester, and ends the request whatever the requester does.
    void CloseRequest(const Ref<AssetLoadRequest>& request, const Ref<AssetHandle>& handle);

private:
    void LoadFallbackOpFinished(const Ref<LoadResourceOp>& operation);

    Inject<AssetIdCache> _assetIdCache{this};
    AsyncOperator<LoadResourceOp> _loadFallbackOperator;
    int _lockRefCount = 0;
    std::vector<Action> _lockedCallbacks;
};

}  // namespace Tessark
