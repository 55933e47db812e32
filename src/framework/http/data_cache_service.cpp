#include "framework/http/data_cache_service.h"

#include "engine/core/files.h"
#include "engine/device/folders.h"
#include "framework/rpc/internal_service_error.h"

namespace Tessark {
namespace {

/// A version that cannot name a folder, or a download that could not be stored for another reason than
/// room: a failure all the same, never the code of a success.
constexpr int64_t OTHER_FAILURE = InternalServiceError::ParseException;

/// The version comes from the server and becomes a folder.
bool StaysInCache(std::string_view version) {
    constexpr std::string_view FORBIDDEN("/\\\0", 3);
    return version != ".." && version.find_first_of(FORBIDDEN) == std::string_view::npos;
}

int64_t ErrorCodeOf(const std::exception& error) {
    const auto* fileError = dynamic_cast<const FileError*>(&error);
    return fileError != nullptr && fileError->IsDiskFull() ? InternalServiceError::DiskFull : OTHER_FAILURE;
}

}  // namespace

ADataCacheService::DCacheInfo::DCacheInfo(const std::string& version, const std::string& cacheDir,
                                          const std::string& fileName)
    : Version(version),
      CacheDir(Folders::Cache().string() + "/" + cacheDir),
      CachePath(CacheDir + "/" + version + "/" + fileName) {}

void ADataCacheService::GetData(const std::string& dataUrl, const DCacheInfo& cacheInfo,
                                HttpService::RequestBodySuccess success, HttpService::RequestFail failure) {
    if (!StaysInCache(cacheInfo.Version)) {
        failure(OTHER_FAILURE, std::nullopt);
        return;
    }
    if (const std::optional<std::string> bytes = TryLoadFromCache(cacheInfo)) {
        LogInfo("Loaded data from cache {0}. Version: {1}", cacheInfo.CachePath, cacheInfo.Version);
        success(*bytes);
        return;
    }

    LogInfo("Downloading data from {0}. Version: {1}", dataUrl, cacheInfo.Version);
    const auto downloaded = [=, this](const std::string& bytes) {
        try {
            CacheData(cacheInfo, bytes);
            success(bytes);
        } catch (const std::exception& error) {
            LogWarning("{0}", error.what());
            failure(ErrorCodeOf(error), std::nullopt);
        }
    };
    _httpService->Get(dataUrl, {this, downloaded}, failure, true);
}

void ADataCacheService::ClearCache(const DCacheInfo& cacheInfo) {
    Files::Delete(cacheInfo.CacheDir);
}

std::optional<std::string> ADataCacheService::TryLoadFromCache(const DCacheInfo& cacheInfo) {
    if (!Files::Exists(cacheInfo.CachePath)) {
        return std::nullopt;
    }
    try {
        return Files::Read(cacheInfo.CachePath);
    } catch (const FileError& error) {
        LogError("{0}", error.what());
        return std::nullopt;
    }
}

void ADataCacheService::CacheData(const DCacheInfo& cacheInfo, const std::string& bytes) {
    ClearCache(cacheInfo);
    Files::Write(cacheInfo.CachePath, bytes);
}

}  // namespace Tessark
