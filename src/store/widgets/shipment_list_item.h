#pragma once

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/logging/log.h"
#include "proto/serverproto.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
class SingleAssetRegistry;
class UiInputSquish;
namespace UI {
class WidgetDependencyContainer;
}
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class InventoryItemUtil;
class ItemOwnedWidget;

/// One offer of a shipment: a single item with how many the player owns, or a store pack, with its price or
/// the mark that it has been bought.
class ShipmentListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;
    void SetData(const Message<Serverproto::ShipmentItem>& shipmentItem);

    const Message<Serverproto::ShipmentItem>& ShipmentItem() const { return _currentShipmentItem; }

private:
    void BuyClicked();
    bool IsLtaStamina(uint64_t itemId) const;

    Ref<DispatchSystem> _dispatchSystem;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<LocalizationManager> _lm;
    Ref<SingleAssetRegistry> _itemImageRegistry;
    Ref<SingleAssetRegistry> _costIconRegistry;
    Ref<InventoryItemUtil> _inventoryItemUtil;
    Ref<ItemOwnedWidget> _itemOwnedWidget;
    Message<Serverproto::ShipmentItem> _currentShipmentItem;
    /// The offer is of an item whose cap the player holds, so it cannot be bought now.
    bool _maxed = false;

    SERIALIZED(Ref<Button>, _buyButton);
    SERIALIZED(Ref<Label>, _itemLabel);
    SERIALIZED(Ref<Label>, _itemCountLabel);
    SERIALIZED(Ref<RawImage>, _itemImage);
    SERIALIZED(Ref<Label>, _ownedLabel);
    SERIALIZED(Ref<Label>, _costLabel);
    SERIALIZED(Ref<RawImage>, _costImage);
    SERIALIZED(Ref<SceneObject>, _purchaseIndicator);
    SERIALIZED(Ref<SceneObject>, _canBeUsedIndicator);
    SERIALIZED(Ref<SceneObject>, _exclusiveContainer);
    SERIALIZED(Ref<SceneObject>, _singleItemContainer);
    SERIALIZED(Ref<SceneObject>, _storeItemContainer);
    SERIALIZED(Ref<RawImage>, _storeItemImage);
    SERIALIZED(Ref<SceneObject>, _saleContainer);
    SERIALIZED(Ref<SceneObject>, _lockedContainer);
    SERIALIZED_OPTIONAL(Ref<UiInputSquish>, _uiInputSquish);
    SERIALIZED(Ref<SceneObject>, _maxedContainer);
};

}  // namespace Taviolo
