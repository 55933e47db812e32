#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "battle/model/auto_battle.h"
#include "battle/model/battle_ability_id.h"
#include "engine/core/date_time.h"
#include "engine/core/vector.h"
#include "framework/logging/log.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {
class BattleConfig;
class GamedataDomainController;
class IBattleMessageHandler;
}  // namespace Taviolo

namespace Taviolo::BattleLib {

/// What one batch of results cost. Dispatched once for each batch that is not empty.
struct DBattleLibMetrics {
    DateTime Time{};
    uint32_t TotalMem = 0;
    float UpdateTimeMs = 0.0f;
    int32_t PayloadSize = 0;
};

/// The engine that runs one battle, be it the battle library or a battle server. It collects the player's
/// input, replays the engine's results at most one a frame, and answers questions about the battle's set-up.
/// All that is public belongs to the main thread.
class ABattle : public Object, public Loggable<LogCategory::Battle> {
public:
    using Finished = Callback<void(bool success)>;
    /// None stands for every player.
    using PlayerFilter = std::optional<uint8_t>;

    static constexpr int MAX_UNITS = 63;
    static constexpr int MAX_UNITS_PER_TEAM = 10;

    /// Whether any engine is between `Initialize` and `Shutdown`.
    static bool Active();

    void SetBattleMessageHandler(const Ref<IBattleMessageHandler>& handler) { _messageHandler = handler; }
    /// Calls `finished` once, perhaps in a later frame.
    void Initialize(Finished finished);
    virtual void Begin() = 0;
    /// Once a frame. A pending batch goes on being replayed after `Shutdown`.
    virtual void Update();
    virtual void Shutdown();

    // The player's input

    void PlayerCast(AbilitySourceType sourceType, uint8_t sourceId, uint8_t abilityId, uint8_t target,
                    uint8_t spawnIndex, uint8_t manaCost);
    /// The unit that auto battle should attack. It can be changed, but not cleared.
    void SetPreferredTargetId(uint8_t unitId);
    void PlayerAutoBattle(bool enabled);
    void PlayerCinematicDone(uint8_t encounterIndex);
    void EventCinematicDone(uint8_t eventIndex);
    void EncounterExitCinematicFinished(uint8_t encounterIndex);
    void BattleChoiceDecided(uint64_t choiceId, bool accepted);
    void PlayerQuit();
    virtual void PlayerEmote(uint64_t emoteId);
    virtual void SetBattleSpeed([[maybe_unused]] float timeScale, [[maybe_unused]] AutoBattle::Speed speed) {}
    /// The app was paused for too long to catch up.
    virtual void HandleBattleCatchupTimeout() {}

    /// Forgets casts that have started, were refused or have lost their caster. False when there was none.
    bool RemovePendingAbility(AbilitySourceType sourceType, uint8_t sourceId, uint8_t abilityId);
    bool RemovePendingAbilities(uint8_t unitId);

    // Status

    virtual bool DetectBadConnection() const { return false; }
    virtual bool AllowCatchupTimeScale() const { return false; }
    uint8_t PlayerId() const { return _playerId; }
    uint8_t PlayerTeamId() const { return _playerTeamId; }
    int PlayerTravelDirection() const { return _playerTeamId == 0 ? 1 : -1; }
    bool IsBattleBusy() const { return _isBattleBusy; }
    bool PositionsReversed() const { return _positionsReversed; }
    bool IsSkippingExitCinematic() const { return _isBattleSkippingExitCinematic; }
    bool IsShutdown() const { return _isShutdown; }

    int32_t CurrentEncounterIndex = 0;

    // The set-up, after a successful `Initialize`. What is not found is null or empty. "Added" units are
    // those that abilities and spells bring in.

    uint64_t BattleDefId() const { return _battleData->battle_id(); }
    const std::string& ExitCinematicOverride() const { return _battleData->exit_cinematic_override(); }
    std::vector<std::string> EventCinematics() const;
    bool ViewCinematicsOnce() const { return _battleData->view_cinematics_once(); }

    std::vector<Message<BattleBootstrap::Player>> GetAllPlayers() const;
    std::vector<Message<BattleBootstrap::Squad>> GetAllSquads(PlayerFilter playerId = {}) const;
    std::vector<Message<BattleBootstrap::Spell>> GetAllSpells(PlayerFilter playerId = {}) const;
    std::vector<Message<BattleBootstrap::Unit>> GetAllUnits(PlayerFilter playerId = {},
                                                            bool excludeAdds = false) const;
    std::vector<Message<BattleBootstrap::Unit>> GetLocalPlayerUnits(bool excludeAdds = false) const;
    std::vector<Message<BattleBootstrap::Ability>> GetLocalPlayerAbilities() const;
    Message<BattleBootstrap::Player> GetPlayer(uint8_t playerId) const;
    Message<BattleBootstrap::Player> GetLocalPlayer() const { return GetPlayer(_playerId); }
    Message<BattleBootstrap::Unit> GetUnitData(uint32_t bootstrapUniqueId, uint8_t playerId) const;
    std::string GetAbilityIcon(uint64_t unitDefinitionId, uint32_t abilityId) const;

    std::vector<std::string> GetUnitAssets() const;
    /// Each id once.
    std::vector<uint64_t> GetEffectVisualIds() const;
    std::vector<std::string> GetCinematicAssets() const;

    /// False for an encounter that stays on the stage of the one before it.
    bool HasEnvironment(int32_t index) const;
    std::vector<std::string> GetEnvironmentAssets(int32_t index) const;
    std::vector<Message<BattleBootstrap::SpawnPoint>> GetSpawnPoints(int32_t encounterIndex) const;
    Vector3 GetSpawnPos(uint8_t teamId, uint8_t spawnIndex, int32_t encounterIndex) const;

    std::vector<Message<BattleBootstrap::Encounter>> GetEncounters() const;
    Message<BattleBootstrap::Encounter> GetEncounter(int32_t index) const;
    int32_t GetEncountersLength() const;
    /// The first in which any player has units.
    std::optional<int32_t> GetFirstEncounterIndex() const;
    std::string GetEntryCinematicForEncounter(int32_t index) const;
    std::string GetBossCinematicForEncounter(int32_t index) const;
    std::string GetExitCinematicForEncounter(int32_t index) const;

protected:
    ABattle(uint8_t playerId, std::string battleDataBuffer);

    /// Starts with `ReadBattleData`, which is false for a set-up that does not parse or lacks the local
    /// player.
    virtual void InternalInit(Finished finished) = 0;
    bool ReadBattleData();
    virtual DBattleLibMetrics GetMetrics(int32_t payloadSize) const;
    virtual void SendRemoteControlQuit();

    // For the engine's side, which may be another thread.

    /// The input since the last call, serialized, or null when there was none. The next call reuses the
    /// buffer.
    const std::string* BuildPlayerMessageBuffer();
    /// Takes in one batch for the main thread to replay. False when the bytes do not parse.
    bool HandleResultBuffer(std::string_view bytes);
    /// No batch may be handed in while this holds.
    bool WaitingToProcessResults() const { return _havePendingResults; }

    Inject<DispatchSystem> _dispatch{this};
    Inject<BattleConfig> _battleConfig{this};
    const std::string _battleDataBuffer;
    Message<BattleBootstrap> _battleData;
    bool _battleHasEnded = false;

private:
    using Lock = std::lock_guard<std::mutex>;
    using PlayerMessage = Serverproto::BattleLib_PlayerMessage;

    struct DPendingAbility {
        uint8_t ReservedMana = 0;
        DBattleAbilityId Id;
    };

    struct Batch {
        Message<Serverproto::BattleLib_UpdateResultList> List;
        std::optional<DBattleLibMetrics> Metrics;
    };

    std::optional<DBattleLibMetrics> TakeArrivedBatch();
    void AnnounceDeaths();
    void ProcessResults();
    void FinishBatch();
    void Replay(BattleUpdate& result);
    void ReplayChoicesAndHud(const BattleUpdate& result);
    void ReplayUnits(const BattleUpdate& result);
    void ReplayTurnAndCasts(const BattleUpdate& result);
    void ReplayVisuals(const BattleUpdate& result);
    void ReplayProgress(const BattleUpdate& result);

    /// The environment in force at an index; null when none at or below it has a map.
    const BattleBootstrap::Environment* FindEnvironment(int32_t index) const;
    /// Those of the encounter's environment, or of the first; null when there is none.
    const google::protobuf::RepeatedPtrField<BattleBootstrap::SpawnPoint>* FindSpawnPoints(
        int32_t encounterIndex) const;

    Inject<GamedataDomainController> _gamedataDC{this};
    Weak<IBattleMessageHandler> _messageHandler;
    const uint8_t _playerId;
    uint8_t _playerTeamId = 0;
    bool _positionsReversed = false;
    bool _isBattleBusy = false;
    bool _isBattleSkippingExitCinematic = false;
    bool _playerQuit = false;
    bool _isShutdown = false;
    std::vector<DPendingAbility> _pendingAbilities;
    /// The batch being replayed; null between two.
    Message<Serverproto::BattleLib_UpdateResultList> _updateResultList;
    int _updateResultNextIndex = 0;

    // What crosses between the threads. The lock is never held during a call out.
    std::mutex _exchangeLock;
    PlayerMessage _playerMessage;
    uint8_t _preferredTargetId = INVALID_BYTE_ID;
    std::optional<Batch> _arrivedBatch;
    std::atomic<bool> _havePendingResults = false;

    /// The engine side's own.
    std::string _playerMessageBytes;
};

}  // namespace Taviolo::BattleLib
