#pragma once

#include <vector>

#include "events/daily/login/daily_calendar_view.h"

namespace Engine {
class RawImage;
}

namespace Gamedata {
struct StreakReward;
}

namespace Tessark {
class Procrastinator;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;

/// A streak's calendar: its first set of rewards, then the rest once the streak has come that far, with
/// the selected reward and the button that claims it while it is unlocked.
class StreakRewardView final : public ADailyCalendarView {
public:
    VIEW_FIELDS(ADailyCalendarView) {
        SERIALIZED(Ref<DailyLoginListItem>, DailyLoginListItemType);
        SERIALIZED(Ref<DailyLoginListItem>, DailyLoginListItemSevenDayType);
        SERIALIZED(Ref<Label>, FirstHeaderLabel);
        SERIALIZED(Ref<Label>, SecondHeaderLabel);
        SERIALIZED(Ref<RectTransform>, SelectedBorder);
        SERIALIZED(Ref<RectTransform>, SelectedBorderWeekly);
        SERIALIZED(Ref<Button>, ClaimButton);
        SERIALIZED(Ref<SceneObject>, MaskSevenDay);
        SERIALIZED(Ref<SceneObject>, MonthlyCalendarRoot);
        /// What the calendar's room holds until the calendar opens.
        SERIALIZED(Ref<SceneObject>, MonthlyLockedHint);
    };

    /// How long the page waits before it selects the streak's day.
    static constexpr float INITIAL_SELECTION_DELAY_S = 0.5f;

    void Initialize(const Message<Serverproto::StreakReward>& streakReward);
    void UpdateData();
    /// Marks the reward claimed on the record.
    void UpdateItem(uint64_t index);
    void ShowScrim(bool show) {}
    int GetCurrentStreak() const;

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void SelectListItem(const Ref<DailyLoginListItem>& listItem) override;
    Ref<RectTransform> ClaimButtonTransform() const override;

private:
    void SetInitialSelection();
    void ClaimClicked();
    bool IsInFirstSet(const DailyLoginListItem& listItem) const { return listItem.Index() < _firstSetCount; }

    Inject<Procrastinator> _procrastinator{this};
    Message<Serverproto::StreakReward> _streakReward;
    const Gamedata::StreakReward* _definition = nullptr;
    int _firstSetCount = 0;
};

/// The reward of a streak's day, with the day it was for.
class StreakRewardPopupView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, _streakHeader);
        SERIALIZED(Ref<Label>, _streakDescription);
        SERIALIZED(Ref<RawImage>, _image);
        SERIALIZED(Ref<Label>, _countLabel);
        SERIALIZED(Ref<Label>, _dayLabel);
    };

    void SetItem(const Message<Serverproto::InventoryDelta>& rewards, uint64_t streak, bool isFirstMilestone);

protected:
    void ViewShuttingDown() override;

private:
    Inject<GamedataDomainController> _gamedataDc{this};
    std::vector<Serverproto::InventoryItem> _items;
    Ref<SingleAssetRegistry> _registry;
};

}  // namespace Taviolo
