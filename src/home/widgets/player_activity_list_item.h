#pragma once

#include <optional>

#include "engine/core/color.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "events/daily/model/daily_activity_energy_util.h"
#include "framework/badges/badge.h"
#include "framework/controls/label.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Tessark {
class ABadgingController;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Engine {
class Graphic;
}

namespace Taviolo {

/// The row of an activity list: one activity with its progress or, in the daily list, one gift of energy with
/// the time until it opens or closes. A tap goes out for the list's view to select it.
class PlayerActivityListItem : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<Object>& ownerIdentifier);
    void Shutdown() override;
    void TickUpdate() override;

    void SetData(const Message<Serverproto::PlayerActivity>& activity);
    void SetData(const DailyEnergyGiftListItemData& energyData);
    void SetSelected(bool selected);

    const Message<Serverproto::PlayerActivity>& Activity() const { return _activity; }
    bool IsSelected() const { return _selected; }

protected:
    // For rows that colour themselves.
    const Ref<Label>& TitleLabel() const { return _titleLabel; }
    const Ref<Label>& DescriptionLabel() const { return _descriptionLabel; }
    const Ref<Label>& ProgressLabel() const { return _progressLabel; }
    const Ref<Graphic>& SelectedGraphic() const { return _selectedGraphic; }

private:
    void Clicked();
    bool UsesDailyOptionalColors() const;

    Ref<DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _lm;
    Ref<ABadgingController> _badgingController;
    Message<Serverproto::PlayerActivity> _activity;
    std::optional<DailyEnergyGiftListItemData> _energyData;
    Ref<UI::TimerLabel> _energyTimerLabel;
    bool _selected = false;
    /// Whether the badging controller counts the badge: it does for an activity, not for a gift of energy.
    bool _isBadgeCounted = false;

    SERIALIZED(Ref<Button>, _listItemButton);
    SERIALIZED(Ref<Label>, _titleLabel);
    SERIALIZED(Ref<Label>, _descriptionLabel);
    SERIALIZED(Ref<Label>, _progressLabel);
    SERIALIZED(Ref<SceneObject>, _completeCheckmark);
    SERIALIZED(Ref<SceneObject>, _energyGiftExpireTimerContainer);
    SERIALIZED(Ref<Label>, _energyGiftExpireTimerLabel);
    SERIALIZED(Ref<Label>, _energyGiftPrefixLabel);
    SERIALIZED(Ref<Graphic>, _selectedGraphic);
    SERIALIZED(Color, _selectedColor);
    SERIALIZED(Color, _unselectedColor);
    SERIALIZED(Color, _dailyOptionalSelectedColor);
    SERIALIZED(Color, _dailyOptionalUnselectedColor);
    SERIALIZED_OPTIONAL(Ref<Image>, _progressFill);
    // What holds the progress label and fill, which a gift of energy, having no progress, hides.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _progressPill);
    SERIALIZED_OPTIONAL(Ref<Badge>, _badge);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _adIcon);
};

}  // namespace Taviolo
