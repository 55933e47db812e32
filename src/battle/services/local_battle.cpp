/*
 * Runs one battle in the battle library and feeds its results to the replay. Initialization reads
 * the data and bootstraps the scripts, and `Begin` starts the stepping, either on a worker or from
 * `Update`. Each step sends the player's waiting message, advances the library, then copies its
 * results out and passes them to `HandleResultBuffer`. A step that fails only raises `_hasFailed`,
 * and `Update` does the shutdown, because `Shutdown` destroys the worker that may be running the
 * step.
 */
#include "battle/services/local_battle.h"

#include <algorithm>
#include <cmath>

#include "app/model/log_util.h"
#include "battle/model/battle_actions.h"
#include "battle/services/battle_library.h"
#include "engine/di/container.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_manager.h"

namespace Taviolo::BattleLib {

namespace {

constexpr TimeSpan STEP = TimeSpan::FromMilliseconds(Chronos::BattleTimeStepMs());
constexpr float STEP_S = Chronos::BattleTimeStepMs() / 1000.0f;

int32_t LengthOf(const std::string& bytes) {
    return static_cast<int32_t>(bytes.size());
}

}  // namespace

LocalBattle::LocalBattle(uint8_t playerId, std::string bootstrapBytes, bool runThreaded)
    : ABattle(playerId, std::move(bootstrapBytes)), _runThreaded(runThreaded) {}

LocalBattle::~LocalBattle() {
    // The worker goes first, since its loop calls the library with this battle's id.
    _worker.reset();
    if (_state != State::Uninitialized) {
        Battle_Shutdown(_battleId);
    }
}

void LocalBattle::InternalInit(Finished finished) {
    if (_state != State::Uninitialized) {
        finished(false);
        return;
    }
    if (ReadBattleData() && LoadBattle()) {
        _state = State::Initialized;
    } else {
        // The state stays `Uninitialized`, so the destructor does not shut the battle down a
        // second time.
        Battle_Shutdown(_battleId);
    }
    finished(_state == State::Initialized);
}

bool LocalBattle::LoadBattle() {
    if (!Battle_Init(&_battleId)) {
        return false;
    }
    const std::string& script = _gamedataManager->BattleScript();
    // Reading `DebugScripts` also clears it, so the battle after this one starts without it. An
    // empty script goes in as null with length 0.
    Battle_Bootstrap(_battleId, script.empty() ? nullptr : script.data(), LengthOf(script),
                     _battleDataBuffer.data(), LengthOf(_battleDataBuffer),
                     std::exchange(*DebugScripts, false));
    return !HadFatalError();
}

void LocalBattle::Begin() {
    if (_state != State::Initialized) {
        return;
    }
    Battle_Begin(_battleId);
    _state = State::Running;
    // Restarted before the worker exists, because the steps read and restart this timer too.
    _unscaledDeltaTimer.Restart();
    if (_runThreaded) {
        _worker = std::make_unique<Worker>("battle", [this](Worker& worker) {
            do {
                InternalUpdate();
            } while (!_hasFailed && worker.Sleep(STEP));
        });
    }
    _dispatch->Dispatch(DBattleBeginAction{});
}

void LocalBattle::Update() {
    if (!_runThreaded && _state == State::Running) {
        InternalUpdate();
    }
    if (_hasFailed && !IsShutdown()) {
        Shutdown();
    }
    ABattle::Update();
}

void LocalBattle::Shutdown() {
    _worker.reset();
    Battle_ShutdownAll();
    _state = State::Uninitialized;
    ABattle::Shutdown();
}

void LocalBattle::InternalUpdate() {
    const float timeScale = Chronos::BattleTimeScale();
    // Leaving before any timer or clock is read means that the time spent waiting counts towards
    // the next step's deltas.
    if (WaitingToProcessResults() || timeScale <= 0.0f) {
        return;
    }
    const float deltaS = TakeDeltaS(timeScale);
    if (const std::string* message = BuildPlayerMessageBuffer()) {
        Battle_HandlePlayerMessage(_battleId, PlayerId(), message->data(), 0, LengthOf(*message));
    }
    const auto unscaledDeltaS = static_cast<float>(_unscaledDeltaTimer.Elapsed().TotalSeconds());
    _unscaledDeltaTimer.Restart();
    _libUpdateTimer.Restart();
    Battle_Update(_battleId, deltaS, unscaledDeltaS, Chronos::CurrentRealTimeUtc().ToUnixSeconds());
    _libUpdateTimer.Stop();
    // After a fatal error the results are not collected.
    _hasFailed = HadFatalError() || !CollectResults();
}

// Gives the larger of the scaled step and the battle time since the last call. If the step were
// 0.1 s at scale 2, a clock gone from 3.0 to 3.5 would give 0.5, and one gone to 3.1 would give
// 0.2. Each call moves the stored clock on, so call it once per step.
float LocalBattle::TakeDeltaS(float timeScale) {
    float stepS = STEP_S * timeScale;
    // A NaN scale gets past the caller's `<= 0` test, as comparisons with NaN are false.
    if (!std::isfinite(stepS)) {
        LogError("battle timestep failure, timescale: {0}, minDelta: {1}", LogUtil::ToHex(timeScale),
                 LogUtil::ToHex(stepS));
        stepS = STEP_S;
    }
    // The replay of the last batch may have taken more battle time than one step.
    const float clockS = Chronos::BattleClockS();
    return std::max(stepS, clockS - std::exchange(_lastBattleClockS, clockS));
}

bool LocalBattle::CollectResults() {
    _libTotalMem = Battle_GetTotalMem(_battleId);
    int32_t length = 0;
    const char* bytes = Battle_GetUpdateResultBuffer(_battleId, &length);
    if (bytes == nullptr || length <= 0) {
        Battle_FinishedReadingBuffer(_battleId);
        return HandleResultBuffer({});
    }
    const auto size = static_cast<size_t>(length);
    // The buffer never shrinks, so the view below carries the batch's own size: 300 bytes in a
    // buffer of 2048 give a view of 300.
    GrowByteBuffer(_resultBb, size);
    std::copy_n(bytes, size, _resultBb.begin());
    // Comes after the copy, as the library may reuse its buffer from here on.
    Battle_FinishedReadingBuffer(_battleId);
    return HandleResultBuffer(std::string_view(_resultBb.data(), size));
}

std::string LocalBattle::GetLastFatalError() const {
    const char* error = Battle_GetLastFatalError(_battleId);
    return error != nullptr ? error : "";
}

void LocalBattle::GrowByteBuffer(std::vector<char>& buffer, size_t requiredSize) {
    if (buffer.size() < requiredSize) {
        // The old contents are dropped, not carried over.
        buffer = std::vector<char>(requiredSize);
    }
}

bool LocalBattle::HadFatalError() const {
    if (!Battle_HadFatalError(_battleId)) {
        return false;
    }
    LogError("Fatal error: {0}", GetLastFatalError());
    return true;
}

DBattleLibMetrics LocalBattle::GetMetrics(int32_t payloadSize) const {
    DBattleLibMetrics metrics = ABattle::GetMetrics(payloadSize);
    metrics.TotalMem = _libTotalMem;
    metrics.UpdateTimeMs = static_cast<float>(_libUpdateTimer.Elapsed().TotalMilliseconds());
    return metrics;
}

void LocalBattle::Bind(Engine::Container& container, uint64_t playerId, const std::string& bootstrapBytes) {
    // An id of 300 becomes 44, so ids that differ only above the low byte give the same player.
    constexpr uint64_t PLAYER_ID_MASK = 0xff;
    container.Bind<ABattle, LocalBattle>(static_cast<uint8_t>(playerId & PLAYER_ID_MASK), bootstrapBytes,
                                         true);
}

}  // namespace Taviolo::BattleLib
