/*
 * Binds one shipment offer at a time to a reusable list row and turns a tap on it into a purchase
 * action or an explanatory alert. SetData picks the single-item or store-pack layout, then the
 * price and the purchased, locked and capped marks, and keeps the offer and the cap result for
 * BuyClicked to read later. Initialize has to come before SetData, because it creates the image
 * registries and the owned-count widget. Since the row is reused, state set for one offer has to
 * be overwritten or hidden for the next.
 */
#include "store/widgets/shipment_list_item.h"

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/input/ui_input_squish.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/widgets/inventory_item_util.h"
#include "player/widgets/item_owned_widget.h"
#include "store/model/shipment_actions.h"

namespace Taviolo {

REGISTER_TYPE(ShipmentListItem);

namespace {

constexpr std::string_view EXCHANGE_MAX_KEY = "EXCHANGE_MAX";

}  // namespace

void ShipmentListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _lm = dependencies->LocManager();
    _itemImageRegistry = dependencies->CreateNewSingleAssetRegistry();
    _costIconRegistry = dependencies->CreateNewSingleAssetRegistry();
    _inventoryItemUtil = dependencies->Resolve<InventoryItemUtil>();
    // Taken before any offer is bound, because SetData goes back to this colour for store packs,
    // whose label may last have held an item name.
    _inventoryItemUtil->CacheInitialColor(_itemLabel);
    _buyButton->Clicked.Add({this, &ShipmentListItem::BuyClicked});
    _itemOwnedWidget = New<ItemOwnedWidget>(_ownedLabel, _canBeUsedIndicator, dependencies);
}

// False whenever the arena constants, the general constants or the currency ids are absent, so an
// offer is then treated as an ordinary item without a cap.
bool ShipmentListItem::IsLtaStamina(uint64_t itemId) const {
    const Gamedata::Constants* constants = _gamedataDC->GetConstants();
    return _gamedataDC->GetLimitedTimeArenaConstants() && constants && constants->CurrencyIds() &&
           itemId == constants->CurrencyIds()->LtaStamina();
}

namespace {

/// Drops what the image shows and any load still on its way to it.
void ClearImage(SingleAssetRegistry& registry, RawImage& image) {
    registry.Unload();
    image.ClearPicture();
}

}  // namespace

void ShipmentListItem::SetData(const Message<Serverproto::ShipmentItem>& shipmentItem) {
    const Serverproto::ShipmentItem& offer = *shipmentItem;
    ShowsToActOn("shipment item", offer.id());
    const bool isStamina = offer.has_item() && IsLtaStamina(offer.item().item_id());
    // Both layouts start hidden, so an offer with neither a usable item nor a usable store item
    // shows neither. An id of 0 counts as absent: an item with id 0 falls through to the store
    // item check.
    _singleItemContainer->SetActive(false);
    _storeItemContainer->SetActive(false);
    _saleContainer->SetActive(offer.on_sale());
    if (offer.has_item() && offer.item().item_id() != 0) {
        _singleItemContainer->SetActive(true);
        const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(offer.item().item_id(), false);
        _inventoryItemUtil->SetInventoryItemName(item, _itemLabel);
        TextUtil::SetAbbreviatedNumber(_itemCountLabel, offer.item().count());
        if (item) {
            AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(item->Icon()), _itemImageRegistry,
                                                    _itemImage);
            _itemOwnedWidget->SetData(item->Id(), isStamina ? EXCHANGE_MAX_KEY : std::string_view());
        } else {
            // The row is pooled: an item the game data lacks shows no icon, not that of the last offer.
            ClearImage(*_itemImageRegistry, *_itemImage);
        }
        _exclusiveContainer->SetActive(item && item->IsExclusive());
    } else if (offer.has_store_item() && offer.store_item().id() != 0) {
        _storeItemContainer->SetActive(true);
        _inventoryItemUtil->ResetToInitialColor(_itemLabel);
        _itemLabel->SetText(_lm->Localize(offer.store_item().name_key()));
        // Both layouts load through _itemImageRegistry, as only one of them is visible at a time.
        AssetUtil::LoadTextureAssetIntoRawImage(offer.store_item().main_image(), _itemImageRegistry,
                                                _storeItemImage);
    }
    const bool canBuy = !offer.purchased();
    _buyButton->SetInteractable(canBuy);
    if (_uiInputSquish) {
        _uiInputSquish->SetEnabled(canBuy);
    }
    _purchaseIndicator->SetActive(offer.purchased());
    _costLabel->GetSceneObject()->SetActive(canBuy);
    _costImage->GetSceneObject()->SetActive(canBuy);
    if (canBuy) {
        TextUtil::SetAbbreviatedNumber(_costLabel, offer.cost().count());
        if (const Gamedata::InventoryItem* cost =
                _gamedataDC->GetInventoryItem(offer.cost().item_id(), false)) {
            AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(cost->Icon()), _costIconRegistry,
                                                    _costImage);
        } else {
            ClearImage(*_costIconRegistry, *_costImage);
        }
    }
    _lockedContainer->SetActive(offer.is_vip_locked() || offer.is_locked());
    _currentShipmentItem = shipmentItem;
    // Read after _itemOwnedWidget->SetData above, as the answer belongs to the item that widget
    // was last given. The isStamina test comes first, so for other offers an earlier item's cap is
    // not consulted.
    const bool maxed = isStamina && _itemOwnedWidget->Maxed();
    _maxed = maxed;
    if (maxed) {
        // Overrides the canBuy result from above: an unbought stamina offer at its cap keeps its
        // price on show, yet its button turns non-interactable.
        _buyButton->SetInteractable(false);
        if (_uiInputSquish) {
            _uiInputSquish->SetEnabled(false);
        }
    }
    _maxedContainer->SetActive(maxed);
}

void ShipmentListItem::BuyClicked() {
    if (!_currentShipmentItem) {
        return;
    }
    // A bought or capped offer is greyed but takes the tap, to say why it sells nothing.
    if (_currentShipmentItem->purchased() || _maxed) {
        // The cap is tested first, so an offer that is both bought and capped gives the capped
        // text.
        _dispatchSystem->Dispatch(DAlertTextAction{
            _lm->Localize(_maxed ? "SHIPMENT_ITEM_MAXED_ALERT" : "SHIPMENT_ITEM_BOUGHT_ALERT")});
        return;
    }
    _dispatchSystem->Dispatch(DShipmentItemAction{DShipmentItemAction::Type::Purchase, _currentShipmentItem});
}

void ShipmentListItem::Shutdown() {
    _dispatchSystem = nullptr;
    _gamedataDC = nullptr;
    _lm = nullptr;
    // The registries are null if Initialize never ran, hence the check.
    for (const auto& registry : {_itemImageRegistry, _costIconRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    _buyButton->Clicked.Clear();
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
