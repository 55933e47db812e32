/*
 * Times how long the battle has been waiting for an answer and turns that into a good or bad
 * status. TickUpdate measures, and SetStatus holds a bad status for its minimum time and reports
 * changes.
 */
#include "battle/flow/battle_connection_watch.h"

#include "battle/services/battle.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

void BattleConnectionWatch::Initialize() {
    const Gamedata::Constants& constants = _gamedataDc->Constants();
    _badConnectionUpdateWaitS = constants.BattleBadConnectionUpdateWaitS();
    _badConnectionMinDurationS = constants.BattleBadConnectionMinDurationS();
}

void BattleConnectionWatch::TickUpdate() {
    // Unscaled, so that a faster or slower battle does not alter the limits.
    const float deltaS = Chronos::UnscaledDeltaTimeS();
    if (_badConnectionDurationS > 0.0f) {
        _badConnectionDurationS -= deltaS;
    }
    // The battle library in the app always answers at once.
    if (!_battle->DetectBadConnection() || _badConnectionUpdateWaitS <= 0.0f) {
        return;
    }
    // One frame without a pending answer resets the count, so separate short waits do not add up.
    _unansweredS = _battle->IsWaitingForAnswer() ? _unansweredS + deltaS : 0.0f;
    SetStatus(_unansweredS > _badConnectionUpdateWaitS ? BattleConnectionStatus::Bad
                                                       : BattleConnectionStatus::Good);
}

void BattleConnectionWatch::SetStatus(BattleConnectionStatus status) {
    if (status == BattleConnectionStatus::Bad) {
        // Refilled on every bad frame, so the hold runs from the last of them. With a minimum of 3
        // seconds, good frames are ignored until those 3 seconds are used up.
        _badConnectionDurationS = _badConnectionMinDurationS;
    } else if (_badConnectionDurationS > 0.0f) {
        return;
    }
    if (std::exchange(_connectionStatus, status) != status) {
        _dispatch->Dispatch(DBattleConnectionAction{status});
    }
}

}  // namespace Taviolo
