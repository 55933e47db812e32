#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/services/battle.h"
#include "engine/core/stopwatch.h"
#include "engine/core/worker.h"

namespace Engine {
class Container;
}

namespace Taviolo {
class GamedataManager;
}

namespace Taviolo::BattleLib {

/// Runs a battle in the battle library, at a fixed step and never more than one batch ahead of the replay.
class LocalBattle final : public ABattle {
public:
    /// Asks the library to debug the scripts of the next battle only.
    static inline AppStatic<bool> DebugScripts;

    /// Without `runThreaded` it steps once a frame, on the main thread.
    LocalBattle(uint8_t playerId, std::string bootstrapBytes, bool runThreaded = true);

    /// Binds, as the battle of a mode's container, one on a thread of its own for the player whose id a start
    /// reply gives, of which only the low byte counts.
    static void Bind(Engine::Container& container, uint64_t playerId, const std::string& bootstrapBytes);
    ~LocalBattle() override;

    void Begin() override;
    void Update() override;
    void Shutdown() override;

    /// The text of the library's last fatal error in this battle; empty when it gives none.
    std::string GetLastFatalError() const;
    /// Replaces `buffer` by one of exactly `requiredSize` bytes when it is shorter.
    static void GrowByteBuffer(std::vector<char>& buffer, size_t requiredSize);

    static constexpr size_t INITIAL_RESULT_BUFFER_SIZE = 2048;

private:
    enum class State { Uninitialized, Initialized, Running };

    void InternalInit(Finished finished) override;
    bool LoadBattle();

    // These run on the worker, once there is one.
    void InternalUpdate();
    float TakeDeltaS(float timeScale);
    bool CollectResults();
    /// Logs the error, if there was one.
    bool HadFatalError() const;
    DBattleLibMetrics GetMetrics(int32_t payloadSize) const override;

    Inject<GamedataManager> _gamedataManager{this};
    const bool _runThreaded;
    int32_t _battleId = -1;
    /// A copy of the library's last results, so that its buffer goes back at once. It is handed to the
    /// replay, and not written again before the replay has taken the batch in.
    std::vector<char> _resultBb = std::vector<char>(INITIAL_RESULT_BUFFER_SIZE);
    State _state = State::Uninitialized;
    uint32_t _libTotalMem = 0;
    Stopwatch _libUpdateTimer;
    Stopwatch _unscaledDeltaTimer;
    float _lastBattleClockS = 0.0f;
    /// Asks the main thread to shut the engine down.
    std::atomic<bool> _hasFailed = false;
    std::unique_ptr<Worker> _worker;
};

}  // namespace Taviolo::BattleLib
