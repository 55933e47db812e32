#pragma once

#include <string_view>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/timer_label.h"

namespace Taviolo {

/// A banner across a tile: a line of text, or a count-down to a limited-time arena's start or end.
class LtaBannerWidget final : public Component {
public:
    /// Both banners start hidden.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    void TickUpdate();

    void EnableLabelBanner(std::string_view key);
    void DisableLabelBanner();
    void SetLabelBannerColor(Color color);
    /// Counts down to `expireTime`, in server seconds.
    void EnableTimerBanner(std::string_view key, uint64_t expireTime);
    void DisableTimerBanner();
    void SetTimerBannerColor(Color color);

private:
    Ref<LocalizationManager> _lm;
    Ref<TimerLabel> _timer;

    SERIALIZED(Ref<SceneObject>, _labelBanner);
    SERIALIZED(Ref<Graphic>, _labelBannerBackground);
    SERIALIZED(Ref<Label>, _labelBannerLabel);
    SERIALIZED(Ref<SceneObject>, _timerBanner);
    SERIALIZED(Ref<Graphic>, _timerBannerBackground);
    SERIALIZED(Ref<Label>, _timerBannerLabel);
    SERIALIZED(Ref<Label>, _timerLabel);
};

}  // namespace Taviolo
