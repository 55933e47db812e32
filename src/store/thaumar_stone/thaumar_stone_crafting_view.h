/*
 * Declares the crafting popup's view, with the template's fields and the services that fill them.
 * SetItem writes straight into those fields, so it may be called only once the view has loaded.
 */
#pragma once

#include <vector>

#include "framework/controls/cost_button.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "player/model/item_actions.h"

namespace Taviolo {

class CostController;
class GamedataDomainController;
class InventoryItemListItem;
class InventoryItemUtil;
class InventoryUtility;
class PlayerDomainController;

/// The recipe of one stone, what the player holds of it, and the craft button priced in the grind currency.
class ThaumarStoneCraftingView final : public APopupView, public Handles<DInventoryItemListItemAction> {
public:
    // One ingredient's place in the template. Container is switched as a whole, so an unused row
    // hides its item and its find icon together.
    struct RecipeItem {
        SERIALIZED(Ref<SceneObject>, Container);
        SERIALIZED(Ref<Taviolo::InventoryItemListItem>, InventoryItem);
        SERIALIZED(Ref<SceneObject>, FindIcon);
    };

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, StoneNameLabel);
        SERIALIZED(Ref<CostButton>, CraftButton);
        SERIALIZED(Ref<Button>, FindButton);
        SERIALIZED(Ref<Taviolo::InventoryItemListItem>, ResultStoneItem);
        SERIALIZED(std::vector<RecipeItem>, RecipeItems);
    };

    // Can be called again for another item: rows that the new recipe does not need are hidden.
    void SetItem(const Gamedata::InventoryItem* item);
    void CraftClicked();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    Inject<CostController> _costController{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<InventoryItemUtil> _inventoryItemUtil{this};
    // Borrowed from the game data, not owned; null until SetItem.
    const Gamedata::InventoryItem* _item = nullptr;
};

}  // namespace Taviolo
