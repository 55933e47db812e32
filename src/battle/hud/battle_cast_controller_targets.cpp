// Whom a cast may go to, and how the stage shows that.

#include <algorithm>
#include <cmath>

#include "app/kit/components/global_shader_property_util.h"
#include "battle/hud/battle_ability_card_widget.h"
#include "battle/hud/battle_cast_controller.h"
#include "battle/hud/battle_hand_controller.h"
#include "battle/model/battle_bar_actions.h"
#include "battle/services/battle.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/stage/battle_environment_controller.h"
#include "battle/stage/battle_unit.h"
#include "battle/stage/battle_units_controller.h"
#include "battle/stage/battle_world_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"

namespace Taviolo {
namespace {

constexpr Color s_scrimColor{0.0f, 0.0f, 0.0f, 0.73333335f};
// As bytes this is red 93, green 255, blue 138 and alpha 205. The enemy colour below swaps red and
// green.
constexpr Color s_allyHighlightColor{0.3647059f, 1.0f, 0.5411765f, 0.8039216f};
constexpr Color s_enemyHighlightColor{1.0f, 0.3647059f, 0.5411765f, 0.8039216f};
constexpr Color s_unitDimColor{0.0f, 0.0f, 0.0f, 0.73333335f};
constexpr Color s_canTargetOutlineColor = Color::White();

/// In radians a second.
constexpr float OUTLINE_BLINK_SPEED = 10.0f;

constexpr std::string_view STASIS_ALERT_KEY = "BATTLE_TARGET_UNIT_STASIS_ALERT";

bool IsInStasis(const BattleUnit& unit) {
    return unit.HasEffectType(BattleEffectType::STASIS);
}

}  // namespace

// Null asks for a fresh choice without alerts. The action goes out only on a change, so the
// frequent calls after effect messages stay silent, and it carries null when no enemy qualifies.
void BattleCastController::SelectTarget(const Ref<BattleUnit>& preferred) {
    const Ref<BattleUnit> target = ChooseTarget(preferred);
    if (target != _currentTarget) {
        _currentTarget = target;
        _dispatchSystem->Dispatch(DBattleSelectTargetAction{target});
    }
}

Ref<BattleUnit> BattleCastController::ChooseTarget(const Ref<BattleUnit>& preferred) {
    // Each rule is lifted when it would rule out every enemy. With one taunting enemy among three,
    // IgnoreTaunt is false and only that one can pass; with none taunting it is true and taunt no
    // longer matters.
    const TargetOption options{.IgnoreTaunt = !_unitsController->AnyEnemyIsTaunting(),
                               .IgnoreStealth = _unitsController->AllEnemiesStealthed()};
    // Only the unit the caller prefers may raise alerts. The fallbacks below are tried quietly:
    // first the current target, so that it doesn't jump needlessly, then the units in their listed
    // order.
    if (IsValidTarget(preferred, options, true)) {
        return preferred;
    }
    if (IsValidTarget(_currentTarget, options, false)) {
        return _currentTarget;
    }
    for (const Ref<BattleUnit>& unit : _unitsController->GetUnits()) {
        if (IsValidTarget(unit, options, false)) {
            return unit;
        }
    }
    return nullptr;
}

bool BattleCastController::IsValidTarget(const Ref<BattleUnit>& unit, TargetOption options, bool showError) {
    if (!unit || unit->TeamId() == _battle->PlayerTeamId() || !unit->IsAlive() ||
        unit->UnitData()->not_targetable()) {
        return false;
    }
    // Taunt is tested before stealth, so a stealthed unit that doesn't taunt brings up the taunt
    // alert, not its own.
    if (!options.IgnoreTaunt && !unit->IsTaunting()) {
        if (showError) {
            PointOutTauntingEnemies();
        }
        return false;
    }
    if (options.IgnoreStealth || !unit->IsStealthed()) {
        return true;
    }
    if (showError) {
        ShowAlert(unit, IsInStasis(*unit) ? STASIS_ALERT_KEY : "BATTLE_TARGET_UNIT_STEALTHED_ALERT");
    }
    return false;
}

// Taps pass showError to explain a refusal, while highlighting asks quietly. Only stasis has an
// alert: enemies and dead units are refused without one.
bool BattleCastController::IsValidAlly(const Ref<BattleUnit>& unit, bool showError) {
    if (!unit || unit->TeamId() != _battle->PlayerTeamId() || !unit->IsAlive()) {
        return false;
    }
    if (showError && IsInStasis(*unit)) {
        ShowAlert(unit, STASIS_ALERT_KEY);
    }
    return !IsInStasis(*unit);
}

// The alert goes over the enemies that must be attacked first, not over the unit that was tapped.
void BattleCastController::PointOutTauntingEnemies() {
    for (const Ref<BattleUnit>& unit : _unitsController->GetUnits()) {
        if (unit->TeamId() != _battle->PlayerTeamId() && unit->IsAlive() && unit->IsTaunting()) {
            ShowAlert(unit, "BATTLE_TARGET_UNIT_TAUNTING_ALERT");
            _dispatchSystem->Dispatch(DBattlePingUnitAction{unit->Id()});
        }
    }
}

void BattleCastController::ShowAlert(const Ref<BattleUnit>& unit, std::string_view key) {
    _dispatchSystem->Dispatch(DBattleFlyingTextAction(unit, _locManager->Localize(key), FlyingTextType::Alert,
                                                      FlyingTextAnimType::Text));
}

void BattleCastController::UpdateAllowTargetSelection() {
    // Auto battle overrides the other two: with it on, selection is allowed even when the battle
    // is busy or it is the opponent's turn.
    _allowTargetSelection = (_isPlayersTurn && !_battleIsBusy) || _autoBattleController->AutoBattleEnabled();
    _worldController->ShowTargetReticle(_allowTargetSelection);
}

// SelectTarget needs _pendingAbility to be set with its card data, while WaitingForAbility clears
// it.
void BattleCastController::EnterState(State state) {
    _currentState = state;
    switch (state) {
        case State::WaitingForAbility:
            ClearHighlightedUnits();
            break;
        case State::SelectTarget: {
            const BattleBootstrap::Ability& ability = *_pendingAbility->AbilityCardData()->Ability();
            HighlightUnits(!ability.target_enemy(), ability.target_self());
            break;
        }
        case State::SelectSpawnIndex:
            HighlightSpawnPoints();
            break;
    }
    // These run for each state, so leaving SelectSpawnIndex by any path hides the points and takes
    // them out of the camera bounds.
    _worldController->ShowSpawnPoints(state == State::SelectSpawnIndex);
    _battleEnvController->SetSpawnPointsIncludedInCameraBounds(state == State::SelectSpawnIndex);
}

void BattleCastController::HighlightSpawnPoints() {
    GlobalShaderPropertyUtil::SetScrimColor(s_scrimColor);
    // Units of both teams are dimmed, and none joins _highlightedUnits, so no outline blinks.
    for (const Ref<BattleUnit>& unit : _unitsController->GetUnits()) {
        unit->SetColor(s_unitDimColor);
        unit->ResetOutlineColor();
    }
}

void BattleCastController::HighlightUnits(bool dimEnemies, bool highlightSource) {
    GlobalShaderPropertyUtil::SetScrimColor(s_scrimColor);
    _highlightedUnits.clear();
    const Ref<BattleUnit> source = _pendingAbility->AbilityCardData()->Unit;
    for (const Ref<BattleUnit>& unit : _unitsController->GetUnits()) {
        const bool isValid = IsValidAlly(unit, false);
        // The caster goes by highlightSource alone, the others by IsValidAlly. A valid caster that
        // may not target itself matches neither branch and keeps its colour.
        if (unit == source ? highlightSource : isValid) {
            unit->SetOutlineColor(s_canTargetOutlineColor);
            unit->SetColor(s_allyHighlightColor);
            _highlightedUnits.push_back(unit);
        } else if (!isValid) {
            unit->SetColor(dimEnemies ? s_unitDimColor : s_enemyHighlightColor);
            unit->ResetOutlineColor();
        }
    }
}

void BattleCastController::ClearHighlightedUnits() {
    GlobalShaderPropertyUtil::ClearScrimColor();
    _highlightedUnits.clear();
    // Goes over all units, not just the highlighted ones, because dimmed units were recoloured
    // without being listed.
    for (const Ref<BattleUnit>& unit : _unitsController->GetUnits()) {
        unit->ResetColor();
        unit->ResetOutlineColor();
    }
    _handController->SelectCard(nullptr);
    _pendingAbility = nullptr;
}

/// The outline is white for two thirds of the time, and dips to black in the last.
void BattleCastController::UpdateHighlightedUnits() {
    if (_highlightedUnits.empty()) {
        return;
    }
    // The dip starts once the sine passes 0.5, which it does for a third of each turn. At 10
    // radians a second a turn takes about 0.63 s, so the dip lasts about 0.21 s.
    const float dip =
        Math::Clamp01(2.0f * std::sin(OUTLINE_BLINK_SPEED * Chronos::UnscaledEngineClockS()) - 1.0f);
    // A sine of 0.625 gives a dip of 0.25 and a grey of 0.75. Alpha is set back to 1 so that the
    // outline darkens without fading.
    const Color outline = (s_canTargetOutlineColor * (1.0f - dip)).WithAlpha(1.0f);
    for (const Ref<BattleUnit>& unit : _highlightedUnits) {
        unit->SetOutlineColor(outline);
    }
}

}  // namespace Taviolo
