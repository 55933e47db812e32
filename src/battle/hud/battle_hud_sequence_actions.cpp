/*
 * Turns the steps of a sequence into dispatched HUD actions. Each step binds its fields in
 * Initialize and, when played, finds the unit behind the target model through TargetUnit; without
 * one, only the flying text still has something to say. The buff icon step also acts on exit,
 * ending the timer that it began under an id from a counter that all such steps share.
 */
#include "battle/hud/battle_hud_sequence_actions.h"

#include "battle/model/battle_bar_actions.h"
#include "battle/model/battle_hud_actions.h"
#include "battle/stage/battle_units_controller.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"

namespace Taviolo {

REGISTER_TYPE(ShowHealthBarAction);
REGISTER_TYPE(FlyingTextAction);
REGISTER_TYPE(BuffIconTimerAction);

namespace {

AppStatic<uint32_t> s_nextBuffIconId;

}  // namespace

// The dispatcher is part of the condition, so a caller that gets a unit may use _dispatch without
// a check of its own.
Ref<BattleUnit> AUnitHudAction::TargetUnit() const {
    const Ref<SceneObject> model = _target.Value();
    return model && _dispatch && _battleUnitsController
               ? _battleUnitsController->GetUnitFromSceneObject(model)
               : nullptr;
}

void ShowHealthBarAction::Initialize(const Sequencer::BindingList& bindings) {
    InitializeFields(bindings, _target, _healthBarVisibility);
}

void ShowHealthBarAction::InternalPlay() {
    if (const Ref<BattleUnit> unit = TargetUnit()) {
        const auto visibility = static_cast<HealthBarVisibility>(_healthBarVisibility.Value());
        _dispatch->Dispatch(DShowHealthBarAction{unit->Id(), visibility});
    }
}

void FlyingTextAction::Initialize(const Sequencer::BindingList& bindings) {
    InitializeFields(bindings, _target, _targetPos, _locKey, _flyingTextType);
}

void FlyingTextAction::InternalPlay() {
    // Looked up on the first play and kept, so a replay shows the same text without asking again.
    if (!_localizedText) {
        _localizedText = _locMgr && !_locKey.Value().empty() ? _locMgr->Localize(_locKey.Value()) : "";
    }
    const auto type = static_cast<FlyingTextType>(_flyingTextType.Value());
    if (const Ref<BattleUnit> unit = TargetUnit()) {
        // A target that is set but belongs to no unit gets no text at all; the fixed point serves
        // only a step whose target is empty.
        _dispatch->Dispatch(DBattleFlyingTextAction(unit, *_localizedText, type, FlyingTextAnimType::Text));
    } else if (_dispatch && !_target.Value()) {
        _dispatch->Dispatch(
            DBattleFlyingTextAction(_targetPos.Value(), *_localizedText, type, FlyingTextAnimType::Text));
    }
}

void BuffIconTimerAction::Initialize(const Sequencer::BindingList& bindings) {
    InitializeFields(bindings, _target, _durationS, _buffIconType);
}

void BuffIconTimerAction::InternalPlay() {
    if (const Ref<BattleUnit> unit = TargetUnit()) {
        // The modulo keeps the invalid id out of use: after 4294967294 the counter goes to
        // 4294967295 % 4294967295, which is 0.
        _buffIconId = std::exchange(*s_nextBuffIconId, (*s_nextBuffIconId + 1) % INVALID_BUFF_ICON_ID);
        const auto type = static_cast<BuffIconType>(_buffIconType.Value());
        _dispatch->Dispatch(DStartBuffIconTimerAction{_buffIconId, unit->Id(), Duration(), type});
    }
}

void BuffIconTimerAction::InternalExit() {
    // The id is reset as it is sent, so an exit without a play, or a second exit, announces
    // nothing.
    if (const Ref<BattleUnit> unit = TargetUnit(); unit && _buffIconId != INVALID_BUFF_ICON_ID) {
        _dispatch->Dispatch(
            DEndBuffIconTimerAction{std::exchange(_buffIconId, INVALID_BUFF_ICON_ID), unit->Id()});
    }
}

}  // namespace Taviolo
