#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/input/ui_input_squish.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "home/widgets/hud_item_component.h"
#include "units/widgets/unit_gear_used_by_widget.h"

namespace Taviolo {

class CostController;
class InventoryItemUtil;
class ItemOwnedWidget;
class PlayerDomainController;

/// A tap in the item buy popup.
struct DInventoryItemBuyViewAction {
    enum class Type { Buy, Go };

    uint64_t ItemId = 0;
    Type ActionType{};
};

/// The item on offer, its description, how many the player owns, the balance of the cost currency and the buy
/// button with the price.
class InventoryItemBuyView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, ItemNameLabel);
        SERIALIZED(Ref<Label>, ItemDescriptionLabel);
        SERIALIZED(Ref<Label>, OwnedCountLabel);
        SERIALIZED(Ref<RawImage>, ItemImage);
        SERIALIZED(Ref<Button>, ItemButton);
        SERIALIZED(Ref<UiInputSquish>, ItemButtonSquish);
        /// The units that still need the gear on offer.
        SERIALIZED_OPTIONAL(Ref<SceneObject>, UnitGearUsedByContainer);
        SERIALIZED_OPTIONAL(Ref<Taviolo::UnitGearUsedByWidget>, UnitGearUsedByWidget);
        SERIALIZED(Ref<SceneObject>, CanBeUsedIndicator);
        SERIALIZED(Ref<Taviolo::HudItemComponent>, HudItemComponent);
        SERIALIZED(Ref<Label>, ItemCountLabel);
        SERIALIZED(Ref<CostButton>, BuyButton);
    };

    void SetItem(const Gamedata::InventoryItem& item, uint64_t itemCount,
                 const Gamedata::InventoryItem& costItem, uint64_t costCount);
    void SetItemButtonInteractable(bool interactable);

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    Inject<CostController> _costController{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<InventoryItemUtil> _inventoryItemUtil{this};
    uint64_t _itemId = 0;
    Ref<ItemOwnedWidget> _itemOwnedWidget;
};

}  // namespace Taviolo
