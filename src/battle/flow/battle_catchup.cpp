#include "battle/flow/battle_catchup.h"

#include "battle/services/battle.h"
#include "engine/core/clock.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"

namespace Taviolo {

void BattleCatchup::Initialize() {
    if (_battle->AllowCatchupTimeScale()) {
        _dispatch->Register(this);
    }
}

void BattleCatchup::Shutdown() {
    _dispatch->Unregister(this);
}

void BattleCatchup::HandleDispatchAction(DApplicationPauseAction action) {
    // No frames run during a pause, so the frame loop's clocks would not show it.
    if (action.Pause) {
        _applicationPauseTime = Clock::Elapsed();
    } else if (const std::optional<TimeSpan> pausedAt = std::exchange(_applicationPauseTime, std::nullopt)) {
        Resume((Clock::Elapsed() - *pausedAt).TotalSeconds());
    }
}

void BattleCatchup::Resume(double pausedS) {
    const Gamedata::Constants& constants = _gamedataDc->Constants();
    // Only a speed above 1 catches up: a speed that is not a number is none, and would stop the clocks.
    if (!(constants.BattleCatchupSpeed() > 1.0f)) {
        return;
    }
    const auto hasLasted = [&](float limitS) { return limitS > 0.0f && pausedS >= limitS; };
    if (hasLasted(constants.BattleCatchupTimeoutDurationS())) {
        _battle->HandleBattleCatchupTimeout();
    } else if (hasLasted(constants.BattleCatchupDurationS()) && _battleCatchupTimeScale == 0) {
        _battleCatchupTimeScale =
            Chronos::BeginTimeScale(constants.BattleCatchupSpeed(), Chronos::BATTLE_CATCHUP_SCALE_PRIORITY);
        _dispatch->Dispatch(DBattleCatchupAction{DBattleCatchupAction::Type::Start});
    }
}

void BattleCatchup::HandleDispatchAction(DCastAttemptAction action) {
    if (action.Status == CastAttemptStatus::Success) {
        End();
    }
}

void BattleCatchup::End() {
    if (_battleCatchupTimeScale != 0) {
        Chronos::EndTimeScale(std::exchange(_battleCatchupTimeScale, 0));
        _dispatch->Dispatch(DBattleCatchupAction{DBattleCatchupAction::Type::End});
    }
}

}  // namespace Taviolo
