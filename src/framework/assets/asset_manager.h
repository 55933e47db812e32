#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/asset_collection.h"
#include "framework/assets/asset_downloader.h"
#include "framework/assets/async_operation.h"

namespace Tessark {

class AAssetLoader;

/// The face of the asset system. Every handle that it hands out is given back exactly once; features leave
/// that to an `AssetRegistry` or a `SingleAssetRegistry`.
class AssetManager final : public Object {
public:
    AssetManager();

    void Initialize();
    void Shutdown();
    void TickUpdate();

    void LoadManifest(const std::string& contentUrl, const std::string& version,
                      IAssetDownloader::ManifestLoaded finished);
    void DownloadManifest(const std::string& assetUrl, IAssetDownloader::ManifestLoaded finished);
    const std::string& DownloadedManifestVersion() const;

    /// Until a manifest has loaded, only the built-in resources are searched. `finished` runs on a later
    /// tick.
    Ref<IAsyncRequest> GetAssetAsync(std::string_view assetId, bool persistent, AssetLoaded finished);
    /// The collection lacks the assets that failed to load.
    Ref<IAsyncRequest> GetAssetCollectionAsync(const std::vector<std::string>& assetIds,
                                               AssetCollectionLoaded finished);
    void UnloadAsset(const Ref<AssetHandle>& handle);
    void UnloadAssets(const Ref<AssetCollection>& collection);

    /// Fails new loads while content is replaced. `locked` runs when the last running load has ended.
    void Lock(Action locked);
    void Unlock(Action unlocked = nullptr);

private:
    /// Loads several assets as one operation.
    class LoadAssetCollectionOp final : public AAsyncOperation {
    public:
        void StartOperation(const std::vector<std::string>& assetIds, AssetManager& assetManager,
                            AssetCollectionLoaded finished);
        void Shutdown() override;

        const std::vector<Ref<AssetHandle>>& GetAssets() const { return _loadedAssets; }

        AssetCollectionLoaded Finished;

    private:
        void OnUpdate() override { _isDone = _numActiveRequests == 0; }
        void OnAbort() override;
        void LoadAssetFinished(const Ref<AssetHandle>& handle);
        void LoadAssetAborted() { --_numActiveRequests; }

        int _numActiveRequests = 0;
        std::vector<Ref<IAsyncRequest>> _loadAssetRequests;
        std::vector<Ref<AssetHandle>> _loadedAssets;
    };

    void LoadCollectionFinish(const Ref<LoadAssetCollectionOp>& operation);

    Inject<AAssetLoader> _assetLoader{this};
    Inject<IAssetDownloader> _assetDownloader{this};
    AsyncOperator<LoadAssetCollectionOp> _loadCollectionOperator;
};

}  // namespace Tessark
