#include "framework/http/data_cache_service.h"

#include <memory>

#include "engine/core/encoding.h"
#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "engine/scene/loader_thread.h"
#include "framework/rpc/internal_service_error.h"

namespace Tessark {
namespace {

/// A version that cannot name a folder, or a download that could not be stored for another reason than
/// room: a failure all the same, never the code of a success.
constexpr int64_t OTHER_FAILURE = InternalServiceError::ParseException;

/// The ending of the file beside a kept one that holds the digest of its bytes.
constexpr const char* DIGEST_ENDING = ".sha256";
/// A digest is 64 hexadecimal digits.
constexpr std::uint64_t DIGEST_MAX_BYTES = 1024;

/// The version comes from the server and becomes a folder.
bool StaysInCache(std::string_view version) {
    return Files::IsNameThatFits(version) && version.find('\\') == std::string_view::npos;
}

int64_t ErrorCodeOf(const std::exception& error) {
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    return fileError != nullptr && fileError->IsDiskFull() ? InternalServiceError::DiskFull : OTHER_FAILURE;
}

/// What the loader thread reports of keeping a download: nothing went wrong, or what did.
struct Kept {
    std::string error;
    int64_t code = 0;
};

/// On the loader thread: replaces every version kept with this one, and the digest of its bytes beside it.
Kept Keep(const ADataCacheService::DCacheInfo& cacheInfo, const std::string& bytes) {
    try {
        Files::Delete(cacheInfo.CacheDir);
        Files::Write(cacheInfo.CachePath, bytes);
        Files::Write(cacheInfo.CachePath + DIGEST_ENDING, Encoding::Sha256(bytes));
        return {};
    } catch (const std::exception& error) {
        return {error.what(), ErrorCodeOf(error)};
    }
}

}  // namespace

ADataCacheService::DCacheInfo::DCacheInfo(const std::string& version, const std::string& cacheDir,
                                          const std::string& fileName)
    : Version(version),
      CacheDir(Folders::Cache().string() + "/" + cacheDir),
      CachePath(CacheDir + "/" + version + "/" + fileName) {}

void ADataCacheService::GetData(const std::string& dataUrl, const DCacheInfo& cacheInfo,
                                HttpService::RequestBodySuccess success, Failed failure) {
    if (!StaysInCache(cacheInfo.Version)) {
        // No file can be named after it: the server's answer is bad, not the network, and the player is told
        // so as of content that cannot be read.
        LogError("The version {0} cannot name a folder of the cache", cacheInfo.Version.substr(0, 64));
        failure(OTHER_FAILURE, true);
        return;
    }
    const std::optional<std::string> bytes = TryLoadFromCache(cacheInfo);
    if (bytes && IsIntact(cacheInfo, *bytes) && IsUsable(*bytes)) {
        LogInfo("Loaded data from cache {0}. Version: {1}", cacheInfo.CachePath, cacheInfo.Version);
        success(*bytes);
        return;
    }
    if (bytes) {
        LogError("The cached file {0} is damaged, and is fetched again", cacheInfo.CachePath);
        Guarded([&] { ClearCache(cacheInfo); });
    }
    Download(dataUrl, cacheInfo, std::move(success), std::move(failure), bytes.has_value());
}

void ADataCacheService::Download(const std::string& dataUrl, const DCacheInfo& cacheInfo,
                                 HttpService::RequestBodySuccess success, Failed failure,
                                 bool isReplacingDamage) {
    LogInfo("Downloading data from {0}. Version: {1}", dataUrl, cacheInfo.Version);
    // The bytes are written on the loader thread, and delivered once they have been.
    const auto downloaded = [=, this](const std::string& bytes) {
        const auto body = std::make_shared<const std::string>(bytes);
        const auto delivered = [=, this](const Kept& kept) {
            if (kept.error.empty()) {
                success(*body);
                return;
            }
            LogWarning("{0}", kept.error);
            failure(kept.code, isReplacingDamage);
        };
        LoaderThread::Run<Kept>([cacheInfo, body] { return Keep(cacheInfo, *body); }, {this, delivered});
    };
    const auto failed = [failure, isReplacingDamage](int64_t code, const std::optional<std::string>&) {
        failure(code, isReplacingDamage);
    };
    _httpService->Get(dataUrl, HttpLimits::Download(MaxFileBytes()), {this, downloaded}, {this, failed},
                      true);
}

void ADataCacheService::ClearCache(const DCacheInfo& cacheInfo) {
    Files::Delete(cacheInfo.CacheDir);
}

std::optional<std::string> ADataCacheService::TryLoadFromCache(const DCacheInfo& cacheInfo) {
    if (!Files::Exists(cacheInfo.CachePath)) {
        return std::nullopt;
    }
    try {
        return Files::Read(cacheInfo.CachePath, MaxFileBytes());
    } catch (const FileError& error) {
        LogError("{0}", error.what());
        return std::string();
    }
}

/// A digest that is gone or cannot be read vouches for nothing: the bytes beside it may be damaged too.
bool ADataCacheService::IsIntact(const DCacheInfo& cacheInfo, std::string_view bytes) const {
    const std::optional<std::string> digest =
        Files::TryRead(cacheInfo.CachePath + DIGEST_ENDING, DIGEST_MAX_BYTES);
    return digest && *digest == Encoding::Sha256(bytes);
}

}  // namespace Tessark
