/*
 * Maps a value from 0 to 1 onto a handle that covers a share of its track, and pointer places on
 * the track back to a value. Show does the clamping and placing; SetValue goes through it and
 * raises ValueChanged if the clamped value differs.
 */
#include "engine/ui/scrollbar.h"

#include "engine/ui/track.h"

namespace Engine {
namespace {

// A smaller handle could not be grabbed.
constexpr float MIN_HANDLE_SIZE = 0.05f;

}  // namespace

REGISTER_TYPE(Scrollbar);

void Scrollbar::SetValue(float value) {
    const float former = _value;
    Show(value, _size);
    if (_value != former) {
        ValueChanged(_value);
    }
}

void Scrollbar::Show(float value, float size) {
    _value = Math::Clamp01(value);
    _size = Math::Clamp(size, MIN_HANDLE_SIZE, 1.0f);
    if (_handleRect) {
        // The handle's start travels only the part of the track that the handle leaves free: a
        // value of 0.5 and a size of 0.2 span 0.4 to 0.6.
        const float start = _value * (1.0f - _size);
        Track::Span(*_handleRect, _direction, start, start + _size);
    }
}

void Scrollbar::SetHandleRect(const Ref<RectTransform>& handle) {
    _handleRect = handle;
    Show(_value, _size);
}

void Scrollbar::SetDirection(TrackDirection direction) {
    _direction = direction;
    Show(_value, _size);
}

// A press beside the handle brings its middle under the pointer.
void Scrollbar::OnPointerDown(PointerEvent& event) {
    Selectable::OnPointerDown(event);
    if (const std::optional<float> place = TrackPositionOf(event)) {
        const float grip = *place - _value * (1.0f - _size);
        // With that handle, a press at 0.45 holds it 0.05 from its start and moves nothing; a
        // press at 0.8 is outside, so the grip is 0.1 and the handle goes to 0.7 to 0.9.
        _grip = grip >= 0.0f && grip <= _size ? grip : _size * 0.5f;
        OnDrag(event);
    }
}

void Scrollbar::OnPotentialDrag(PointerEvent& event) {
    event.UseDragThreshold = false;
}

void Scrollbar::OnDrag(PointerEvent& event) {
    // A handle as long as the track has nowhere to go, and the division would be by zero.
    if (const std::optional<float> place = TrackPositionOf(event); place && _size < 1.0f) {
        SetValue((*place - _grip) / (1.0f - _size));
    }
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    Show(_value, _size);
}

std::optional<float> Scrollbar::TrackPositionOf(const PointerEvent& event) const {
    if (!_handleRect || !Accepts(event)) {
        return std::nullopt;
    }
    return Track::PlaceAt(*_handleRect, _direction, event.Position);
}

}  // namespace Engine
