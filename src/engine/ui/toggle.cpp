/*
 * Holds an on or off state, shown by fading a check mark. Switch stores a new state, has the group
 * switch off the others, then shows the mark and notifies. A toggle joins its group only while
 * active and enabled.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace Engine {
namespace {

constexpr float CHECK_MARK_FADE_S = 0.1f;

}  // namespace

REGISTER_TYPE(Toggle);

void Toggle::SetCheckMark(const Ref<Graphic>& checkMark) {
    _checkMark = checkMark;
    ShowCheckMark(true);
}

void Toggle::SetGroup(const Ref<ToggleGroup>& group) {
    if (_group) {
        _group->Leave(*this);
    }
    _group = group;
    // An inactive toggle joins later, in OnEnable.
    if (_group && IsActiveAndEnabled()) {
        _group->Join(*this);
    }
}

void Toggle::OnPointerClick(PointerEvent& event) {
    // Only clicks are held back here; Switch itself does not ask the group.
    const bool mustStayOn = _isOn && _group && !_group->AllowsSwitchOff();
    if (Accepts(event) && !mustStayOn) {
        SetIsOn(!_isOn);
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowCheckMark(true);
    if (_group) {
        _group->Join(*this);
    }
}

void Toggle::OnDisable() {
    if (_group) {
        _group->Leave(*this);
    }
    Selectable::OnDisable();
}

void Toggle::Switch(bool isOn, bool notify) {
    if (!Change(_isOn, isOn)) {
        return;
    }
    // The others are switched off before this toggle raises its own event.
    if (isOn && _group && IsActiveAndEnabled()) {
        _group->SwitchOffAllBut(this, notify);
    }
    ShowCheckMark(_toggleTransition == ToggleTransition::None);
    if (notify) {
        ValueChanged(_isOn);
    }
}

void Toggle::ShowCheckMark(bool instant) {
    if (_checkMark) {
        _checkMark->CrossFadeAlpha(_isOn ? 1.0f : 0.0f, instant ? 0.0f : CHECK_MARK_FADE_S);
    }
}

}  // namespace Engine
