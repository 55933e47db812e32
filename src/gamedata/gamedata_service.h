#pragma once

#include <string>
#include <string_view>

#include "framework/http/data_cache_service.h"
#include "gamedata/tables.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

/// Fetches one version of the game data file, from the device or else from the content server, and opens it.
class GamedataService final : public ADataCacheService {
public:
    using Finished = Callback<void(const Gamedata::StaticGamedata* root)>;

    static constexpr std::string_view GAMEDATA_URL_FORMAT = "{0}/gamedata/{1}/gamedata-static.bin";
    static constexpr const char* CACHE_DIR = "gamedata";
    static constexpr const char* CACHE_FILE_NAME = "gamedata.bin";

    LogCategory GetLogCategory() const override { return LogCategory::Gamedata; }

    /// Calls one of the two callbacks. A failure is fatal, and is dispatched as such before `error` is
    /// called. A damaged file on the device is fetched again at once; when no usable one comes, the failure
    /// is reported as a parse failure, since the file, not the network, was at fault.
    void GetGamedata(const std::string& contentUrl, const std::string& version, Finished finished,
                     Action error);

    /// For a file that has proved unusable: the next fetch downloads it again.
    void DiscardCachedGamedata();

    /// Some ten times the game data of today, which takes a few megabytes.
    static constexpr std::uint64_t MAX_FILE_BYTES = std::uint64_t{256} << 20;

protected:
    bool IsUsable(std::string_view bytes) const override;
    std::uint64_t MaxFileBytes() const override { return MAX_FILE_BYTES; }

private:
    /// Null for bytes that are no game data.
    const Gamedata::StaticGamedata* TranslateData(std::string bytes);
    void ReportParseFailure();
    void ReportDownloadFailure(int64_t errorCode, bool wasCachedCopyDamaged);

    Inject<DispatchSystem> _dispatch{this};
};

}  // namespace Taviolo
