/*
 * Writes the time left until an expiry moment onto a label, and a localized text once that moment
 * has passed. Each TickUpdate samples the synced clock once, and the expiry and remaining-time
 * queries answer from that sample. One UTF-16 buffer, sized in the constructor, serves every
 * countdown text. Setting an expiry for the first time also enters the timer in a shared census.
 */
#include "framework/widgets/timer_label.h"

#include "engine/core/app_static.h"
#include "engine/core/strings.h"
#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/text/time_format_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark::UI {
namespace {

// Weak references, so that being counted does not keep a timer alive.
AppStatic<std::vector<Weak<TimerLabel>>> s_census;

}  // namespace

TimerLabel::TimerLabel(Ref<Label> label, const Ref<WidgetDependencyContainer>& dependencies,
                       std::string_view expiredLocKey)
    : TimerLabel(std::move(label), dependencies->LocManager(), expiredLocKey) {}

// The expired text is localized once, here, so a later change of language does not reach this
// timer.
TimerLabel::TimerLabel(Ref<Label> label, const Ref<LocalizationManager>& locManager,
                       std::string_view expiredLocKey)
    : _timerCharArray(TimeFormatUtil::GetMaxTimeSpanCharArraySize(LocalizationManager::NumberFormatters()),
                      0),
      _label(std::move(label)),
      _expiredString(expiredLocKey.empty() ? "" : locManager->Localize(expiredLocKey)),
      _lastTickSyncTime(Chronos::SyncedRealTimeUtc()) {
    // A countdown shows a new text at each step and never one of its last few again: kept, they would only
    // have each new text of the first steps allocate a shape of its own.
    if (_label) {
        _label->SetRemembersTexts(false);
    }
}

void TimerLabel::SetExpireTimeUtc(DateTime expireTimeUtc) {
    _expireTimeUtc = expireTimeUtc;
    // The next tick must not hand the formatter a remainder that belongs to the previous
    // countdown.
    _lastFixedUpdateTime = TimeSpan::Min();
    // A timer enters once and keeps its place when its expiry moves. Dead entries are removed only
    // here, which is why Census has to skip them.
    if (!_isCounted) {
        _isCounted = true;
        std::erase_if(*s_census, [](const Weak<TimerLabel>& each) { return !each; });
        s_census->emplace_back(this);
    }
}

std::vector<Ref<TimerLabel>> TimerLabel::Census() {
    std::vector<Ref<TimerLabel>> live;
    for (const Weak<TimerLabel>& each : *s_census) {
        if (each) {
            live.emplace_back(each);
        }
    }
    return live;
}

void TimerLabel::TickUpdate() {
    // Sampled before the visibility test, so a hidden timer still knows whether it has expired.
    _lastTickSyncTime = Chronos::SyncedRealTimeUtc();
    if (!IsVisible()) {
        return;
    }
    // At the exact expiry moment this is still false, and a countdown of zero is written.
    if (HasExpired()) {
        _label->SetText(_expiredString);
        return;
    }
    const TimeSpan remaining = TimeRemaining();
    TimeFormatUtil::IntoTimeSpanCharArray(_timerCharArray, remaining, _lastFixedUpdateTime,
                                          LocalizationManager::NumberFormatters(), true);
    TextUtil::SetCharArray(_label, _timerCharArray);
    _lastFixedUpdateTime = remaining;
}

std::string TimerLabel::TimeRemainingNewString() const {
    // Reading up to the first zero leaves out the unused tail of the buffer. After expiry this is
    // still the last countdown, not the expired text.
    return Strings::FromUtf16(_timerCharArray.c_str());
}

bool TimerLabel::IsVisible() const {
    return _label && _label->GetSceneObject()->IsActiveInHierarchy();
}

void TimerLabel::Show(bool show) {
    EngineUtil::SetActive(_label, show);
}

}  // namespace Tessark::UI
