#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/ui/graphic.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/timer_label.h"

namespace Taviolo {

/// The countdown strip of anything that starts and ends at given times: a prefix (starts in, ends in, coming
/// soon or an ended text) and the running time, coloured by how little time is left.
class EventUiTimer final : public Component {
public:
    enum class Mode { Disabled, Countdown, ComingSoon };

    /// One look, chosen while at most that many minutes remain.
    struct State {
        SERIALIZED(float, MaxTimeRemainingMinutes, 0.0f);
        SERIALIZED(Color, BackgroundColor, Color::White());
        SERIALIZED(Color, TextColor, Color::White());
        SERIALIZED_OPTIONAL(Ref<SceneObject>, ClockIcon);
    };

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    void SetDateRanges(DateTime startTime, DateTime endTime, bool disabled);
    void SetMode(Mode mode);
    void SetCountdownStartsInPrefixLocKey(std::string key) { _startsInPrefixLocKey = std::move(key); }
    void SetCountdownEndsInPrefixLocKey(std::string key) { _endsInPrefixLocKey = std::move(key); }
    void SetComingSoonPrefixLocKey(std::string key) { _comingSoonPrefixLocKey = std::move(key); }
    void SetDisabledPrefixLocKey(std::string key) { _disabledPrefixLocKey = std::move(key); }
    const std::string& DisabledPrefixLocKey() const { return _disabledPrefixLocKey; }
    void SetClocksVisible(bool visible);
    void TickUpdate();

    Mode CurrentMode() const { return _mode; }
    /// Null before the first look has been chosen.
    const State* LastState() const { return _lastState; }

private:
    void SetPreviewOrActiveMode();
    void ApplyDisabledLook();
    void UpdateState();
    std::string Localize(const std::string& key) const;

    Ref<LocalizationManager> _lm;
    Ref<TimerLabel> _timerLabel;
    DateTime _startTime = DateTime::Max();
    DateTime _endTime = DateTime::Max();
    const State* _lastState = nullptr;
    Mode _mode = Mode::Disabled;
    std::string _startsInPrefixLocKey;
    std::string _endsInPrefixLocKey;
    std::string _comingSoonPrefixLocKey;
    std::string _disabledPrefixLocKey;
    /// The disabled look hid the clocks, which any other look shows again.
    bool _clocksHiddenByDisabledLook = false;

    SERIALIZED(Ref<SceneObject>, _root);
    SERIALIZED(Ref<Graphic>, _background);
    SERIALIZED(Ref<Label>, _timerPrefixLabel);
    SERIALIZED(Ref<Label>, _timeLabel);
    SERIALIZED(std::vector<State>, _previewStates);
    SERIALIZED(std::vector<State>, _activeStates);
    SERIALIZED(std::string, _endsInOverride);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _clocksRoot);
    SERIALIZED(Color, _disabledBackgroundColor, Color::Clear());
};

}  // namespace Taviolo
