/*
 * Shows one door of a choice, reports taps on it and makes it vanish when asked. Initialize wires
 * the button and builds one reusable tween, SetData stores the index that a tap later dispatches,
 * and Hide restarts the tween. Initialize has to come first, because Tapped needs the dispatcher
 * and Hide has nothing to play without the tween.
 */
#include "social/club/dungeon/club_dungeon_door_widget.h"

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/sequencer/reference_components.h"
#include "framework/time/procrastinator.h"
#include "framework/util/engine_util.h"
#include "social/club/dungeon/club_dungeon_actions.h"
#include "units/presentation/material_property_stack.h"

namespace Taviolo {

REGISTER_TYPE(ClubDungeonDoorWidget);

using namespace MaterialPropertyStackExt;

void ClubDungeonDoorWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _button->Clicked.Add({this, &ClubDungeonDoorWidget::Tapped});
    _procrastinator = dependencies->Resolve<Procrastinator>();
    if (!_door) {
        return;
    }
    // Inactive children count as well, so a door whose renderers are switched off at this moment
    // still dissolves. Only a door with no Renderer at all gets the CanvasGroup fade.
    const bool isInTheWorld = !_door->GetComponentsInChildren<Renderer>(Search::IncludeInactive).empty();
    _hideTweener =
        (isInTheWorld ? DissolveTween() : FadeTween())->SetEase(Ease::OutCirc)->Unscaled()->Reusable();
}

Ref<Tween> ClubDungeonDoorWidget::DissolveTween() {
    const Ref<SceneObject> door = _door;
    return Tweens::To({this, [door] { return MaterialStackGetFloat(door, DISSOLVE_SHADER_PROPERTY); }},
                      {this,
                       [this, door](float amount) {
                           MaterialStackSetFloat(door, _materialStackId, DISSOLVE_SHADER_PROPERTY, amount);
                       }},
                      1.0f, HIDE_DURATION_S);
}

Ref<Tween> ClubDungeonDoorWidget::FadeTween() {
    return Tweens::Fade(_door->GetOrAddComponent<CanvasGroup>(), 0.0f, HIDE_DURATION_S);
}

void ClubDungeonDoorWidget::SetData(int32_t doorIndex, bool isFailedDoor) {
    _doorIndex = doorIndex;
    _failContainer->SetActive(isFailedDoor);
    // The mark is set for both values above, so binding again clears an old one. A failed door
    // stops here and gets no idle trigger.
    if (isFailedDoor || !_door) {
        return;
    }
    const auto refs = _door->GetComponent<Sequencer::SubObjectRefComponent>();
    const Ref<SceneObject> animatorObject = refs ? refs->GetReferencedObject(ANIMATOR_SUB_OBJ_REF) : nullptr;
    const Ref<Animator> animator = animatorObject ? animatorObject->GetComponent<Animator>() : nullptr;
    if (animator && _procrastinator) {
        // ClubDungeonMapWidget::SetMapDoors activates the door only after SetData returns, so the
        // trigger is handed to the procrastinator rather than set on an object that may still be
        // inactive.
        _procrastinator->Delay({this, [animator] { animator->SetTrigger(IDLE_ANIM_TRIGGER); }}, 0.0f);
    }
}

void ClubDungeonDoorWidget::Hide() {
    _failContainer->SetActive(false);
    if (_hideTweener) {
        _hideTweener->Restart();
    }
}

void ClubDungeonDoorWidget::Tapped() {
    _dispatch->Dispatch(DClubDungeonDoorSelected{.DoorIndex = _doorIndex, .Door = _door});
}

void ClubDungeonDoorWidget::Shutdown() {
    if (_hideTweener) {
        _hideTweener->Kill();
    }
    // Hide tests this reference, so after Shutdown it only clears the fail mark.
    _hideTweener = nullptr;
    _dispatch = nullptr;
    _procrastinator = nullptr;
    _button->Clicked.Clear();
}

}  // namespace Taviolo
