#pragma once

#include "engine/ui/selectable.h"

namespace Engine {

/// A control for a number between two limits. It moves the anchors of its fill and its handle within their
/// parents; a fill that is a filled image gets its fill amount set.
class Slider : public Selectable, public IDragHandler {
public:
    float Value() const { return _value; }

    /// The value is kept within the limits, and rounded for whole numbers.
    void SetValue(float value) { Store(value, true); }
    void SetValueWithoutNotify(float value) { Store(value, false); }

    /// From 0 at the minimum to 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool wholeNumbers);

    const Ref<RectTransform>& FillRect() const { return _fillRect; }
    void SetFillRect(const Ref<RectTransform>& fill);
    const Ref<RectTransform>& HandleRect() const { return _handleRect; }
    void SetHandleRect(const Ref<RectTransform>& handle);

    void OnPointerDown(PointerEvent& event) override;
    void OnPotentialDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    bool OnMove(Vector2 direction) override;

    /// Raised whenever the stored value changes.
    Event<float> ValueChanged;

protected:
    void OnEnable() override;

private:
    void Store(float value, bool notify);
    void ShowValue();

    SERIALIZED(float, _value);
    SERIALIZED(float, _minValue);
    SERIALIZED(float, _maxValue, 1.0f);
    SERIALIZED(bool, _wholeNumbers);
    SERIALIZED(TrackDirection, _direction, TrackDirection::LeftToRight);
    SERIALIZED_OPTIONAL(Ref<RectTransform>, _fillRect);
    SERIALIZED_OPTIONAL(Ref<RectTransform>, _handleRect);
};

}  // namespace Engine
