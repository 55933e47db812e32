#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/color.h"
#include "engine/scene/component.h"
#include "engine/ui/image.h"
#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/timer_label.h"

namespace Taviolo {

/// A ribbon across a tile: a line of text, or a caption with a countdown to a limited-time arena's start or
/// end. Its owner initializes it, ticks it every frame and shuts it down.
class LtaBannerWidget final : public Component {
public:
    /// One of the two ribbons.
    struct Banner {
        SERIALIZED(Ref<SceneObject>, Root);
        SERIALIZED(Ref<Image>, BannerBG);
        SERIALIZED(Ref<Tessark::UI::Label>, Label);
        /// The countdown's own text; only the timer banner shows one.
        SERIALIZED(Ref<Tessark::UI::Label>, TimerLabel);
    };

    /// Both banners start hidden.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    /// Advances the countdown while the timer banner has one.
    void TickUpdate();

    void EnableLabelBanner(std::string_view labelBannerKey);
    void DisableLabelBanner();
    void DisableLabelBannerBG();
    void SetLabelBannerColor(Color color);
    /// Counts down to `expireTime`, in server seconds.
    void EnableTimerBanner(std::string_view timerBannerKey, uint64_t expireTime);
    /// Also drops the countdown.
    void DisableTimerBanner();
    void SetTimerBannerColor(Color color);
    void DisableTimerBannerBG();

private:
    Ref<TimerLabel> _timerBannerTimeLabel;
    Ref<WidgetDependencyContainer> _dependencies;
    Ref<LocalizationManager> _lm;

    SERIALIZED(Banner, _labelBanner);
    SERIALIZED(Banner, _timerBanner);
};

}  // namespace Taviolo
