/*
 * Loads the manifests of one content version and serves bundles by name through shared,
 * reference-counted handles. LoadManifest drops the previous version, then runs one job for the
 * packaged manifest and one that downloads the metadata and opens the server's manifest. After
 * that, OpenBundle finds or creates the handle with its dependencies and hands it to an operation,
 * which TickUpdate drives. The handles, name sets, metadata and manifests belong to one version
 * and are dropped together by UnloadManifest, so nothing derived from them should be kept across
 * it.
 */
#include "framework/bundles/bundle_manager.h"

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_cache.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/core/files.h"
#include "engine/core/lists.h"
#include "engine/device/folders.h"
#include "engine/di/container.h"
#include "framework/bundles/asset_bundle_handle.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/http/http_service.h"
#include "framework/jobs/job_executor.h"
#include "framework/states/game_state_actions.h"
#include "framework/time/chronos.h"

namespace Tessark {

namespace {

using State = AssetBundleHandle::State;

constexpr std::string_view MANIFEST_ASSET_NAME = BundleManifest::ASSET_NAME;
constexpr float BUNDLE_HANDLE_UPDATE_THROTTLE_S = 0.5f;
constexpr uint64_t MEBIBYTE = 1024 * 1024;
// 1500 * 1,048,576 = 1,572,864,000 bytes.
constexpr uint64_t BUNDLE_CACHE_SIZE = 1500 * MEBIBYTE;

std::string GetIncludedBundlePath(const std::string& bundleName) {
    return Files::Below(Folders::Packaged() / "bundles", bundleName);
}

}  // namespace

BundleManager::BundleManager()
    : _loadBundleOperator([](const Ref<OpenBundleOperation>& operation) { operation->Report(); }) {}

void BundleManager::LoadManifest(const std::string& assetUrl, Callback<void(bool)> finished) {
    // Has to come before the address is stored, because unloading clears `_assetUrl`.
    UnloadManifest();
    BundleCache::Default().SetMaxBytes(BUNDLE_CACHE_SIZE);
    // Trailing slashes are cut because GetBundleUrl adds its own: "base/v1//" becomes "base/v1".
    // For a text of slashes alone the search gives npos, and npos + 1 wraps to 0, which leaves an
    // empty string.
    _assetUrl = assetUrl.substr(0, assetUrl.find_last_not_of('/') + 1);
    LogInfo("Downloading bundle metadata at {0}.", GetBundleUrl(METADATA_FILE_NAME));

    const auto executor = New<AsyncJobExecutor>();
    executor->Add(
        {Weak{this}, [this](Action done) { OpenManifestBundle(INCLUDED_MANIFEST_BUNDLE_NAME, done); }});
    executor->Add({Weak{this}, &BundleManager::DownloadMetadata});
    // Success depends on the server's manifest alone. A packaged manifest that could not be opened
    // does not fail the load.
    executor->Execute({Weak{this}, [this, finished] { finished(_manifest != nullptr); }});
}

void BundleManager::DownloadMetadata(Action done) {
    const auto downloaded = [this, done](const std::string& bytes) { OnMetadataDownloaded(bytes, done); };
    const auto failed = [this, done](int64_t errorCode, const std::optional<std::string>&) {
        LogError("Failed to load bundle manifest from {0}. error: {1}", _assetUrl, errorCode);
        // The job is ended on failure too. `_manifest` is still null from UnloadManifest, which is
        // what makes LoadManifest report false.
        done();
    };
    _httpService->Get(GetBundleUrl(METADATA_FILE_NAME), HttpLimits::Download(MAX_METADATA_BYTES),
                      {this, downloaded}, {this, failed}, true);
}

void BundleManager::OnMetadataDownloaded(const std::string& bytes, Action done) {
    try {
        // Set before the manifest bundle is opened, since AddHandle copies the CRC and size from
        // it into the new handle.
        _metadata = AssetBundleMetadata::Builder().ParseProtobufMsg(bytes).Build();
        LogInfo("Loading bundle manifest from {0}.", _assetUrl);
        OpenManifestBundle(MANIFEST_BUNDLE_NAME, done);
    } catch (const std::exception& error) {
        LogError("Exception while loading bundle manfiest: {0}", error.what());
        // Metadata and manifest are dropped together, so that a failed load leaves no half of the
        // version behind.
        _metadata.reset();
        _manifest = nullptr;
        done();
    }
}

void BundleManager::OpenManifestBundle(const std::string& bundleName, Action done) {
    // The hash is left unset because a manifest bundle's own hash is not known before it is read.
    // IsBundleIncluded therefore tells these two bundles apart by name.
    const Ref<AssetBundleHandle> handle = AddHandle(bundleName, {});
    // The handle keeps its callbacks until the load ends. A strong reference captured here would
    // make it hold itself.
    const auto opened = [this, handle = Weak{handle}, done] {
        InstallManifest(*handle);
        done();
    };
    handle->Open({Weak{this}, opened}, false);
}

void BundleManager::InstallManifest(AssetBundleHandle& handle) {
    // The callback of Open runs after a failed load as well, so the state is what tells the
    // outcome.
    if (handle.CurrentState() != State::Loaded) {
        LogError("Failed to download asset manifest bundle at [{0}]", handle.BundlePath());
        return;
    }
    Ref<BundleManifest> manifest;
    Guarded([&] { manifest = handle.Bundle()->LoadAsset<BundleManifest>(MANIFEST_ASSET_NAME); });
    // Gives back the reference taken in OpenManifestBundle, before the result is checked, so that
    // both outcomes release it. Passing false keeps the loaded manifest object usable after its
    // bundle is unloaded.
    handle.Close(false);
    if (!manifest) {
        LogError("Failed to load asset manifest with name [{0}] from manifest bundle", MANIFEST_ASSET_NAME);
        // The server's own bundle, whole by its check, holds a manifest that cannot be used, as one that
        // names a bundle too long to keep: a bad answer, which the network's failure would misname.
        if (handle.BundleName() == MANIFEST_BUNDLE_NAME) {
            _dispatchSystem->Dispatch(DFatalAction{DFatalAction::ReasonType::AssetBundleFail});
        }
        // An unusable packaged manifest ends here with just the log entry. `_includedManifest`
        // stays null, and IsBundleIncluded then answers false for ordinary bundles, which are
        // taken from the cache or the server.
        return;
    }

    const std::vector<std::string> names = manifest->AllBundles();
    if (handle.BundleName() == MANIFEST_BUNDLE_NAME) {
        _manifest = manifest;
        _cachedDownloadableBundleNames.insert(names.begin(), names.end());
    } else if (handle.BundleName() == INCLUDED_MANIFEST_BUNDLE_NAME) {
        _includedManifest = manifest;
        _cachedIncludedBundleNames.insert(names.begin(), names.end());
    } else {
        LogError("Tried to install unknown manifest bundle with name [{0}]", handle.BundleName());
    }
}

void BundleManager::UnloadManifest() {
    // Reads the handles to warn about those in use, so it must run before they are cleared below.
    EnsureAllBundlesUnloaded();
    ++_manifestGeneration;
    _assetUrl.clear();
    _manifest = nullptr;
    _includedManifest = nullptr;
    _metadata.reset();
    _loadBundleOperator.Shutdown();
    _cachedBundleHandles.clear();
    _cachedDownloadableBundleNames.clear();
    _cachedIncludedBundleNames.clear();
}

Ref<IAsyncRequest> BundleManager::OpenBundle(const std::string& bundleName, BundleOpened finished,
                                             bool silent) {
    const Ref<AssetBundleHandle> handle = GetBundleHandle(bundleName);
    // An unknown name is logged but not turned away: the operation starts with a null handle, and
    // the caller gets a request object either way.
    if (!handle) {
        LogError("Bundle does not exist with name [{0}]", bundleName);
    }
    const auto operation = New<OpenBundleOperation>();
    operation->StartOperation(handle, silent, std::move(finished));
    _loadBundleOperator.AddOperation(operation);
    return operation;
}

void BundleManager::CloseBundle(const std::string& bundleName, bool unloadAllLoadedObjects) {
    // Looks only among existing handles, so closing a name that was never requested creates
    // nothing.
    if (const Ref<AssetBundleHandle> handle = Lists::ValueOr(_cachedBundleHandles, bundleName)) {
        handle->CloseWithDependencies(unloadAllLoadedObjects);
    } else {
        LogWarning("Trying to close bundle with name {0}, but bundle has never been opened", bundleName);
    }
}

bool BundleManager::BundleExists(const std::string& bundleName) const {
    if (!_manifest) {
        LogError("Attempted to check if bundle with name [{0}] exists without asset manifest loaded",
                 bundleName);
        return false;
    }
    // A name in either manifest is enough, whatever its version. Where the bytes come from is
    // decided later, by hash.
    return _cachedIncludedBundleNames.contains(bundleName) ||
           _cachedDownloadableBundleNames.contains(bundleName);
}

bool BundleManager::IsBundleDownloaded(const std::string& bundleName) const {
    if (!_manifest) {
        LogWarning("Attempted to check if bundle with name [{0}] was downloaded, but no manifest was loaded",
                   bundleName);
        return false;
    }
    // The hash of the current version decides, not the name. A packaged or cached copy with
    // another hash counts as not downloaded.
    const ContentHash hash = _manifest->HashOf(bundleName);
    return IsBundleIncluded(bundleName, hash) ||
           BundleCache::Default().Contains(GetBundleUrl(bundleName), hash);
}

bool BundleManager::IsBundleLoaded(const std::string& bundleName) const {
    const Ref<AssetBundleHandle> handle = Lists::ValueOr(_cachedBundleHandles, bundleName);
    return handle && handle->CurrentState() == State::Loaded;
}

bool BundleManager::IsBundleUnloaded(const std::string& bundleName) const {
    const Ref<AssetBundleHandle> handle = Lists::ValueOr(_cachedBundleHandles, bundleName);
    // A bundle without a handle counts as unloaded. One that is waiting or loading is neither
    // loaded nor unloaded, so this is not the opposite of IsBundleLoaded.
    return !handle || handle->CurrentState() == State::Unloaded;
}

void BundleManager::TickUpdate() {
    _loadBundleOperator.TickUpdate();
    // Open operations advance on every call, the handles at most every half second: after a pass
    // that ends at 10.0 s, the next one comes at 10.5 s or later.
    if (Chronos::UnscaledEngineClockS() < _nextBundleHandleUpdateTimeS) {
        return;
    }
    for (const auto& [name, handle] : _cachedBundleHandles) {
        handle->TickUpdate();
    }
    _nextBundleHandleUpdateTimeS = Chronos::UnscaledEngineClockS() + BUNDLE_HANDLE_UPDATE_THROTTLE_S;
}

void BundleManager::EnsureAllBundlesUnloaded() {
    // This loop warns but does not close the handles or change their reference counts.
    for (const auto& [name, handle] : _cachedBundleHandles) {
        if (handle->CurrentState() != State::Unloaded) {
            LogWarning("Attempting to unload manifest while bundle with name [{0}] is [{1}].", name,
                       handle->CurrentState());
        }
    }
    AssetBundle::UnloadAll(false);
}

void BundleManager::Shutdown() {
    // The handles are shut down while the map still holds them, as UnloadManifest empties it.
    for (const auto& [name, handle] : _cachedBundleHandles) {
        handle->Shutdown();
    }
    UnloadManifest();
}

// Gives the same handle for a name until the manifest is unloaded, so that all openers share one
// reference count. Without a manifest, or for a name in neither name set, the result is null.
Ref<AssetBundleHandle> BundleManager::GetBundleHandle(const std::string& bundleName) {
    if (!_manifest) {
        LogError("Tried to get bundle handle for bundle with name [{0}], but Manifest was not loaded",
                 bundleName);
        return nullptr;
    }
    if (Ref<AssetBundleHandle> handle = Lists::ValueOr(_cachedBundleHandles, bundleName)) {
        return handle;
    }
    if (!BundleExists(bundleName)) {
        return nullptr;
    }
    // Stored before its dependencies are, which ends a chain that leads back to it.
    const Ref<AssetBundleHandle> handle = AddHandle(bundleName, _manifest->HashOf(bundleName));
    for (const std::string& dependency : _manifest->AllDependencies(bundleName)) {
        handle->AddDependency(GetBundleHandle(dependency));
    }
    return handle;
}

// Path, CRC and size are fixed when the handle is made; metadata that arrives later does not reach
// it. Without metadata, CRC and size are 0. A handle already stored under the name is replaced.
Ref<AssetBundleHandle> BundleManager::AddHandle(const std::string& bundleName, ContentHash hash) {
    const bool isIncluded = IsBundleIncluded(bundleName, hash);
    const AssetBundleHandle::DContext context{
        .BundleName = bundleName,
        .BundlePath = isIncluded ? GetIncludedBundlePath(bundleName) : GetBundleUrl(bundleName),
        .BundleHash = hash,
        .Crc = _metadata ? _metadata->GetCrc(bundleName) : 0,
        .IsIncluded = isIncluded,
        .DownloadSizeBytes = _metadata ? _metadata->GetDownloadSizeBytes(bundleName) : 0,
    };
    return _cachedBundleHandles[bundleName] = Scope().Instantiate<AssetBundleHandle>(context);
}

bool BundleManager::IsBundleIncluded(const std::string& bundleName, ContentHash hash) const {
    // These two names are settled before any hash is looked at, since their handles are made with
    // an unset one: "included_manifest" is packaged, "manifest" comes from the URL.
    if (bundleName == MANIFEST_BUNDLE_NAME || bundleName == INCLUDED_MANIFEST_BUNDLE_NAME) {
        return bundleName == INCLUDED_MANIFEST_BUNDLE_NAME;
    }
    // A packaged bundle counts only if its hash equals the one asked for; an older package with
    // the same bundle name does not match. The validity check keeps an unset hash from matching
    // another unset one.
    return _includedManifest && hash.IsValid() && _includedManifest->HashOf(bundleName) == hash;
}

std::string BundleManager::GetBundleUrl(const std::string& bundleName) const {
    return _assetUrl + "/" + bundleName;
}

}  // namespace Tessark
