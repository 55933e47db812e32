/*
 * Fills the item buy popup and reports its taps. ViewAssetLoaded wires up the buttons and widgets
 * and must run before SetItem, which uses them; ViewShuttingDown undoes that wiring. Both buttons
 * send the same action type with the id stored by SetItem, and the controller decides what
 * follows.
 */
#include "player/item_buy/inventory_item_buy_view.h"

#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/text/text_util.h"
#include "home/model/hud_config.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "player/widgets/inventory_item_util.h"
#include "player/widgets/item_owned_widget.h"

namespace Taviolo {

using Type = DInventoryItemBuyViewAction::Type;

REGISTER_VIEW(InventoryItemBuyView);

void InventoryItemBuyView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    _inventoryItemUtil->CacheInitialColor(fields.ItemNameLabel);
    // The action type is left out and so takes its zero value, Buy. The id is read when the tap
    // comes, so the handler registered here follows later SetItem calls.
    _costController->Register(
        fields.BuyButton,
        {this, [this] { _dispatchSystem->Dispatch(DInventoryItemBuyViewAction{_itemId}); }});
    fields.HudItemComponent->Initialize(WidgetDependencies());
    // The used-by widget is optional in the layout, so each use of it is checked first.
    if (fields.UnitGearUsedByWidget) {
        fields.UnitGearUsedByWidget->Initialize(WidgetDependencies());
    }
    fields.ItemButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DInventoryItemBuyViewAction{_itemId, Type::Go}); }});
    _itemOwnedWidget =
        New<ItemOwnedWidget>(fields.OwnedCountLabel, fields.CanBeUsedIndicator, WidgetDependencies());
}

void InventoryItemBuyView::ViewShuttingDown() {
    auto& fields = Fields();
    // The wiring is undone while the fields can still be reached, and the base class shuts down
    // last.
    _costController->Unregister(fields.BuyButton);
    fields.HudItemComponent->Shutdown();
    if (fields.UnitGearUsedByWidget) {
        fields.UnitGearUsedByWidget->Shutdown();
    }
    fields.ItemButton->Clicked.Clear();
    _itemOwnedWidget = nullptr;
    APopupView::ViewShuttingDown();
}

// May be called again on an open popup, as after a gem conversion; each call overwrites what the
// one before has set.
void InventoryItemBuyView::SetItem(const Gamedata::InventoryItem& item, uint64_t itemCount,
                                   const Gamedata::InventoryItem& costItem, uint64_t costCount) {
    auto& fields = Fields();
    _itemId = item.Id();
    AssetUtil::LoadTextureAssetIntoRawImage(Str(item.Icon()), _assetRegistry, fields.ItemImage);
    _inventoryItemUtil->SetInventoryItemName(&item, fields.ItemNameLabel);
    fields.ItemDescriptionLabel->SetText(_lm->Localize(Str(item.DescriptionKey())));
    TextUtil::SetNumber(fields.ItemCountLabel, itemCount);
    _itemOwnedWidget->SetData(item.Id());

    fields.HudItemComponent->SetData(New<HudItemData>(&costItem, false));
    // Read from the player's record on each call, which is how a redraw picks up a changed
    // balance.
    fields.HudItemComponent->SetItemCount(_playerDc->GetItemCount(costItem.Id()));

    AssetUtil::LoadTextureAssetIntoRawImage(Str(costItem.Icon()), _assetRegistry,
                                            fields.BuyButton->CostImage());
    fields.BuyButton->SetCost(costCount, costItem.Id());

    const bool isGear = item.Type() == Gamedata::InventoryItemType::UnitGear;
    if (fields.UnitGearUsedByContainer) {
        // Set both ways, so the container is hidden for anything but gear, and also for gear when
        // the layout has no widget to fill it.
        fields.UnitGearUsedByContainer->SetActive(isGear && fields.UnitGearUsedByWidget);
    }
    if (isGear && fields.UnitGearUsedByWidget) {
        fields.UnitGearUsedByWidget->SetGear(item.Id());
    }
}

void InventoryItemBuyView::SetItemButtonInteractable(bool interactable) {
    // The squish is switched together with the button, so one that cannot be tapped does not react
    // either.
    Fields().ItemButton->SetInteractable(interactable);
    Fields().ItemButtonSquish->SetEnabled(interactable);
}

}  // namespace Taviolo
