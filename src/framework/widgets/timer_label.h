#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"
#include "framework/tessark.h"

namespace Tessark {
class LocalizationManager;
}

namespace Tessark::UI {

class Label;
class WidgetDependencyContainer;

/// Counts down on a label to a moment of the server's clock, and then shows a text. Its owner makes it with
/// `New` and ticks it every frame; its answers are as of the last tick.
class TimerLabel final : public Object {
public:
    TimerLabel(Ref<Label> label, const Ref<WidgetDependencyContainer>& dependencies,
               std::string_view expiredLocKey = {});
    TimerLabel(Ref<Label> label, const Ref<LocalizationManager>& locManager,
               std::string_view expiredLocKey = {});

    DateTime ExpireTimeUtc() const { return _expireTimeUtc; }
    void SetExpireTimeUtc(DateTime expireTimeUtc);

    void TickUpdate();

    /// True also while no expiry has been set, unlike `HasExpiredRecently`.
    bool HasExpired() const { return _lastTickSyncTime > _expireTimeUtc; }
    bool HasExpiredRecently() const { return HasExpired() && _expireTimeUtc != DateTime::Min(); }

    /// Negative once it has expired.
    TimeSpan TimeRemaining() const { return _expireTimeUtc - _lastTickSyncTime; }
    /// The countdown as it was last written.
    std::string TimeRemainingNewString() const;

    bool IsVisible() const;
    void Show(bool show);

    /// The label that it writes.
    const Ref<Label>& CountsOn() const { return _label; }

    /// Every countdown that has been given a moment to count down to and still lives, in the order they were
    /// given one: the tests that look at each countdown a screen shows find them here, as `ViewCensus`
    /// counts the views built.
    static std::vector<Ref<TimerLabel>> Census();

private:
    std::u16string _timerCharArray;
    Ref<Label> _label;
    /// The remaining time that was last written.
    TimeSpan _lastFixedUpdateTime = TimeSpan::Min();
    std::string _expiredString;
    DateTime _expireTimeUtc;
    DateTime _lastTickSyncTime;
    bool _isCounted = false;
};

}  // namespace Tessark::UI
