/*
 * Shows what one stone takes to craft and turns taps into dispatched actions. ViewAssetLoaded
 * wires the buttons and item rows, SetItem fills them from the recipe and the player's counts, and
 * ViewShuttingDown undoes the wiring. The view sends no craft request itself: it only dispatches
 * the wish to craft, or an alert when the craft button is not interactable.
 */
#include "store/thaumar_stone/thaumar_stone_crafting_view.h"

#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "player/widgets/inventory_item_util.h"
#include "store/thaumar_stone/thaumar_stone_actions.h"

namespace Taviolo {

/// The root of the template, which holds the view's fields.
class ThaumarStoneCraftingViewComponent final : public ViewComponent<ThaumarStoneCraftingView> {};
REGISTER_TYPE(ThaumarStoneCraftingViewComponent);

void ThaumarStoneCraftingView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // Has to happen before SetItem, which hands the same label to this helper to be written.
    _inventoryItemUtil->CacheInitialColor(fields.StoneNameLabel);
    _costController->Register(fields.CraftButton, {this, &ThaumarStoneCraftingView::CraftClicked});
    fields.FindButton->Clicked.Add(
        {this, [this] {
             // The item is read at the tap, not when this is wired: _item is still null until
             // SetItem.
             _dispatchSystem->Dispatch(DThaumarStoneCraftingViewAction{
                 DThaumarStoneCraftingViewAction::Type::Find, OrEmpty(_item).Id()});
         }});
    // The view passes itself as owner, which is how HandleDispatchAction later tells these items'
    // taps from those of other lists.
    fields.ResultStoneItem->Initialize(WidgetDependencies(), this);
    for (const RecipeItem& recipeItem : fields.RecipeItems) {
        recipeItem.InventoryItem->Initialize(WidgetDependencies(), this);
    }
    _dispatchSystem->Register(this);
}

void ThaumarStoneCraftingView::ViewShuttingDown() {
    // Unregistered first, so that no item tap reaches the view while its rows are being taken
    // down.
    _dispatchSystem->Unregister(this);
    SerializedFields& fields = Fields();
    _costController->Unregister(fields.CraftButton);
    fields.FindButton->Clicked.Clear();
    fields.ResultStoneItem->Shutdown();
    for (const RecipeItem& recipeItem : fields.RecipeItems) {
        recipeItem.InventoryItem->Shutdown();
    }
    APopupView::ViewShuttingDown();
}

void ThaumarStoneCraftingView::SetItem(const Gamedata::InventoryItem* item) {
    _item = item;
    SerializedFields& fields = Fields();
    _inventoryItemUtil->SetInventoryItemName(item, fields.StoneNameLabel);
    fields.ResultStoneItem->SetItem(item, _playerDC->GetItemCount(OrEmpty(item).Id()));

    const uint64_t grind = _gamedataDC->CurrencyIds().Grind();
    uint64_t costCount = 0;
    uint64_t costItem = 0;
    size_t row = 0;
    const auto ingredients = List(OrEmpty(OrEmpty(item).Recipe()).Ingredients());
    // Grind becomes the button's price and the other ingredients fill rows. A recipe of 500 grind,
    // 3 of A and 1 of B in a template of 4 rows gives a cost of 500, shows rows 0 and 1 and hides
    // rows 2 and 3.
    for (const Gamedata::InventoryItemRecipeIngredient* ingredient : ingredients) {
        const uint64_t itemId = OrEmpty(ingredient).ItemId();
        const uint32_t count = OrEmpty(ingredient).Count();
        if (itemId == grind) {
            costItem = grind;
            costCount = count;
            continue;
        }
        // The template's rows bound the ingredients shown.
        if (row >= fields.RecipeItems.size()) {
            // Skips instead of ending the loop, since a grind ingredient further down the recipe
            // must still set the price.
            continue;
        }
        const RecipeItem& recipeItem = fields.RecipeItems[row++];
        const int64_t owned = _playerDC->GetItemCount(itemId);
        recipeItem.InventoryItem->SetItem(_gamedataDC->GetInventoryItem(itemId), owned,
                                          static_cast<int64_t>(count), true);
        // The icon marks a shortfall: holding 2 of 3 shows it, holding exactly 3 does not.
        recipeItem.FindIcon->SetActive(owned < static_cast<int64_t>(count));
        recipeItem.Container->SetActive(true);
    }
    // Hidden explicitly, as a row may still show the template's content or an earlier item's
    // ingredient.
    for (; row < fields.RecipeItems.size(); ++row) {
        fields.RecipeItems[row].Container->SetActive(false);
    }
    if (costItem != 0) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(OrEmpty(_gamedataDC->GetInventoryItem(costItem)).Icon()),
                                                _assetRegistry, fields.CraftButton->CostImage());
    }
    // Also runs without a grind ingredient, with 0 for both values, so that an earlier price does
    // not stay on the button.
    fields.CraftButton->SetCost(costCount, costItem);
    fields.CraftButton->SetInteractable(_inventoryUtility->CanCraftItem(item, 1, false));
    const bool hasRecipe = !ingredients.empty();
    // Exactly one of the two buttons shows: craft for a stone with a recipe, find for one without.
    fields.CraftButton->GetSceneObject()->SetActive(hasRecipe);
    fields.FindButton->GetSceneObject()->SetActive(!hasRecipe);
}

void ThaumarStoneCraftingView::CraftClicked() {
    // A tap on a button that is not interactable is answered with the reason, so the state set by
    // SetItem is checked here.
    if (Fields().CraftButton->Interactable()) {
        _dispatchSystem->Dispatch(DThaumarStoneCraftingViewAction{
            DThaumarStoneCraftingViewAction::Type::Craft, OrEmpty(_item).Id()});
    } else {
        _dispatchSystem->Dispatch(
            DAlertTextAction{_lm->Localize("THAUMAR_STONE_CRAFTING_MISSING_INGREDIENTS")});
    }
}

void ThaumarStoneCraftingView::HandleDispatchAction(DInventoryItemListItemAction action) {
    if (action.OwnerIdentifier != this) {
        return;
    }
    using UsedBy = InventoryItemDetailsController::Context::UnitGearUsedByAction;
    _dispatchSystem->Dispatch(DPopupRequestAction{
        TypeOf<InventoryItemDetailsController>(),
        New<InventoryItemDetailsController::Context>(action.ItemId, true, 0, UsedBy::UnitDetails, false)});
}

}  // namespace Taviolo
