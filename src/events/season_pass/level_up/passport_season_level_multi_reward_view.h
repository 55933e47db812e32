/*
 * Declares the popup for choosing among the rewards of a single season level and holds its state
 * between calls. SetRewards takes the season, the pass and an index into the rewards, while row
 * actions come in through HandleDispatchAction. The rewards pointer and the selected index belong
 * together: an index means something only for the list it was chosen from.
 */
#pragma once

#include <optional>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "player/model/item_actions.h"

namespace Tessark::UI {
// Named here only through Ref, so a forward declaration is enough; code that calls the button's
// methods has to include its header.
class CostButton;
}

namespace Taviolo {

class CostController;
class GamedataDomainController;
class InventoryItemListItem;
class InventoryItemUtil;
class ItemOwnedWidget;

/// The rewards of one pass at one level: a list of them, the chosen one's details, and the purchase of the
/// level or why it cannot be bought.
class PassportSeasonLevelMultiRewardView final : public APopupView,
                                                 public Handles<DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, RewardScrollList);
        SERIALIZED(Ref<RectTransform>, SelectedBorder);
        SERIALIZED(Ref<Label>, ItemNameLabel);
        SERIALIZED(Ref<Label>, OwnedCountLabel);
        SERIALIZED(Ref<Label>, ItemDescriptionLabel);
        SERIALIZED(Ref<RawImage>, ItemImage);
        SERIALIZED(Ref<Button>, ItemButton);
        SERIALIZED(Ref<SceneObject>, CanBeUsedIndicator);
        SERIALIZED(Ref<SceneObject>, BuyLevelContainer);
        SERIALIZED(Ref<CostButton>, BuyLevelButton);
        SERIALIZED(Ref<SceneObject>, CannotBuyLevelContainer);
        SERIALIZED(Ref<Label>, CannotBuyLevelLabel);
    };

    void SetRewards(PassportSeasonUtility::Season season, PassportSeasonOwnershipLevel typeOfRewards,
                    int rewardIndex);
    void SelectItemIndex(int index);
    int64_t GetItemCount(int index) const;
    int FindIndexOfItemId(uint64_t itemId) const;
    int SelectedIndex() const { return _selectedIndex; }
    void TickUpdate();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

private:
    const Gamedata::ItemCount* RewardAt(int index) const;
    int RewardCount() const;
    /// Whether the row of the reward at `index` can be chosen: its item is one that the game data has.
    bool TakesATap(int index) const;
    void BindRow(const Ref<InventoryItemListItem>& row, int index);
    void InitializeRow(const Ref<InventoryItemListItem>& row);
    void ItemClicked();
    void BuyLevelClicked();

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<CostController> _costController{this};
    Inject<InventoryItemUtil> _inventoryItemUtil{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    // Borrowed, not owned: the view never has to delete it, and it must not outlive the data it
    // points at. It is null in a new view.
    const Gamedata::PassportSeasonLevelRewards* _rewards = nullptr;
    PassportSeasonOwnershipLevel _typeOfRewards = PassportSeasonOwnershipLevel::Free;
    Ref<ItemOwnedWidget> _itemOwnedWidget;
    // The initial -1 lies outside any list, so a new view has nothing selected. SelectedIndex()
    // returns it unchanged, so callers must check before indexing with it.
    int _selectedIndex = -1;
};

}  // namespace Taviolo
