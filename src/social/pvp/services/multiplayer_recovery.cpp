#include "social/pvp/services/multiplayer_recovery.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

#include "engine/core/files.h"
#include "engine/core/lists.h"
#include "engine/device/folders.h"
#include "engine/scene/loader_thread.h"
#include "events/arena/battle/lta_pvp_battle_game_state.h"
#include "framework/assets/asset_manager.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_manager.h"
#include "home/services/title_controller.h"
#include "net/proto_util.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_prefs_keys.h"
#include "social/club_war/battle/club_war_battle_game_state.h"
#include "social/pvp/arena/pvp_battle_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_game_state.h"
#include "social/pvp/koth/koth_battle_game_state.h"

namespace Taviolo {
namespace {

using MpType = MultiplayerRecovery::MpType;
using namespace PlayerPrefsKeys;

/// A battle's start and the data beside it take some hundred kilobytes.
constexpr std::uint64_t MAX_CACHE_BYTES = std::uint64_t{64} << 20;

constexpr std::pair<MpType, std::string_view> PREFIXES[] = {
    {MpType::Pvp, "mpp"},           {MpType::SocialPvp, "mspp"},         {MpType::Koth, "mpkoth"},
    {MpType::ClubWar, "mpclubwar"}, {MpType::LimitedTimeArena, "mplta"},
};

/// The preference keys that note a stored battle, in the order they are deleted.
constexpr const char* STORED_KEYS[] = {LAST_MP_START_TIMESTAMP, LAST_MP_TYPE, LAST_MP_GAMEDATA_VERSION,
                                       LAST_MP_BUNDLE_VERSION};

std::string_view GetMpTypePrefix(MpType type) {
    return Lists::FindOrDefault(PREFIXES, [&](const auto& entry) { return entry.first == type; }).second;
}

MpType GetMpTypeFromPrefix(std::string_view prefix) {
    return Lists::FindOrDefault(PREFIXES, [&](const auto& entry) { return entry.second == prefix; }).first;
}

/// Keeps a text from outside from leading out of the cache folder: appends it to `name`, each character but
/// letters, digits, '-' and '_' as '%' and its two upper-case hexadecimal digits.
void AppendEscapedForFileName(std::string& name, std::string_view text) {
    constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
    constexpr int HEX_DIGIT_BITS = 4;
    constexpr unsigned int LOW_DIGIT = 0xF;
    for (const char character : text) {
        const auto isIn = [character](char first, char last) {
            return character >= first && character <= last;
        };
        if (isIn('a', 'z') || isIn('A', 'Z') || isIn('0', '9') || character == '-' || character == '_') {
            name += character;
        } else {
            const auto byte = static_cast<unsigned char>(character);
            name += '%';
            name += HEX_DIGITS[byte >> HEX_DIGIT_BITS];
            name += HEX_DIGITS[byte & LOW_DIGIT];
        }
    }
}

// A path is made for every file of every mode each time the cache is cleared, so it is put together by hand.
std::filesystem::path GetCachePath(std::string_view prefix, std::string_view infix,
                                   const std::string& playerId) {
    if (prefix.empty() || playerId.empty()) {
        return {};
    }
    std::string name;
    AppendEscapedForFileName(name, prefix);
    name += infix;
    AppendEscapedForFileName(name, playerId);
    name += ".cache";
    return Folders::Cache() / name;
}

/// On the loader thread: deletes the kept battles' files of other players, those in `folder` that are not
/// `own`, that were last written longer ago than a battle can be joined again. They hold a token for a battle
/// that is over, and only their own player, signed in here again, would have deleted them.
std::vector<std::string> DeleteOthersTooOld(const std::filesystem::path& folder,
                                            const std::vector<std::filesystem::path>& own) {
    namespace fs = std::filesystem;
    const auto limit = std::chrono::seconds(
        static_cast<std::int64_t>(MultiplayerRecovery::RECOVERY_TIME_LIMIT.TotalSeconds()));
    const fs::file_time_type before = fs::file_time_type::clock::now() - limit;
    std::vector<std::string> deleted;
    std::error_code error;
    for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        const fs::path& path = entry->path();
        if (path.extension() == ".cache" && std::ranges::find(own, path) == own.end() &&
            entry->is_regular_file(error) && entry->last_write_time(error) < before && !error &&
            fs::remove(path, error)) {
            deleted.push_back(path.string());
        }
        error.clear();
    }
    return deleted;
}

}  // namespace

void MultiplayerRecovery::CacheRecoveryData(MpType mpType, std::string_view battlePayload,
                                            const std::optional<std::string>& otherData) {
    const std::string_view prefix = GetMpTypePrefix(mpType);
    const std::filesystem::path payloadPath = GetPayloadCachePath(prefix);
    if (payloadPath.empty()) {
        return;
    }
    const std::filesystem::path otherPath = GetAdditionalDataCachePath(prefix);
    // The reply holds the player's token for the battle.
    const auto write = [payloadPath, payload = std::string(battlePayload), otherPath, otherData] {
        Written written;
        try {
            Files::WriteOwnerOnly(payloadPath, payload);
        } catch (const FileError& error) {
            written.payloadError = error.what();
            return written;
        }
        try {
            if (otherData) {
                Files::WriteOwnerOnly(otherPath, *otherData);
            }
        } catch (const FileError& error) {
            written.otherError = error.what();
        }
        return written;
    };
    ++_writesUnderWay;
    LoaderThread::Run<Written>(write, {this, [this, prefix, clearings = _clearings](const Written& written) {
                                           --_writesUnderWay;
                                           OnRecoveryDataWritten(prefix, clearings, written);
                                       }});
}

void MultiplayerRecovery::OnRecoveryDataWritten(std::string_view prefix, int clearings,
                                                const Written& written) {
    if (!written.payloadError.empty()) {
        LogError("Failed to write recovery cache: {0}", written.payloadError);
        return;
    }
    if (clearings == _clearings) {
        _accountPrefs->SetPlayerDateTimeUtc(LAST_MP_START_TIMESTAMP, Chronos::SyncedRealTimeUtc());
        _accountPrefs->SetPlayerString(LAST_MP_TYPE, prefix);
        _accountPrefs->SetPlayerString(LAST_MP_GAMEDATA_VERSION, _gamedataManager->LoadedVersion());
        _accountPrefs->SetPlayerString(LAST_MP_BUNDLE_VERSION, _assetManager->DownloadedManifestVersion());
        _accountPrefs->Save();
    }
    if (!written.otherError.empty()) {
        LogError("Failed to write recovery cache: {0}", written.otherError);
    }
}

bool MultiplayerRecovery::TryRecovery() {
    if (!IsAnyBattleStored()) {
        // Files that no note names, as when the preferences were lost or the app ended between the files'
        // write and their note, hold the player's token for a battle that nothing reads again. Those on their
        // way are noted once written.
        if (_writesUnderWay == 0) {
            DeleteRecoveryFiles(true);
        }
        return false;
    }
    if (TryResumeStoredBattle()) {
        return true;
    }
    // What is refused once is refused at every later start, and the files hold the player's token for the
    // battle: both go at once.
    ClearRecoveryData();
    return false;
}

bool MultiplayerRecovery::IsAnyBattleStored() const {
    return std::ranges::any_of(STORED_KEYS,
                               [this](const char* key) { return _accountPrefs->HasPlayerKey(key); });
}

bool MultiplayerRecovery::TryResumeStoredBattle() {
    if (!IsStoredBattleResumable()) {
        return false;
    }
    const std::string prefix = _accountPrefs->GetPlayerString(LAST_MP_TYPE);
    const auto otherData = ReadCache(GetAdditionalDataCachePath(prefix),
                                     "Failed to read additional data cache for recovery: {0}");
    const auto payload = ReadCache(GetPayloadCachePath(prefix), "Failed to read recovery cache: {0}");
    return payload && !payload->empty() &&
           TransitionToBattle(GetMpTypeFromPrefix(prefix), *payload, otherData);
}

void MultiplayerRecovery::ClearRecoveryData() {
    for (const char* key : STORED_KEYS) {
        _accountPrefs->DeletePlayerKey(key);
    }
    _accountPrefs->Save();

    // The files go too, unlike the keys alone: each holds the player's token for a battle that is over, and
    // without the keys nothing would read them again.
    DeleteRecoveryFiles(false);
}

void MultiplayerRecovery::DeleteRecoveryFiles(bool isUnnoted) {
    if (!isUnnoted) {
        ++_clearings;
    }
    std::vector<std::filesystem::path> paths;
    for (const auto& [type, prefix] : PREFIXES) {
        paths.push_back(GetPayloadCachePath(prefix));
        paths.push_back(GetAdditionalDataCachePath(prefix));
    }
    // A write of the files that a crash cut off left its temporary file beside them, with the token in it.
    const auto remove = [paths, folder = Folders::Cache()] {
        Deleted deleted;
        for (const std::filesystem::path& cut : Files::DeleteCutWrites(folder)) {
            deleted.cutPaths.push_back(cut.string());
        }
        deleted.othersPaths = DeleteOthersTooOld(folder, paths);
        for (const std::filesystem::path& path : paths) {
            try {
                if (!path.empty() && Files::Exists(path)) {
                    Files::Delete(path);
                    deleted.paths.push_back(path.string());
                }
            } catch (const FileError& error) {
                deleted.errors.emplace_back(error.what());
            }
        }
        return deleted;
    };
    LoaderThread::Run<Deleted>(
        remove, {this, [this, isUnnoted](const Deleted& deleted) { ReportDeleted(deleted, isUnnoted); }});
}

void MultiplayerRecovery::ReportDeleted(const Deleted& deleted, bool isUnnoted) {
    for (const std::string& path : deleted.paths) {
        if (isUnnoted) {
            LogWarning("Deleted {0}: no stored battle names it", path);
        }
    }
    for (const std::string& path : deleted.othersPaths) {
        LogWarning("Deleted {0}: another player's battle, too old to be joined again", path);
    }
    for (const std::string& path : deleted.cutPaths) {
        LogWarning("Deleted {0}, left by a write that was cut off", path);
    }
    for (const std::string& error : deleted.errors) {
        LogError("Failed to delete recovery cache: {0}", error);
    }
}

bool MultiplayerRecovery::IsStoredBattleResumable() const {
    const std::optional<DateTime> startTime = _accountPrefs->GetPlayerDateTimeUtc(LAST_MP_START_TIMESTAMP);
    return startTime &&
           _accountPrefs->GetPlayerString(LAST_MP_GAMEDATA_VERSION) == _gamedataManager->LoadedVersion() &&
           _accountPrefs->GetPlayerString(LAST_MP_BUNDLE_VERSION) ==
               _assetManager->DownloadedManifestVersion() &&
           std::abs((Chronos::SyncedRealTimeUtc() - *startTime).TotalMinutes()) <
               RECOVERY_TIME_LIMIT.TotalMinutes();
}

/// `response` is the context's own field for the start reply.
template <class TState, class TResponse>
bool MultiplayerRecovery::Resume(const Ref<typename TState::TransitionContext>& context,
                                 Message<TResponse>& response, const std::string& battlePayload) {
    response = ParseMessage<TResponse>(battlePayload);
    if (!response) {
        LogError("failed to parse recovery cache: it holds no {0}", TResponse::descriptor()->name());
        return false;
    }
    context->BattleData = ProtoUtil::TryParseBattleData(response->bootstrap_bytes());
    if (!context->BattleData) {
        return false;
    }
    context->IsReconnect = true;
    _titleController->Shutdown();
    _gameStateMachine->EnterState<TState>(context, DShowScrimAction::ForStateChange());
    return true;
}

bool MultiplayerRecovery::TransitionToBattle(MpType mpType, const std::string& battlePayload,
                                             const std::optional<std::string>& otherData) {
    switch (mpType) {
        case MpType::Pvp: {
            const auto context = New<PvpBattleGameState::TransitionContext>();
            return Resume<PvpBattleGameState>(context, context->FindMatchResponse, battlePayload);
        }
        case MpType::Koth: {
            const auto context = New<KothBattleGameState::TransitionContext>();
            return Resume<KothBattleGameState>(context, context->StartBattleResponse, battlePayload);
        }
        case MpType::ClubWar: {
            const auto context = New<ClubWarBattleGameState::TransitionContext>();
            return Resume<ClubWarBattleGameState>(context, context->StartBattleResponse, battlePayload);
        }
        case MpType::SocialPvp: {
            const auto context = New<SocialPvpBattleGameState::TransitionContext>();
            return Resume<SocialPvpBattleGameState>(context, context->FindMatchResponse, battlePayload);
        }
        case MpType::LimitedTimeArena: {
            const auto context = New<LtaPvpBattleGameState::TransitionContext>();
            if (otherData) {
                context->LimitedTimeArenaData =
                    ProtoUtil::TryParse<Serverproto::LimitedTimeArena>(*otherData);
                if (!context->LimitedTimeArenaData) {
                    return false;
                }
            }
            return Resume<LtaPvpBattleGameState>(context, context->FindMatchResponse, battlePayload);
        }
        default:
            LogError("unrecognized mp type");
            return false;
    }
}

std::filesystem::path MultiplayerRecovery::GetPayloadCachePath(std::string_view prefix) const {
    return GetCachePath(prefix, "", _playerDc->PlayerId());
}

std::filesystem::path MultiplayerRecovery::GetAdditionalDataCachePath(std::string_view prefix) const {
    return GetCachePath(prefix, ".extra.", _playerDc->PlayerId());
}

std::optional<std::string> MultiplayerRecovery::ReadCache(const std::filesystem::path& path,
                                                          std::string_view failurePattern) const {
    try {
        return Files::Exists(path) ? std::optional(Files::Read(path, MAX_CACHE_BYTES)) : std::nullopt;
    } catch (const FileError& error) {
        LogError(failurePattern, error.what());
        return std::nullopt;
    }
}

}  // namespace Taviolo
