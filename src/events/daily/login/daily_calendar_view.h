#pragma once

#include <vector>

#include "events/daily/login/daily_login_list_item.h"
#include "framework/popups/popup_view.h"
#include "proto/serverproto.h"

namespace Engine {
class RawImage;
}

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;
class InventoryItemUtil;
class PlayerDomainController;
struct DDailyLoginListItemAction;

/// The base of the calendars of daily rewards, the daily login's and the streaks': their slots, the one that
/// is selected with its reward told in full, and the flight of what a claim grants.
class ADailyCalendarView : public APopupView, public Handles<DDailyLoginListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, MonthLabel);
        SERIALIZED(Ref<RawImage>, DetailsRewardImage);
        SERIALIZED(Ref<Label>, DetailsRewardCount);
        SERIALIZED(Ref<Label>, DetailsRewardName);
        SERIALIZED(Ref<Label>, DetailsRewardDescription);
        SERIALIZED(Ref<SceneObject>, Scrim);
    };

    bool WillHandleBackButton() const override { return false; }

    /// Clamped to the calendar.
    void SelectIndex(int index);
    /// What a claim has granted flies from the claim button to the top bar.
    void CelebrateRewards(const Serverproto::InventoryDelta& delta);
    /// Closes the page and lets the popup move on.
    void CloseAndMoveOn();

    const std::vector<Ref<DailyLoginListItem>>& Slots() const { return _listItems; }
    const Ref<DailyLoginListItem>& SelectedItem() const { return _selectedItem; }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    /// A slot for the reward of the day `index`, made from `archetype` beside it.
    void InitializeDailyLoginListItem(const Ref<DailyLoginListItem>& archetype, int index, uint64_t itemId,
                                      int64_t count);
    /// Selects the slot and shows what it calls for.
    virtual void SelectListItem(const Ref<DailyLoginListItem>& listItem);
    virtual Ref<RectTransform> ClaimButtonTransform() const = 0;
    /// Puts `frame` on the slot, where it stays whatever the layout does.
    static void FrameSlot(const Ref<RectTransform>& frame, const DailyLoginListItem& slot);
    /// The reward's picture, count, name and description.
    void ShowRewardDetails(uint64_t itemId, uint64_t count);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<InventoryItemUtil> _inventoryItemUtil{this};

private:
    void HandleDispatchAction(DDailyLoginListItemAction action) override;

    std::vector<Ref<DailyLoginListItem>> _listItems;
    Ref<DailyLoginListItem> _selectedItem;
    Ref<SingleAssetRegistry> _detailsRegistry;
};

}  // namespace Taviolo
