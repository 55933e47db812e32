#pragma once

#include <optional>
#include <set>
#include <string>

#include "engine/assets/content_hash.h"
#include "engine/core/ordered_map.h"
#include "framework/bundles/asset_bundle_metadata.h"
#include "framework/bundles/open_bundle_operation.h"

namespace Engine {
class BundleManifest;
}

namespace Tessark {

class DispatchSystem;
class HttpService;

/// Knows the bundles of the current content version, and opens and closes them by counted references. A
/// bundle comes from the app's package when that has the very version asked for, and else from the cache or
/// the server.
class BundleManager final : public Object, public Loggable<LogCategory::Asset> {
public:
    static constexpr const char* MANIFEST_BUNDLE_NAME = "manifest";
    static constexpr const char* INCLUDED_MANIFEST_BUNDLE_NAME = "included_manifest";
    static constexpr const char* METADATA_FILE_NAME = "metadata";
    /// The most that the downloaded list of bundles holds: some hundred bytes for each of many thousands.
    static constexpr std::uint64_t MAX_METADATA_BYTES = std::uint64_t{16} << 20;

    BundleManager();

    const std::optional<AssetBundleMetadata>& Metadata() const { return _metadata; }
    /// Null while no version is loaded.
    const Ref<BundleManifest>& Manifest() const { return _manifest; }
    const Ref<BundleManifest>& IncludedManifest() const { return _includedManifest; }

    /// Replaces all that is loaded with the version at that address.
    void LoadManifest(const std::string& assetUrl, Callback<void(bool success)> finished);
    void UnloadManifest();

    /// A requester that is given the bundle holds it and its dependencies open until its `CloseBundle`.
    Ref<IAsyncRequest> OpenBundle(const std::string& bundleName, BundleOpened finished, bool silent);
    void CloseBundle(const std::string& bundleName, bool unloadAllLoadedObjects);
    /// Goes up with every manifest that is unloaded, which forgets the bundles that were open under it and
    /// the references held on them.
    int ManifestGeneration() const { return _manifestGeneration; }

    bool BundleExists(const std::string& bundleName) const;
    /// Whether it can be opened without the network.
    bool IsBundleDownloaded(const std::string& bundleName) const;
    bool IsBundleLoaded(const std::string& bundleName) const;
    bool IsBundleUnloaded(const std::string& bundleName) const;

    void TickUpdate();
    void EnsureAllBundlesUnloaded();
    void Shutdown();

private:
    void DownloadMetadata(Action done);
    void OnMetadataDownloaded(const std::string& bytes, Action done);
    void OpenManifestBundle(const std::string& bundleName, Action done);
    void InstallManifest(AssetBundleHandle& handle);

    Ref<AssetBundleHandle> GetBundleHandle(const std::string& bundleName);
    Ref<AssetBundleHandle> AddHandle(const std::string& bundleName, ContentHash hash);
    bool IsBundleIncluded(const std::string& bundleName, ContentHash hash) const;
    std::string GetBundleUrl(const std::string& bundleName) const;

    Inject<HttpService> _httpService{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    std::string _assetUrl;
    std::optional<AssetBundleMetadata> _metadata;
    Ref<BundleManifest> _manifest;
    Ref<BundleManifest> _includedManifest;
    std::set<std::string> _cachedDownloadableBundleNames;
    std::set<std::string> _cachedIncludedBundleNames;
    OrderedMap<std::string, Ref<AssetBundleHandle>> _cachedBundleHandles;
    AsyncOperator<OpenBundleOperation> _loadBundleOperator;
    float _nextBundleHandleUpdateTimeS = 0.0f;
    int _manifestGeneration = 0;
};

}  // namespace Tessark
