#pragma once

#include "engine/ui/selectable.h"

namespace Engine {

/// Shows and changes the position of a scroll view, by a handle that moves within its parent.
class Scrollbar : public Selectable, public IDragHandler {
public:
    /// From 0 to 1.
    float Value() const { return _value; }
    void SetValue(float value);

    /// Shows a position and the share of the content that is in view, and raises nothing.
    void Show(float value, float size);

    void SetHandleRect(const Ref<RectTransform>& handle);
    void SetDirection(TrackDirection direction);

    void OnPointerDown(PointerEvent& event) override;
    void OnPotentialDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;

    Event<float> ValueChanged;

protected:
    void OnEnable() override;

private:
    std::optional<float> TrackPositionOf(const PointerEvent& event) const;

    SERIALIZED(float, _value);
    SERIALIZED(float, _size, 0.2f);
    SERIALIZED(TrackDirection, _direction, TrackDirection::BottomToTop);
    SERIALIZED_OPTIONAL(Ref<RectTransform>, _handleRect);
    // Where the pointer holds the handle, from its start, as a fraction of the track.
    float _grip = 0.0f;
};

}  // namespace Engine
