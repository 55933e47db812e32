#pragma once

#include <string_view>

#include "engine/core/color.h"
#include "engine/ui/button.h"
#include "events/daily/model/daily_login_calendar.h"
#include "framework/controls/label.h"
#include "framework/views/widget_dependency_container.h"

namespace Engine {
class Image;
class RawImage;
class Sprite;
}  // namespace Engine

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

/// One slot of a calendar of daily rewards: its day, its reward and the marks of its state. The daily login
/// page and the streak pages use it.
class DailyLoginListItem final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, int index, std::string_view iconName,
                    int64_t itemCount);
    /// As the daily login page shows a slot.
    void SetState(DailyLoginDayState state, bool isTodaysStartingDay, bool isCurrentCalendarDay,
                  bool todayBonusGranted);
    /// As a streak shows a slot.
    void SetState(DailyLoginDayState state);
    void EnableVfx();
    void Shutdown();

    int Index() const { return _index; }
    DailyLoginDayState State() const { return _state; }
    const Ref<Button>& GetButton() const { return _button; }

private:
    void ButtonClicked();

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<RawImage>, _image);
    SERIALIZED(Ref<Label>, _countLabel);
    SERIALIZED(Ref<Label>, _dayLabel);
    SERIALIZED(Ref<SceneObject>, _claimedScrim);
    SERIALIZED(Ref<SceneObject>, _claimedBonus);
    SERIALIZED(Ref<SceneObject>, _canBuyExpiredIndicator);
    SERIALIZED(Ref<Image>, _background);
    SERIALIZED(Color, _currentCalendarDayBackgroundColor, Color::White());
    SERIALIZED_OPTIONAL(Ref<Sprite>, _todaysStartingDayBackgroundSprite);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _itemDisabledMask);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, VfxFrame);

    int _index = 0;
    DailyLoginDayState _state = DailyLoginDayState::FutureDay;
    Ref<DispatchSystem> _dispatch;
    Ref<SingleAssetRegistry> _registry;
};

}  // namespace Taviolo
