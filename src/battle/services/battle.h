#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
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
    /// False until the metrics have gone out.
    bool Dispatched = false;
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
    /// The first size of the serialized player message's buffer, which grows when a message needs more.
    static constexpr size_t INITIAL_OUTGOING_BUFFER_SIZE = 1024;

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
    /// Casts have gone to the engine, nothing has come back since, and nothing is left to replay.
    bool IsWaitingForAnswer() const { return _isAwaitingAnswer && !_havePendingResults; }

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
    /// Whether a batch that has parsed may be replayed; called on the engine's side, as it is taken in.
    virtual bool AcceptsBatch([[maybe_unused]] const Serverproto::BattleLib_UpdateResultList& batch) {
        return true;
    }
    virtual void SendRemoteControlQuit();

    // For the engine's side, which may be another thread.

    /// The input since the last call, serialized, or null when there was none. The next call reuses the
    /// buffer.
    const std::string* BuildPlayerMessageBuffer();
    /// Takes in one batch for the main thread to replay. False when the bytes do not parse, or the engine
    /// does not accept the batch.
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

    /// A cast waiting for the next player message.
    struct DPlayerCast {
        AbilitySourceType SourceType{};
        uint8_t SourceId = 0;
        uint8_t AbilityId = 0;
        uint8_t Target = 0;
        uint8_t SpawnIndex = 0;
    };

    /// A one-value mailbox that is also the lock that guards it.
    template <class T>
    class OptionalValueLock {
    public:
        /// Under the lock, `change` may set the value: it gets whether one is set, and the value.
        template <class Change>
        void Update(Change change) {
            const Lock lock(_mutex);
            change(_isSet, _value);
        }
        /// The value set since the last take, if any, which is then cleared.
        std::optional<T> Take() {
            const Lock lock(_mutex);
            return std::exchange(_isSet, false) ? std::optional<T>(_value) : std::nullopt;
        }

    private:
        std::mutex _mutex;
        bool _isSet = false;
        T _value{};
    };

    /// The casts in the order they were made, which is also its own lock.
    struct CastQueue {
        static constexpr size_t INITIAL_CAPACITY = 5;
        std::mutex Mutex;
        std::vector<DPlayerCast> Casts;
    };

    struct Batch {
        Message<Serverproto::BattleLib_UpdateResultList> List;
        std::optional<DBattleLibMetrics> Metrics;
    };

    void TakeArrivedBatch();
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

    // The player's input, which the engine's side takes. Each has its own lock, and none is held with another
    // or during a call out.
    CastQueue _castQueue;
    OptionalValueLock<bool> _autoBattleRequest;
    /// The highest encounter whose cinematic has finished.
    OptionalValueLock<uint8_t> _cinematicDoneRequest;
    // The first to finish of each is sent.
    OptionalValueLock<uint8_t> _eventCinematicDoneRequest;
    OptionalValueLock<uint8_t> _encounterExitCinematicDoneRequest;
    OptionalValueLock<std::pair<uint64_t, bool>> _battleChoiceDecidedRequest;
    std::atomic<uint8_t> _preferredTargetId = INVALID_BYTE_ID;

    // The results, which the engine's side hands in.
    std::mutex _resultsLock;
    std::optional<Batch> _arrivedBatch;
    std::atomic<bool> _havePendingResults = false;
    /// From a message with casts to the next batch.
    std::atomic<bool> _isAwaitingAnswer = false;
    /// Of the last batch that was not empty; sent once.
    DBattleLibMetrics _lastMetrics{.Dispatched = true};

    // The engine side's own, reused for every message.
    PlayerMessage _playerMessage;
    std::string _playerMessageBytes;
};

}  // namespace Taviolo::BattleLib
