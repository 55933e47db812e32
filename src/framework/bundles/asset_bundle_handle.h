#pragma once

#include <string>
#include <vector>

#include "engine/assets/content_hash.h"
#include "framework/logging/log.h"

namespace Engine {
class AssetBundle;
}

namespace Tessark {

class DispatchSystem;
class HttpService;
class IWebRequestHandle;

/// One bundle of the current version: where it comes from, whether it is loaded, and how many hold it open.
class AssetBundleHandle final : public Object, public Loggable<LogCategory::Asset> {
public:
    struct DContext {
        std::string BundleName;
        /// The packaged file's path, or the bundle's URL.
        std::string BundlePath;
        ContentHash BundleHash;
        uint32_t Crc = 0;
        bool IsIncluded = false;
        uint64_t DownloadSizeBytes = 0;
    };

    enum class State { Unloaded, WaitingForCache, Loading, Loaded };

    explicit AssetBundleHandle(DContext context) : _context(std::move(context)) {}

    const std::string& BundleName() const { return _context.BundleName; }
    const std::string& BundlePath() const { return _context.BundlePath; }
    State CurrentState() const { return _state; }
    const Ref<AssetBundle>& Bundle() const { return _bundle; }

    void AddDependency(const Ref<AssetBundleHandle>& dependency) { _dependencies.emplace_back(dependency); }
    /// This handle, and then those of all bundles that it needs.
    std::vector<Ref<AssetBundleHandle>> WithDependencies();

    /// Adds a reference. `finished` runs when the load has ended, well or not. A load that all openers want
    /// silent shows no progress and no failure.
    void Open(Action finished, bool silent);
    /// Removes a reference; the last one unloads the bundle. Its objects stay if any closer asked for that.
    void Close(bool unloadAllLoadedObjects);
    void CloseWithDependencies(bool unloadAllLoadedObjects);

    void TickUpdate();
    void Shutdown();

private:
    void LoadBundle();
    void LoadIncludedBundle();
    void DownloadBundle();
    void FailLoadBundle(int64_t errorCode);
    void FinishLoadBundle(const Ref<AssetBundle>& bundle);
    void UnloadBundle();
    void ReportDownloadStatus();

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<HttpService> _httpService{this};
    DContext _context;
    /// Owned by the bundle manager; they may depend on each other.
    std::vector<Weak<AssetBundleHandle>> _dependencies;

    State _state = State::Unloaded;
    /// Whether the running load fetches bytes from the server.
    bool _isDownloading = false;
    bool _isSilent = false;
    bool _unloadAllLoadedObjects = true;
    int _refCount = 0;
    Ref<AssetBundle> _bundle;
    Ref<IWebRequestHandle> _loadRequest;
    std::vector<Action> _loadFinishedCallbacks;
};

}  // namespace Tessark
