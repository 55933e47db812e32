/*
 * Swaps a button's captions for a timer label while a cooldown runs. Initialize must come first,
 * since the timer it creates holds the end time; without one, ticks and new end times are ignored
 * and the cooldown counts as expired. Captions and timer change places only in ShowTimer.
 */
#include "framework/controls/button_cooldown.h"

#include "framework/controls/interactable_override_button.h"
#include "framework/controls/label.h"
#include "framework/util/engine_util.h"
#include "framework/widgets/timer_label.h"

namespace Tessark::UI {

REGISTER_TYPE(ButtonCooldown);

void ButtonCooldown::OnFieldsLoaded() {
    EngineUtil::DefaultToOwn(_button, *this);
}

void ButtonCooldown::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _uiTimerLabel = New<TimerLabel>(_timerLabel, dependencies);
}

void ButtonCooldown::Shutdown() {
    _uiTimerLabel = nullptr;
    ShowTimer(false);
}

void ButtonCooldown::ResetState() {
    ShowTimer(false);
}

void ButtonCooldown::TickUpdate() {
    if (!_uiTimerLabel) {
        return;
    }
    const bool hadExpired = HasExpired();
    _uiTimerLabel->TickUpdate();
    // Only the tick on which the timer runs out restores the captions, so later ticks don't touch
    // them.
    if (!hadExpired && HasExpired()) {
        ShowTimer(false);
    }
}

void ButtonCooldown::SetCooldownElapsedTime(DateTime endTime) {
    if (!_uiTimerLabel) {
        return;
    }
    const bool hadExpired = HasExpired();
    _uiTimerLabel->SetExpireTimeUtc(endTime.ToUniversalTime());
    // Nothing is redrawn when the cooldown was over and still is, so an end time in the past
    // leaves captions hidden by something else alone.
    if (!HasExpired() || !hadExpired) {
        ShowTimer(!HasExpired());
    }
}

bool ButtonCooldown::HasExpired() const {
    return !_uiTimerLabel || _uiTimerLabel->HasExpired();
}

TimeSpan ButtonCooldown::TimeRemaining() const {
    return _uiTimerLabel ? _uiTimerLabel->TimeRemaining() : TimeSpan::Zero();
}

void ButtonCooldown::ShowTimer(bool show) {
    EngineUtil::SetActive(_timerLabel, show);
    if (_button) {
        _button->ShowCaptions(!show);
    }
}

}  // namespace Tessark::UI
