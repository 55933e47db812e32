/*
 * Wraps a toggle so that its owner hears of changes through one callback, and keeps a separate
 * graphic for the off state in step with it. A change runs from the toggle's event to
 * `ToggleChanged`, which calls the owner first and then fades the graphic.
 */
#include "framework/controls/toggle_ex.h"

#include "engine/ui/toggle.h"
#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"
#include "framework/logging/log.h"

namespace Tessark::UI {
namespace {

constexpr float OFF_GRAPHIC_FADE_S = 0.1f;
constexpr Color NON_INTERACTABLE_COLOR = Color::Gray();

}  // namespace

REGISTER_TYPE(ToggleEx);

void ToggleEx::Initialize(bool isOn, Callback<void(bool)> toggleChanged, const Ref<LocalizationManager>& lm) {
    _toggle = GetSceneObject()->GetOrAddComponent<Toggle>();
    // Removed before the starting state is set, so that a repeated `Initialize` neither reports
    // that state to the previous callback nor listens twice.
    _toggle->ValueChanged.RemoveAllOf(this);
    _toggle->SetIsOn(isOn);
    _toggle->ValueChanged.Add({this, &ToggleEx::ToggleChanged});
    _toggleChanged = std::move(toggleChanged);

    if (_onLabel) {
        _onLabel->SetText(lm->Localize("SETTINGS_TOGGLE_ON"));
    }
    if (_offLabel) {
        _offLabel->SetText(lm->Localize("SETTINGS_TOGGLE_OFF"));
    }
    if (_offGraphic) {
        // Kept so that `SetToggleInteractable` can bring the colour back after the grey.
        _offGraphicOriginalColor = _offGraphic->GetColor();
    }
    ShowOffGraphic(true);
}

void ToggleEx::Shutdown() {
    if (_toggle) {
        _toggle->ValueChanged.Clear();
    }
    _toggle = nullptr;
    _toggleChanged = nullptr;
}

void ToggleEx::SetToggleIsOn(bool isOn, bool broadcast) {
    if (broadcast) {
        _toggle->SetIsOn(isOn);
        return;
    }
    // The callback is taken out while the toggle changes and put back afterwards; the toggle's own
    // listeners stay attached.
    Callback<void(bool)> toggleChanged = std::exchange(_toggleChanged, nullptr);
    _toggle->SetIsOn(isOn);
    _toggleChanged = std::move(toggleChanged);
}

void ToggleEx::SetToggleInteractable(bool interactable) {
    const Ref<Toggle> toggle = _toggle;
    if (!toggle) {
        Log::Warning(LogCategory::Ui, "SetToggleInteractable ignored, must call Initialize first");
        return;
    }
    if (!interactable) {
        // The callback is still in place here, unlike in a change without broadcast. Making the
        // switch interactable again does not turn it back on.
        toggle->SetIsOn(false);
    }
    if (_offGraphic) {
        _offGraphic->SetColor(interactable ? _offGraphicOriginalColor : NON_INTERACTABLE_COLOR);
    }
    toggle->SetInteractable(interactable);
}

void ToggleEx::OnEnable() {
    // This may run before `Initialize`; `ShowOffGraphic` then returns, as there is no toggle yet.
    ShowOffGraphic(true);
}

void ToggleEx::ToggleChanged(bool isOn) {
    _toggleChanged(isOn);
    ShowOffGraphic(false);
}

void ToggleEx::ShowOffGraphic(bool instant) {
    if (!_toggle || !_offGraphic) {
        return;
    }
    const bool fades = !instant && _toggle->GetToggleTransition() == Toggle::ToggleTransition::Fade;
    // The graphic shows the opposite of the toggle: alpha 0 when on, 1 when off.
    _offGraphic->CrossFadeAlpha(_toggle->IsOn() ? 0.0f : 1.0f, fades ? OFF_GRAPHIC_FADE_S : 0.0f);
}

}  // namespace Tessark::UI
