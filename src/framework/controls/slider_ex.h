#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Engine {
class Button;
class Slider;
class Tween;
}  // namespace Engine

namespace Tessark {
class IHapticController;
}

namespace Tessark::UI {

class Label;
class WidgetDependencyContainer;

/// Gives the slider on its object step buttons, labels for its value and its limits, and a pulse at each
/// change.
class SliderEx final : public Component {
public:
    /// The colour of values above a cap.
    struct DCappedColorData {
        float CappedValue = 0.0f;
        Color CappedColor{};
    };

    /// Leaves the slider at its maximum.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();

    float Value() const;
    /// Setting the current value notifies too.
    void SetValue(float value);
    void IncrementSlider() { SetValue(Value() + 1.0f); }
    void DecrementSlider() { SetValue(Value() - 1.0f); }

    float MinValue() const;
    void SetMinValue(float value);
    float MaxValue() const;
    void SetMaxValue(float value);

    bool Interactable() const;
    void SetInteractable(bool interactable);

    /// Adds a listener.
    void SetValueChangedCallback(const Callback<void(float)>& callback);
    void SetCappedColorData(std::optional<DCappedColorData> data) { _cappedColorData = data; }
    /// Called for a tap on the step up while the value is at the maximum, where the step is greyed, so that
    /// the screen can say why it goes no further. Its button must take taps while it is greyed.
    void SetMaximumTappedCallback(const Callback<void()>& callback) { _maximumTapped = callback; }

private:
    void IncrementPressed();
    void ValueChanged(float value);
    void ShowValue(float value, float fraction);

    SERIALIZED(float, _valueChangedTweenDuration, 0.1f);
    SERIALIZED(float, _valueChangedTweenMagnitude, 0.5f);
    SERIALIZED_OPTIONAL(Ref<Label>, _valueLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _minValueLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _maxValueLabel);
    SERIALIZED_OPTIONAL(Ref<Button>, _decrementButton);
    SERIALIZED_OPTIONAL(Ref<Button>, _incrementButton);
    SERIALIZED(bool, _hideMinMaxLabelBehindSlider, true);

    Ref<Slider> _slider;
    Ref<Tween> _valueChangedTween;
    Ref<IHapticController> _hapticController;
    std::optional<DCappedColorData> _cappedColorData;
    Callback<void()> _maximumTapped;
};

}  // namespace Tessark::UI
