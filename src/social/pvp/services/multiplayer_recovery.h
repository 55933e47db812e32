#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/time_span.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"

namespace Tessark {
class AccountPrefs;
class AssetManager;
class GameStateMachine;
}  // namespace Tessark

namespace Taviolo {

class GamedataManager;
class PlayerDomainController;
class TitleController;

/// Rejoins a remote battle that was interrupted, from the reply that started it. All it knows is in the
/// player's preferences and the cache folder, so every instance sees the same. Failures are logged, never
/// thrown.
class MultiplayerRecovery final : public Object, public Loggable<LogCategory::Battle> {
public:
    enum class MpType { INVALID, Pvp, Koth, ClubWar, LimitedTimeArena, SocialPvp };

    /// How long after its start a battle that the app lost can still be resumed, either way of the clock.
    static constexpr TimeSpan RECOVERY_TIME_LIMIT = TimeSpan::FromMinutes(5);

    /// Both are serialized: the mode's start reply and, for a limited-time arena, the arena. They are written
    /// on the loader thread, and the battle is noted in the player's preferences once they have been.
    void CacheRecoveryData(MpType mpType, std::string_view battlePayload,
                           const std::optional<std::string>& otherData = std::nullopt);
    /// Enters the stored battle, if it began lately and with the same game data and assets. A stored battle
    /// that cannot be entered is cleared as `ClearRecoveryData` does; without one, the player's files that no
    /// note names are deleted.
    bool TryRecovery();
    void ClearRecoveryData();

private:
    /// What the loader thread reports of writing the files: nothing went wrong, or what did.
    struct Written {
        std::string payloadError;
        std::string otherError;
    };

    /// What the loader thread reports of deleting the files: those deleted, and what failed.
    struct Deleted {
        std::vector<std::string> paths;
        /// What writes of earlier runs that a crash cut off left beside the files.
        std::vector<std::string> cutPaths;
        /// Other players' files, too old for their battles to be joined again.
        std::vector<std::string> othersPaths;
        std::vector<std::string> errors;
    };

    void OnRecoveryDataWritten(std::string_view prefix, int clearings, const Written& written);
    /// Deletes the player's files of every mode on the loader thread, and other players' once too old to be
    /// joined. After a clearing a write that reports later notes nothing; files that no note names
    /// (`isUnnoted`) are logged as they go.
    void DeleteRecoveryFiles(bool isUnnoted);
    void ReportDeleted(const Deleted& deleted, bool isUnnoted);

    bool IsAnyBattleStored() const;
    bool TryResumeStoredBattle();
    bool IsStoredBattleResumable() const;
    bool TransitionToBattle(MpType mpType, const std::string& battlePayload,
                            const std::optional<std::string>& otherData);
    template <class TState, class TResponse>
    bool Resume(const Ref<typename TState::TransitionContext>& context, Message<TResponse>& response,
                const std::string& battlePayload);

    // Empty without a prefix or a player.
    std::filesystem::path GetPayloadCachePath(std::string_view prefix) const;
    std::filesystem::path GetAdditionalDataCachePath(std::string_view prefix) const;
    /// None when it is missing or, with a log line, unreadable.
    std::optional<std::string> ReadCache(const std::filesystem::path& path,
                                         std::string_view failurePattern) const;

    /// How often the data has been cleared, so that a write that reports after a clearing notes nothing.
    int _clearings = 0;
    /// The writes of the files handed to the loader thread that have not reported.
    int _writesUnderWay = 0;
    Inject<AccountPrefs> _accountPrefs{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<TitleController> _titleController{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<GamedataManager> _gamedataManager{this};
    Inject<AssetManager> _assetManager{this};
};

}  // namespace Taviolo
