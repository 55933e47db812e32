#pragma once

#include "battle/model/battle_actions.h"
#include "framework/tessark.h"

namespace Tessark {
class DispatchSystem;
}

namespace Taviolo {

namespace BattleLib {
class ABattle;
}

class GamedataDomainController;

/// Whether the battle server answers in time. A cast that has gone out and has had no answer for a while
/// makes the connection bad; it is held bad for a while after the answers come again, so that the sign of it
/// does not flicker. The battle view shows the sign.
class BattleConnectionWatch final : public Object {
public:
    void Initialize();
    /// Once a frame while the battle runs.
    void TickUpdate();

    BattleConnectionStatus Status() const { return _connectionStatus; }

private:
    void SetStatus(BattleConnectionStatus status);

    Inject<BattleLib::ABattle> _battle{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<GamedataDomainController> _gamedataDc{this};

    BattleConnectionStatus _connectionStatus = BattleConnectionStatus::Good;
    /// How long an answer may take; no watch without it.
    float _badConnectionUpdateWaitS = 0.0f;
    float _badConnectionMinDurationS = 0.0f;
    /// How long a bad status is still held.
    float _badConnectionDurationS = 0.0f;
    /// How long the engine has owed an answer.
    float _unansweredS = 0.0f;
};

}  // namespace Taviolo
