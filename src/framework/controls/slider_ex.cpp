/*
 * Drives a slider together with its step buttons, labels, pulse and haptics. Buttons and callers
 * change the value through `SetValue`, and the slider's event brings each change back to
 * `ValueChanged`, which refreshes everything around it. `Initialize` has to come before the
 * setters, as they use the slider without a check, while the getters fall back to zero or false.
 */
#include "framework/controls/slider_ex.h"

#include "engine/core/format.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "framework/controls/label.h"
#include "framework/device/haptic_controller.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark::UI {
namespace {

/// Outside these, the handle covers the label of a limit.
constexpr float MIN_LABEL_FRACTION = 0.1f;
constexpr float MAX_LABEL_FRACTION = 0.9f;

void EnableStep(const Ref<Button>& button, bool interactable) {
    if (button) {
        button->SetInteractable(interactable);
    }
}

}  // namespace

REGISTER_TYPE(SliderEx);

void SliderEx::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _hapticController = dependencies->Resolve<IHapticController>();
    _slider = GetSceneObject()->GetOrAddComponent<Slider>();
    // Set before the listener is added, because `ValueChanged` would restart a tween that does not
    // exist yet.
    _slider->SetValue(std::numeric_limits<float>::max());
    _slider->ValueChanged.Add({this, &SliderEx::ValueChanged});

    if (_valueLabel) {
        const Vector3 punch = Vector3::One() * _valueChangedTweenMagnitude;
        _valueChangedTween =
            Tweens::PunchScale(_valueLabel->GetTransform(), punch, _valueChangedTweenDuration)->Reusable();
    }
    if (_decrementButton) {
        _decrementButton->Clicked.Add({this, &SliderEx::DecrementSlider});
    }
    if (_incrementButton) {
        _incrementButton->Clicked.Add({this, &SliderEx::IncrementPressed});
    }
    // Writing the limits back unchanged fills their labels.
    SetMinValue(MinValue());
    SetMaxValue(MaxValue());
}

void SliderEx::Shutdown() {
    if (_slider) {
        // This drops every listener, including those added through `SetValueChangedCallback`,
        // whereas the buttons below lose only the ones of this object.
        _slider->ValueChanged.Clear();
    }
    for (const Ref<Button>& button : {_decrementButton, _incrementButton}) {
        if (button) {
            button->Clicked.RemoveAllOf(this);
        }
    }
    KillTween(_valueChangedTween);
    _maximumTapped = nullptr;
}

void SliderEx::IncrementPressed() {
    // Without a callback, a press at the maximum goes on to `IncrementSlider` like any other.
    if (Value() >= MaxValue() && _maximumTapped) {
        _maximumTapped();
        return;
    }
    IncrementSlider();
}

float SliderEx::Value() const {
    return _slider ? _slider->Value() : 0.0f;
}

void SliderEx::SetValue(float value) {
    if (value == _slider->Value()) {
        // The event is raised by hand, so that setting the same value still refreshes the labels
        // and reaches the listeners.
        _slider->ValueChanged(value);
        return;
    }
    _slider->SetValue(value);
}

float SliderEx::MinValue() const {
    return _slider ? _slider->MinValue() : 0.0f;
}

void SliderEx::SetMinValue(float value) {
    _slider->SetMinValue(value);
    if (_minValueLabel) {
        _minValueLabel->SetText(ToText(value));
    }
}

float SliderEx::MaxValue() const {
    return _slider ? _slider->MaxValue() : 0.0f;
}

void SliderEx::SetMaxValue(float value) {
    _slider->SetMaxValue(value);
    if (_maxValueLabel) {
        _maxValueLabel->SetText(ToText(value));
    }
}

bool SliderEx::Interactable() const {
    return _slider && _slider->Interactable();
}

void SliderEx::SetInteractable(bool interactable) {
    _slider->SetInteractable(interactable);
    EnableStep(_decrementButton, interactable);
    EnableStep(_incrementButton, interactable);
}

void SliderEx::SetValueChangedCallback(const Callback<void(float)>& callback) {
    _slider->ValueChanged.Add(callback);
}

void SliderEx::ValueChanged(float value) {
    // The position between the limits, from 0 to 1. With limits 0 and 50, a value of 4 gives 0.08
    // and hides the minimum's label, and 46 gives 0.92 and hides the maximum's.
    const float fraction = Math::InverseLerp(MinValue(), MaxValue(), value);
    if (_valueLabel) {
        ShowValue(value, fraction);
    }
    if (_hideMinMaxLabelBehindSlider) {
        EngineUtil::SetActive(_minValueLabel, fraction > MIN_LABEL_FRACTION);
        EngineUtil::SetActive(_maxValueLabel, fraction < MAX_LABEL_FRACTION);
    }
    // Each step is greyed at its own limit, so at the maximum only the step down stays
    // interactable.
    EnableStep(_decrementButton, value > MinValue());
    EnableStep(_incrementButton, value < MaxValue());
    _hapticController->Vibrate();
}

void SliderEx::ShowValue(float value, float fraction) {
    // The fraction is cut off before the conversion, so 7.9 shows as 7 and not as 8.
    TextUtil::SetNumber(_valueLabel, Math::RoundToInt(std::trunc(value)));
    _valueChangedTween->Restart();
    // The colour is blended from those of the two limit labels. If either is missing the tint is
    // left alone, even for a value above the cap.
    if (!_minValueLabel || !_maxValueLabel) {
        return;
    }
    // The cap itself still counts as within it: with a cap of 20, a value of 20 gets the blended
    // colour and 21 the capped one.
    const bool isAboveCap = _cappedColorData && value > _cappedColorData->CappedValue;
    _valueLabel->SetTint(isAboveCap ? _cappedColorData->CappedColor
                                    : Lerp(_minValueLabel->GetColor(), _maxValueLabel->GetColor(), fraction));
}

}  // namespace Tessark::UI
