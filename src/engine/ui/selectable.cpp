/*
 * Keeps what the pointer and the event system report in a few fields, derives one state from them
 * in CurrentState, and tints the target graphic to match. Handlers change their field first and
 * then call RefreshState, which fades to the new state if it differs from _shownState. Changes of
 * graphic, colours or transition, and enabling, go through ShowStateAtOnce, which applies the tint
 * without a fade even if the state is the same.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"

namespace Engine {

REGISTER_TYPE(Selectable);

Color ColorBlock::For(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted:
            return HighlightedColor;
        case SelectionState::Pressed:
            return PressedColor;
        case SelectionState::Selected:
            return SelectedColor;
        case SelectionState::Disabled:
            return DisabledColor;
        default:
            return NormalColor;
    }
}

void Selectable::SetInteractable(bool interactable) {
    if (Change(_interactable, interactable)) {
        RefreshState();
    }
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::EffectOn(HostRect()).isInteractable;
}

Ref<Graphic> Selectable::TargetGraphic() const {
    return _targetGraphic ? _targetGraphic : HostRect().Parts().graphic.Lock();
}

void Selectable::SetTargetGraphic(const Ref<Graphic>& graphic) {
    _targetGraphic = graphic;
    ShowStateAtOnce();
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    ShowStateAtOnce();
}

void Selectable::SetTransition(Transition transition) {
    _transition = transition;
    ShowStateAtOnce();
}

SelectionState Selectable::CurrentState() const {
    // The order of the tests is the precedence: a selected control under the pointer shows as
    // highlighted, and one that is held shows as pressed even after the pointer has left it.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (_isPressed) {
        return SelectionState::Pressed;
    }
    if (_pointersInside > 0) {
        return SelectionState::Highlighted;
    }
    return _isSelected ? SelectionState::Selected : SelectionState::Normal;
}

void Selectable::Select() {
    if (const Ref<EventSystem> system = EventSystem::Current()) {
        system->SetSelectedObject(GetSceneObject());
    }
}

void Selectable::RefreshState() {
    // While the control is disabled, _shownState is left as it was; OnEnable catches up.
    if (IsActiveAndEnabled() && Change(_shownState, CurrentState())) {
        DoStateTransition(_shownState, false);
    }
}

void Selectable::OnPointerEnter(PointerEvent& event) {
    ++_pointersInside;
    RefreshState();
}

void Selectable::OnPointerExit(PointerEvent& event) {
    // OnDisable sets the count to 0 with pointers perhaps still inside, so a later exit must not
    // take it below 0.
    _pointersInside = std::max(_pointersInside - 1, 0);
    RefreshState();
}

void Selectable::OnPointerDown(PointerEvent& event) {
    if (Accepts(event)) {
        // Set before Select, so that a refresh set off by the selecting already finds the control
        // pressed.
        _isPressed = true;
        Select();
        RefreshState();
    }
}

void Selectable::OnPointerUp(PointerEvent& event) {
    // Does not ask Accepts, so that a control switched off while held is still released.
    if (event.Button == MouseButton::Left) {
        _isPressed = false;
        RefreshState();
    }
}

void Selectable::OnSelect() {
    _isSelected = true;
    RefreshState();
}

void Selectable::OnDeselect() {
    _isSelected = false;
    RefreshState();
}

void Selectable::OnParentChanged() {
    // Other canvas groups may now be above the control and change whether it is interactable.
    RefreshState();
}

void Selectable::OnEnable() {
    ShowStateAtOnce();
}

void Selectable::OnDisable() {
    const Ref<EventSystem> system = EventSystem::Current();
    // The exchange comes first, so the flag is cleared whatever the other tests say. The system's
    // selection is dropped only if it is still this object.
    if (std::exchange(_isSelected, false) && system && system->SelectedObject() == GetSceneObject()) {
        system->SetSelectedObject(nullptr);
    }
    _pointersInside = 0;
    _isPressed = false;
    if (const Ref<Graphic> graphic = TargetGraphic(); graphic && _transition == Transition::ColorTint) {
        // Takes the tint off at once, so that the graphic is not left in the colour of a state
        // that no longer holds.
        graphic->CrossFadeTint(Color::White(), 0.0f);
    }
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    if (const Ref<Graphic> graphic = TargetGraphic(); graphic && _transition == Transition::ColorTint) {
        graphic->CrossFadeTint(_colors.For(state), instant ? 0.0f : _colors.FadeDurationS);
    }
}

bool Selectable::Accepts(const PointerEvent& event) const {
    return event.Button == MouseButton::Left && IsActiveAndEnabled() && IsInteractable();
}

void Selectable::ShowStateAtOnce() {
    if (IsActiveAndEnabled()) {
        _shownState = CurrentState();
        DoStateTransition(_shownState, true);
    }
}

}  // namespace Engine
