/*
 * Holds the auto-battle switch and the battle speed, and passes both on to the engine and to the
 * game's time scale. Player actions end in a toggle, which changes the fields and dispatches a
 * state change; the handler of that state change then applies it. `Initialize` loads the stored
 * settings and `Shutdown` stores them again. In between, `TickUpdate` eases the running time scale
 * in whenever a ramp has been asked for. At most one time scale is held at a time, through
 * `_timeScaleId`.
 */
#include "battle/services/battle_auto_battle_controller.h"

#include "app/services/feature_lock_controller.h"
#include "battle/model/battle_config.h"
#include "battle/services/battle.h"
#include "battle/stage/battle_unit.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/account_prefs.h"
#include "framework/time/chronos.h"
#include "framework/util/ease_util.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

using StateChanged = DBattleAutoBattleStateChangedAction;

// Sets the fields before registering, so a handler finds loaded values. It gives the engine the
// speed but begins no time scale; that waits for the first state change.
void BattleAutoBattleController::Initialize() {
    SetAutoBattleEnabled(_battleConfig->AutoBattleEnabled && !_battleConfig->IgnoreAutoBattlePref &&
                         _accountPrefs->GetPlayerBool(_battleConfig->AutoBattleStartsOnPrefKey));
    _speed = _battleConfig->BattleSpeedToggleEnabled ? StoredSpeed() : _battleConfig->DefaultBattleSpeed;
    _battle->SetBattleSpeed(AutoBattle::TimeScaleOf(_speed), _speed);
    _dispatchSystem->Register(this);
}

// A stored number that is no speed counts as Low. Insane drops to High only when VIP is unlocked
// and the player does not have it.
AutoBattle::Speed BattleAutoBattleController::StoredSpeed() const {
    const int index = _accountPrefs->GetPlayerInt(_battleConfig->AutoBattleSpeedPlayerPrefKey);
    const auto speed =
        AutoBattle::IsSpeed(index) ? static_cast<AutoBattle::Speed>(index) : AutoBattle::Speed::Low;
    const bool hasLostVip = speed == AutoBattle::Speed::Insane && IsVipUnlocked() && !_playerDc->IsVip();
    return hasLostVip ? AutoBattle::Speed::High : speed;
}

bool BattleAutoBattleController::IsVipUnlocked() const {
    return _featureLockController->IsUnlocked(Gamedata::LockableFeature::Vip, false);
}

void BattleAutoBattleController::TickUpdate() {
    if (_rampTimer <= 0.0f || _timeScaleId == Chronos::INVALID_TIME_SCALE_ID) {
        return;
    }
    // Stopping at zero makes the last step land exactly on the target speed.
    _rampTimer = std::max(_rampTimer - Chronos::UnscaledDeltaTimeS(), 0.0f);
    // Run on the time that is left, the curve starts flat and steepens.
    const float fraction = 1.0f - EaseUtil::EaseOutCirc(_rampTimer, 0.0f, 1.0f, RAMP_DURATION_S);
    // With 2 of the 4 seconds left, the fraction is about 0.13, so most of the change comes near
    // the end.
    Chronos::ModifyTimeScale(_timeScaleId,
                             std::lerp(_prevTimeScale, AutoBattle::TimeScaleOf(_speed), fraction));
}

// The conditions match those in `Initialize`, so a mode that ignores a preference does not
// overwrite it.
void BattleAutoBattleController::Shutdown() {
    if (_battleConfig->AutoBattleEnabled && !_battleConfig->IgnoreAutoBattlePref) {
        _accountPrefs->SetPlayerBool(_battleConfig->AutoBattleStartsOnPrefKey, _autoBattleEnabled);
    }
    if (_battleConfig->BattleSpeedToggleEnabled) {
        _accountPrefs->SetPlayerInt(_battleConfig->AutoBattleSpeedPlayerPrefKey, static_cast<int>(_speed));
    }
    _dispatchSystem->Unregister(this);
}

void BattleAutoBattleController::SetAutoBattleEnabled(bool enabled) {
    _autoBattleEnabled = enabled;
    _autoBattleEverEnabled |= enabled;
}

void BattleAutoBattleController::ToggleSpeed() {
    // The comparison below wraps to Low from the fastest speed or from anything above it, such as
    // a stored Insane while High is the limit.
    const auto fastest =
        IsVipUnlocked() && _playerDc->IsVip() ? AutoBattle::Speed::Insane : AutoBattle::Speed::High;
    _speed = _speed >= fastest ? AutoBattle::Speed::Low
                               : static_cast<AutoBattle::Speed>(static_cast<int>(_speed) + 1);
    _dispatchSystem->Dispatch(
        StateChanged{StateChanged::LocalPlayerSpeedChanged, _autoBattleEnabled, _speed});
}

void BattleAutoBattleController::TogglePlay(bool isPlayOn) {
    SetAutoBattleEnabled(isPlayOn);
    // The speed flag is needed although the speed is unchanged: the handler ends the time scale
    // first, and this flag makes it begin a new one.
    _dispatchSystem->Dispatch(
        StateChanged{StateChanged::EnabledChanged | StateChanged::LocalPlayerSpeedChanged, isPlayOn, _speed});
}

void BattleAutoBattleController::SetTimeScale(float timeScale) {
    EndTimeScale();
    _rampTimer = 0.0f;
    // Read after the old scale has ended, so a ramp starts from the speed that holds without this
    // controller.
    _prevTimeScale = Chronos::TimeScale();
    _timeScaleId = Chronos::BeginTimeScale(timeScale, Chronos::AUTOBATTLE_TIME_SCALE_PRIORITY);
}

void BattleAutoBattleController::EndTimeScale() {
    // The id is cleared as it is handed over, so a second call cannot end the same scale again.
    Chronos::EndTimeScale(std::exchange(_timeScaleId, Chronos::INVALID_TIME_SCALE_ID));
}

void BattleAutoBattleController::HandleDispatchAction(DBattleAutoBattleAction action) {
    if (action.ActionType == DBattleAutoBattleAction::Type::ToggleSpeed) {
        ToggleSpeed();
    } else {
        TogglePlay(action.IsPlayOn.value_or(_autoBattleEnabled));
    }
}

void BattleAutoBattleController::HandleDispatchAction(StateChanged action) {
    EndTimeScale();
    const float timeScale = AutoBattle::TimeScaleOf(action.Speed);
    if (action.Has(StateChanged::EnabledChanged)) {
        _battle->PlayerAutoBattle(action.Enabled);
    }
    if (action.Has(StateChanged::LocalPlayerSpeedChanged)) {
        SetTimeScale(timeScale);
        _battle->SetBattleSpeed(timeScale, action.Speed);
    }
    // Must follow `SetTimeScale`, which zeroes the timer. A ramp without a speed flag does
    // nothing, as no time scale is left to modify.
    if (action.Has(StateChanged::Ramp) && _speed != AutoBattle::Speed::Low) {
        _rampTimer = RAMP_DURATION_S;
    }
    if (action.Has(StateChanged::PlayerChangedUpdateSpeed)) {
        SetTimeScale(timeScale);
    }
}

void BattleAutoBattleController::HandleDispatchAction(DBattleAbilityCardWidgetAction action) {
    if (action.ActionType == DBattleAbilityCardWidgetAction::Type::Click) {
        TogglePlay(false);
    }
}

void BattleAutoBattleController::HandleDispatchAction(DBattleEndedAction) {
    // Only the time scale goes; `_speed` stays for `Shutdown` to store.
    EndTimeScale();
}

void BattleAutoBattleController::HandleDispatchAction(DBattleSelectTargetAction action) {
    // Without a target the engine keeps the one it has, but the auto-battle setting is sent again
    // either way.
    if (action.Target) {
        _battle->SetPreferredTargetId(action.Target->Id());
    }
    _battle->PlayerAutoBattle(_autoBattleEnabled);
}

}  // namespace Taviolo
