#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/object.h"
#include "engine/di/inject.h"
#include "framework/http/http_service.h"
#include "framework/logging/log.h"

namespace Tessark {

/// The base of a service that fetches one versioned file from the content server, and keeps the version that
/// it fetched last on the device, with the digest of its bytes. A kept file whose bytes no longer match their
/// digest, whose digest is gone or unreadable, or that the subclass finds unusable, is damaged: it is deleted
/// and fetched again at once.
class ADataCacheService : public Object, public ILoggable {
public:
    /// Where one version of a file is kept: `cacheDir` is a folder of the service's own in the cache folder.
    struct DCacheInfo {
        DCacheInfo(const std::string& version, const std::string& cacheDir, const std::string& fileName);

        std::string Version;
        std::string CacheDir;
        std::string CachePath;
    };

    /// Called with the code of a failure, and whether a damaged copy on the device was to be replaced, or the
    /// server named a version that no folder can be named after: content that cannot be read, either way.
    using Failed = Callback<void(int64_t code, bool wasCachedCopyDamaged)>;

protected:
    /// Whether a kept file can serve; a service that can tell a damaged file overrides it.
    virtual bool IsUsable(std::string_view bytes) const { return true; }
    /// The most that a kept file of this service holds: a larger one is damaged, and is fetched again.
    virtual std::uint64_t MaxFileBytes() const = 0;

    /// Answers from the device, inside the call, when that version is there; otherwise downloads it. A full
    /// disk fails with `DiskFull`; any other failure to store, and a version that would lead out of the
    /// cache, fail with 0.
    void GetData(const std::string& dataUrl, const DCacheInfo& cacheInfo,
                 HttpService::RequestBodySuccess success, Failed failure);

    /// Deletes every version.
    void ClearCache(const DCacheInfo& cacheInfo);

private:
    /// None when no file is kept; no bytes for one that is there but cannot be read, which is damage.
    std::optional<std::string> TryLoadFromCache(const DCacheInfo& cacheInfo);
    bool IsIntact(const DCacheInfo& cacheInfo, std::string_view bytes) const;
    void Download(const std::string& dataUrl, const DCacheInfo& cacheInfo,
                  HttpService::RequestBodySuccess success, Failed failure, bool isReplacingDamage);

    Inject<HttpService> _httpService{this};
};

}  // namespace Tessark
