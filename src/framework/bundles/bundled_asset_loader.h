#pragma once

#include <map>

#include "framework/assets/asset_loader.h"

namespace Engine {
class AssetBundle;
}

namespace Tessark {

class BundleManager;

/// Opens a bundle and loads one asset from it; from a bundle of scenes, its first scene.
class AssetLoadOp final : public AAsyncOperation {
public:
    explicit AssetLoadOp(Ref<AssetLoadRequest> request);

    const Ref<AssetLoadRequest>& Request() const { return _request; }
    bool HoldsBundle() const { return _holdsBundle; }
    /// The manifest that the bundle was opened under.
    int BundleGeneration() const { return _bundleGeneration; }
    /// For an operation that has ended well.
    Ref<AssetHandle> CreateHandle() const;

    void StartOperation(BundleManager& bundleManager);
    void Shutdown() override;

private:
    void BundleLoaded(const Ref<AssetBundle>& bundle);
    void OnUpdate() override;
    void OnAbort() override;

    Ref<AssetLoadRequest> _request;
    Weak<IAsyncRequest> _bundleRequest;
    bool _holdsBundle = false;
    bool _hasUnloadedScene = false;
    int _bundleGeneration = 0;
    Ref<AsyncOperation> _assetRequest;
};

/// Loads from bundles, and falls back to the built-in resources for what they lack. An asset holds its bundle
/// open until it is unloaded, unless it is persistent.
class BundledAssetLoader final : public AAssetLoader {
public:
    BundledAssetLoader();

    Ref<IAsyncRequest> LoadAssetAsync(std::string_view assetId, bool persistent,
                                      AssetLoaded finished) override;
    void UnloadAsset(const Ref<AssetHandle>& assetHandle) override;

    void TickUpdate() override;
    int NumActiveRequests() const override;
    void Shutdown() override;

private:
    void LoadAssetOpFinished(const Ref<AssetLoadOp>& operation);
    /// Gives back a reference taken under that manifest. One that a later manifest has forgotten is gone
    /// already: the bundle of that name is another asset's now.
    void CloseBundle(const std::string& bundleName, int generation, bool unloadAllLoadedObjects);

    Inject<BundleManager> _bundleManager{this};
    AsyncOperator<AssetLoadOp> _loadAssetOperator;
    /// The manifest under which each asset that holds its bundle open was loaded. Kept past `Shutdown`: the
    /// assets that are given back after it find their manifest gone.
    std::map<const AssetHandle*, int> _bundleGenerations;
};

}  // namespace Tessark
