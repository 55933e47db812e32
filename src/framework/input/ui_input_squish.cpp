/*
 * Eases a transform's scale between rest and pressed. Waking works out the scales, pointer and
 * selection calls set flags and restart the timer, and each tick writes the scale for the current
 * time. The ticks must come from outside, while the timer runs.
 */
#include "framework/input/ui_input_squish.h"

#include "engine/ui/rect_transform.h"
#include "framework/time/chronos.h"
#include "framework/util/ease_util.h"

namespace Tessark {

REGISTER_TYPE(UiInputSquish);

void UiInputSquish::OnWake() {
    ChooseTransform();
    if (_transform) {
        _defaultScale = _transform->LocalScale();
    }
    // With a default scale of 2, pressing down gives 1.7 and selection 2.15; an override replaces
    // the product and is not multiplied.
    const float pressFactor = _scaleDown ? PRESSED_SCALE_DOWN_FACTOR : PRESSED_SCALE_UP_FACTOR;
    _selectedScale = _overrideSelectedScale ? _overrideSelectedScaleValue : _defaultScale * SELECTED_SCALE;
    _pressScale = _overridePressScale ? _overridePressScaleValue : _defaultScale * pressFactor;
    // A selection made before waking could not use these scales yet, so it is applied now.
    if (_isSelected) {
        ResetState();
    }
}

void UiInputSquish::OnEnable() {
    const Ref<RectTransform> rect = Cast<RectTransform>(_transform);
    if (!rect) {
        return;
    }
    // The rectangle stays where it is, whichever pivot it was placed by.
    const Vector2 pivot = _overridePivot ? _overridePivotValue : Vector2{0.5f, 0.5f};
    // Moving the pivot of a 200 by 100 rectangle from its corner (0, 0) to the centre shifts the
    // position by (100, 50). Enabling again gives no shift, as the pivot already matches.
    const Vector2 shift = (pivot - rect->Pivot()) * rect->SizeDelta();
    rect->SetPivot(pivot);
    rect->SetAnchoredPosition(rect->AnchoredPosition() + shift);
}

// A press left set would keep `IsInactive` false, and the controller would go on holding the
// squish.
void UiInputSquish::OnDisable() {
    // No release reaches an inactive object.
    _isPressed = false;
    _isOver = false;
}

void UiInputSquish::SetSelected(bool selected, bool immediate) {
    _isSelected = selected;
    if (immediate) {
        ResetState();
    } else {
        _timer = 0.0f;
    }
}

void UiInputSquish::SetOverrideTransform(const Ref<Transform>& transform) {
    _overrideTransform = static_cast<bool>(transform);
    _overrideTransformValue = transform;
    _3d = transform && !Is<RectTransform>(transform);
    ChooseTransform();
}

void UiInputSquish::ResetState() {
    _timer = DURATION;
    EaseScale();
}

void UiInputSquish::TickUpdate() {
    if (_timer < DURATION) {
        EaseScale();
        _timer += Chronos::UnscaledDeltaTimeS();
    }
}

void UiInputSquish::OnPointerDown(PointerEvent&) {
    _isPressed = true;
    _isOver = true;
    _timer = 0.0f;
}

void UiInputSquish::OnPointerUp(PointerEvent&) {
    // If the pointer has already left, the release has been played, and this keeps it from
    // starting again.
    if (_isOver) {
        _timer = 0.0f;
    }
    _isPressed = false;
    _isOver = false;
}

void UiInputSquish::OnPointerEnter(PointerEvent& event) {
    if (_isPressed) {
        OnPointerDown(event);
    }
}

void UiInputSquish::OnPointerExit(PointerEvent& event) {
    if (_isPressed) {
        OnPointerUp(event);
    }
}

void UiInputSquish::ChooseTransform() {
    if (_overrideTransform && _overrideTransformValue) {
        _transform = _overrideTransformValue;
    } else {
        _transform = Cast<RectTransform>(GetTransform());
    }
}

void UiInputSquish::EaseScale() {
    if (!_transform) {
        return;
    }
    const Vector3 rest = _isSelected ? _selectedScale : _defaultScale;
    const float progress = EaseUtil::EaseOutElastic(_timer, 0.0f, 1.0f, DURATION);
    // Both directions run progress from 0 to 1. The elastic curve overshoots, so the blend must
    // not be clamped: from 1 to 0.85, a progress of 1.2 gives 0.82.
    const Vector3 scale = _isPressed && _isOver ? LerpUnclamped(rest, _pressScale, progress)
                                                : LerpUnclamped(_pressScale, rest, progress);
    // A flat rectangle keeps a depth scale of 1.
    _transform->SetLocalScale(_3d ? scale : Vector3(scale.XY(), 1.0f));
}

}  // namespace Tessark
