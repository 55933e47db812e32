/*
 * Keeps a value within a range and shows it as a fraction of the track, by a handle, a fill or
 * both. Pointer places come in as fractions and arrow keys as steps, and both end in the value's
 * setter; Store limits and rounds the value, redraws, and then raises ValueChanged if it differs.
 */
#include "engine/ui/slider.h"

#include "engine/ui/image.h"
#include "engine/ui/track.h"

namespace Engine {
namespace {

// How much of the range an arrow key moves a slider that is not of whole numbers.
constexpr float KEY_STEP_SHARE = 0.1f;

}  // namespace

REGISTER_TYPE(Slider);

float Slider::NormalizedValue() const {
    return Math::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Math::Lerp(_minValue, _maxValue, fraction));
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    // Setting the same value again fits it to the new range: a value of 3 becomes 5 when the
    // minimum rises to 5.
    SetValue(_value);
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    SetValue(_value);
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    _wholeNumbers = wholeNumbers;
    SetValue(_value);
}

void Slider::SetFillRect(const Ref<RectTransform>& fill) {
    _fillRect = fill;
    ShowValue();
}

void Slider::SetHandleRect(const Ref<RectTransform>& handle) {
    _handleRect = handle;
    ShowValue();
}

void Slider::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    OnDrag(event);
}

void Slider::OnPotentialDrag(PointerEvent& event) {
    event.UseDragThreshold = false;
}

void Slider::OnDrag(PointerEvent& event) {
    // The handle is preferred; a slider without one is dragged by the track of its fill.
    const Ref<RectTransform>& part = _handleRect ? _handleRect : _fillRect;
    if (!part || !Accepts(event)) {
        return;
    }
    if (const std::optional<float> place = Track::PlaceAt(*part, _direction, event.Position)) {
        SetNormalizedValue(*place);
    }
}

bool Slider::OnMove(Vector2 direction) {
    const float steps = Along(direction, AxisOf(_direction)) * (IsReversed(_direction) ? -1.0f : 1.0f);
    if (steps == 0.0f || !IsInteractable()) {
        return false;
    }
    // A range of 0 to 50 moves by 5 a step, or by 1 in whole numbers. At an end of the range the
    // move still returns true, though the value stays.
    SetValue(_value + steps * (_wholeNumbers ? 1.0f : (_maxValue - _minValue) * KEY_STEP_SHARE));
    return true;
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    SetValueWithoutNotify(_value);
}

void Slider::Store(float value, bool notify) {
    // NaN would pass through the comparisons of a clamp, so it is turned into the minimum first.
    const float limited = std::isnan(value) ? _minValue : Math::Clamp(value, _minValue, _maxValue);
    const bool hasChanged = Change(_value, _wholeNumbers ? std::nearbyint(limited) : limited);
    // Redrawn even if the value is the same, as the range may have changed: 5 lies at 0.5 of 0 to
    // 10 but at 0.25 of 0 to 20.
    ShowValue();
    if (hasChanged && notify) {
        ValueChanged(_value);
    }
}

void Slider::ShowValue() {
    const float place = NormalizedValue();
    if (_handleRect) {
        Track::Span(*_handleRect, _direction, place, place);
    }
    if (!_fillRect) {
        return;
    }
    const Ref<Image> image = Cast<Image>(_fillRect->Parts().graphic);
    // A filled image shows the fraction by its fill amount and keeps its rectangle; other fills
    // are stretched from the track's start to the value.
    if (image && image->GetImageType() == Image::ImageType::Filled) {
        image->SetFillAmount(place);
    } else {
        Track::Span(*_fillRect, _direction, 0.0f, place);
    }
}

}  // namespace Engine
