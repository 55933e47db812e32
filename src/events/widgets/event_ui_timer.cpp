/*
 * Drives a strip that counts down to a start, then to an end, and then takes a disabled look or
 * disappears. SetDateRanges and SetMode store the inputs and call SetPreviewOrActiveMode, which
 * picks the text and the time to count to. TickUpdate repeats that choice when the running time
 * expires, and otherwise lets UpdateState adjust colours and clock icon to the time left.
 * _lastState remembers the applied look, so that it is set again only on a change. The prefix key
 * setters only store their key, so they take effect at the next choice of text.
 */
#include "events/widgets/event_ui_timer.h"

#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"

namespace Taviolo {

REGISTER_TYPE(EventUiTimer);

namespace {
constexpr const char* DEFAULT_COMING_SOON_KEY = "EVENT_FACADE_BANNER_COMING_SOON";
constexpr const char* DEFAULT_STARTS_IN_KEY = "EVENT_GROUP_STARTS_IN";
constexpr const char* DEFAULT_ENDS_IN_KEY = "EVENT_GROUP_ENDS_IN";
}  // namespace

void EventUiTimer::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _timerLabel = New<TimerLabel>(_timeLabel, _lm);
}

void EventUiTimer::Shutdown() {
    _lm = nullptr;
    _timerLabel = nullptr;
}

void EventUiTimer::SetDateRanges(DateTime startTime, DateTime endTime, bool disabled) {
    _startTime = startTime;
    _endTime = endTime;
    _mode = disabled ? Mode::Disabled : Mode::Countdown;
    SetPreviewOrActiveMode();
}

// Forgets the start time. Countdown set this way shows no time until SetDateRanges supplies a
// window, and ComingSoon counts as before its start, so it takes its look from the preview states.
void EventUiTimer::SetMode(Mode mode) {
    _mode = mode;
    _startTime = DateTime::Max();
    SetPreviewOrActiveMode();
}

void EventUiTimer::SetClocksVisible(bool visible) {
    // An explicit call overrides what the disabled look remembered, so a later change of mode will
    // not undo the caller's choice.
    _clocksHiddenByDisabledLook = false;
    if (_clocksRoot) {
        _clocksRoot->SetActive(visible);
    }
}

std::string EventUiTimer::Localize(const std::string& key) const {
    // Before Initialize and after Shutdown there is no localization manager, and the key itself is
    // returned.
    return _lm ? _lm->Localize(key) : key;
}

void EventUiTimer::SetPreviewOrActiveMode() {
    if (_timerLabel) {
        // Drops the previous target, so that a mode without a countdown does not keep an old
        // expiry.
        _timerLabel->SetExpireTimeUtc(DateTime::Max());
    }
    const DateTime now = Chronos::SyncedRealTimeUtc();
    bool show = true;
    // Brings back only clocks that the disabled look itself hid; clocks hidden through
    // SetClocksVisible stay hidden.
    if (_mode != Mode::Disabled && _clocksHiddenByDisabledLook) {
        SetClocksVisible(true);
    }
    switch (_mode) {
        case Mode::Disabled:
            ApplyDisabledLook();
            return;
        case Mode::ComingSoon:
            _timerPrefixLabel->SetText(Localize(_comingSoonPrefixLocKey.empty() ? DEFAULT_COMING_SOON_KEY
                                                                                : _comingSoonPrefixLocKey));
            EngineUtil::SetActive(_timeLabel, false);
            break;
        case Mode::Countdown:
            if (_startTime == DateTime::Max()) {
                // Asked to count down before its window is known: nothing runs until it is.
                EngineUtil::SetActive(_timeLabel, false);
                break;
            }
            // The start belongs to the running window and the end does not. For a window from
            // 10:00 to 12:00, 9:59 counts to the start, 10:00 counts to the end, and 12:00 is
            // over.
            if (now < _startTime) {
                _timerLabel->SetExpireTimeUtc(_startTime);
                _timerPrefixLabel->SetText(
                    Localize(_startsInPrefixLocKey.empty() ? DEFAULT_STARTS_IN_KEY : _startsInPrefixLocKey));
                EngineUtil::SetActive(_timeLabel, true);
            } else if (now < _endTime) {
                _timerLabel->SetExpireTimeUtc(_endTime);
                // A key set in code wins over the serialized override, and the default comes last.
                // The mixed operands make the result a temporary string, which the const reference
                // keeps alive to the end of this block.
                const std::string& key = !_endsInPrefixLocKey.empty() ? _endsInPrefixLocKey
                                         : !_endsInOverride.empty()   ? _endsInOverride
                                                                      : std::string(DEFAULT_ENDS_IN_KEY);
                _timerPrefixLabel->SetText(Localize(key));
                EngineUtil::SetActive(_timeLabel, true);
            } else {
                // The mode itself changes, so TickUpdate stops working on the strip until
                // SetDateRanges or SetMode is called again.
                _mode = Mode::Disabled;
                ApplyDisabledLook();
                return;
            }
            if (_timerLabel) {
                _timerLabel->TickUpdate();
            }
            break;
    }
    _root->SetActive(show);
    UpdateState();
}

void EventUiTimer::ApplyDisabledLook() {
    // The look that follows is applied afresh, over the disabled background, even where it is the one that
    // was applied before.
    _lastState = nullptr;
    // Without a text for the ended state the whole strip disappears, and the clocks and their flag
    // stay as they are.
    if (_disabledPrefixLocKey.empty()) {
        _root->SetActive(false);
        return;
    }
    _root->SetActive(true);
    _timerPrefixLabel->SetText(Localize(_disabledPrefixLocKey));
    EngineUtil::SetActive(_timeLabel, false);
    // Worked out before the clocks are hidden and stored after, because SetClocksVisible clears
    // the flag. The old flag counts too: when this look is applied twice in a row, the clocks are
    // already off the second time but must still come back later.
    const bool hidesClocks = _clocksHiddenByDisabledLook || (_clocksRoot && _clocksRoot->IsActiveSelf());
    SetClocksVisible(false);
    _clocksHiddenByDisabledLook = hidesClocks;
    _background->SetColor(_disabledBackgroundColor);
}

void EventUiTimer::TickUpdate() {
    if (_mode != Mode::Countdown || !_timerLabel) {
        return;
    }
    // Compares before and after the tick, so the mode is chosen again only when the time runs out,
    // not on every tick that finds it expired.
    const bool hadExpired = _timerLabel->HasExpired();
    _timerLabel->TickUpdate();
    if (_timerLabel->HasExpired() && !hadExpired) {
        SetPreviewOrActiveMode();
        return;
    }
    UpdateState();
}

void EventUiTimer::UpdateState() {
    if (_mode == Mode::Disabled) {
        return;
    }
    const DateTime now = Chronos::SyncedRealTimeUtc();
    const bool preview = now < _startTime;
    const std::vector<State>& states = preview ? _previewStates : _activeStates;
    if (states.empty()) {
        return;
    }
    const DateTime target = preview ? _startTime : _endTime;
    const double remainingMinutes = (target - now).TotalMinutes();
    // Picks the smallest limit that still covers the time left, starting from the first entry.
    // With limits of 1000, 60 and 10, 45 minutes left choose 60 and 5 minutes choose 10. The first
    // entry is also the fallback and should carry the largest limit: with 10 first and 60 second,
    // 45 minutes would stay at 10.
    const State* choice = &states.front();
    for (size_t i = 1; i < states.size(); ++i) {
        const double threshold = states[i].MaxTimeRemainingMinutes;
        if (threshold >= remainingMinutes && threshold < choice->MaxTimeRemainingMinutes) {
            choice = &states[i];
        }
    }
    // Looks are compared by address, so the state lists must not be changed while _lastState
    // points into them.
    if (choice == _lastState) {
        return;
    }
    _lastState = choice;
    // Every icon of both lists goes off before the chosen one goes on, which also clears the
    // preview's icon at the start and works when several states share one icon.
    for (const auto* list : {&_previewStates, &_activeStates}) {
        for (const State& state : *list) {
            if (state.ClockIcon) {
                state.ClockIcon->SetActive(false);
            }
        }
    }
    if (choice->ClockIcon) {
        choice->ClockIcon->SetActive(true);
    }
    _background->SetColor(choice->BackgroundColor);
    _timerPrefixLabel->SetColor(choice->TextColor);
    _timeLabel->SetColor(choice->TextColor);
}

}  // namespace Taviolo
