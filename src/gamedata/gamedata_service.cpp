/*
 * Fetches a version's game data file through the cache, verifies it and hands its root to the
 * caller. Each failure found here dispatches a `DFatalAction` first and then calls `error`, so the
 * fatal state is announced before the caller reacts.
 */
#include "gamedata/gamedata_service.h"

#include "framework/dispatch/dispatch_system.h"
#include "framework/rpc/internal_service_error.h"
#include "framework/states/game_state_actions.h"
#include "gamedata/gamedata_file.h"

namespace Taviolo {

namespace {

/// The version comes from the server and becomes the name of a folder.
bool IsPlainName(std::string_view version) {
    // Two dots are refused only as the whole name: "1..2" passes, while "1/2" does not.
    return version != ".." && version.find_first_of("/\\") == std::string_view::npos;
}

}  // namespace

void GamedataService::GetGamedata(const std::string& contentUrl, const std::string& version,
                                  Finished finished, Action error) {
    const auto onFailure = [this, error](int64_t errorCode, bool wasCachedCopyDamaged) {
        ReportDownloadFailure(errorCode, wasCachedCopyDamaged);
        error();
    };
    if (!IsPlainName(version)) {
        onFailure(0, false);
        return;
    }

    const auto onData = [this, finished, error](std::string bytes) {
        if (const Gamedata::StaticGamedata* root = TranslateData(std::move(bytes))) {
            finished(root);
            return;
        }
        // Comes before the report, so that a later load does not find the same damaged bytes in
        // the cache.
        DiscardCachedGamedata();
        ReportParseFailure();
        error();
    };
    GetData(Format(GAMEDATA_URL_FORMAT, contentUrl, version), {version, CACHE_DIR, CACHE_FILE_NAME},
            {this, onData}, {this, onFailure});
}

void GamedataService::DiscardCachedGamedata() {
    // A cache that cannot be deleted must not keep the load from reporting its result.
    Guarded([this] { ClearCache({"", CACHE_DIR, CACHE_FILE_NAME}); });
}

// The same check that `OpenFile` makes, so bytes accepted here are not refused as damaged by
// `TranslateData`.
bool GamedataService::IsUsable(std::string_view bytes) const {
    return Gamedata::IsSoundFile(bytes);
}

// Null stands for a damaged file only; any other exception passes through to the caller.
const Gamedata::StaticGamedata* GamedataService::TranslateData(std::string bytes) {
    try {
        return Gamedata::OpenFile(std::move(bytes));
    } catch (const Gamedata::DamagedFileError& damage) {
        LogError(damage.what());
        return nullptr;
    }
}

void GamedataService::ReportParseFailure() {
    LogError("Failed to parse gamedata.");
    _dispatch->Dispatch(DFatalAction{.ReasonDetail = "parse_gamedata"});
}

void GamedataService::ReportDownloadFailure(int64_t errorCode, bool wasCachedCopyDamaged) {
    LogError("Failed to download gamedata. Error code [{0}]", errorCode);
    // Tested first, so a full disk is reported as such even when the cached copy was damaged too.
    if (errorCode == InternalServiceError::DiskFull) {
        _dispatch->Dispatch(DFatalAction{.Reason = DFatalAction::ReasonType::DiskFull});
    } else if (wasCachedCopyDamaged) {
        ReportParseFailure();
    } else {
        _dispatch->Dispatch(DFatalAction{.ReasonDetail = "fetch_gamedata"});
    }
}

}  // namespace Taviolo
