/*
 * Runs the popup that sells one item for a currency. Initialize looks up both definitions and
 * loads the view, which ShowItem then fills. A tap in the view comes back as an action that either
 * opens the screen where the item is used or, after the shard check, hands the purchase to the
 * caller and closes. A successful gem conversion makes the popup look everything up and draw it
 * again.
 */
#include "player/item_buy/inventory_item_buy_controller.h"

#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/gem_conversion/gem_to_currency_conversion_controller.h"
#include "player/item_buy/inventory_item_buy_view.h"
#include "player/model/inventory_utility.h"
#include "player/model/material_owner.h"
#include "player/model/player_domain_controller.h"
#include "units/details/unit_details_game_state.h"
#include "units/model/unit_gear_actions.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"
#include "units/widgets/unit_gear_used_by_widget.h"

namespace Taviolo {
namespace {

using ItemType = Gamedata::InventoryItemType;

}  // namespace

REGISTER_TYPE(InventoryItemBuyController);

void InventoryItemBuyController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    // The order matters, as LookUpDefinitions reads the context without a null check.
    if (!_context || !LookUpDefinitions()) {
        completed();
        // Without its definitions the popup has nothing to show: it closes, as the item details do, rather
        // than stay open unseen and still taking actions.
        Close();
        return;
    }
    LoadView<InventoryItemBuyView>({this, [this, completed](Ref<InventoryItemBuyView>) {
                                        ShowItem();
                                        completed();
                                    }});
}

// Both lookups run before either is judged, so if both items are missing, one call logs both
// errors.
bool InventoryItemBuyController::LookUpDefinitions() {
    _item = _gamedataDc->GetInventoryItem(_context->ItemId);
    _costItem = _gamedataDc->GetInventoryItem(_context->CostItemId);
    if (_item == nullptr) {
        LogError("Failed to find item with id {0} for item buy.", _context->ItemId);
    }
    if (_costItem == nullptr) {
        LogError("Failed to find cost item with id {0} for item buy.", _context->CostItemId);
    }
    return _item != nullptr && _costItem != nullptr;
}

// Needs a loaded view and both definitions; its callers make sure of these first.
void InventoryItemBuyController::ShowItem() {
    const auto view = GetView<InventoryItemBuyView>();
    view->SetItem(*_item, _context->ItemCount, *_costItem, _context->CostCount);
    // The item button works only if the item belongs to a unit or spell that the Go tap can open.
    view->SetItemButtonInteractable(MaterialOwnerOf(*_gamedataDc, _item).has_value());
}

bool InventoryItemBuyController::PassesShardShopCheck() const {
    if (_context->CostItemId != _gamedataDc->CurrencyIds().ShardShop()) {
        return true;
    }
    const auto unitId = _gamedataDc->TryGetUnitDefIdFromPromotionMaterial(_context->ItemId);
    if (!unitId) {
        return true;
    }
    const int64_t owned = _playerDc->GetItemCount(_context->ItemId);
    // Only the count already held is compared, not the amount on offer. If the unit needs 80 in
    // all, a player with 79 may buy and one with 80 may not.
    return owned < static_cast<int64_t>(_inventoryUtility->GetPromotionMaterialRequiredForMaxCount(*unitId));
}

void InventoryItemBuyController::HandleDispatchAction(DInventoryItemBuyViewAction action) {
    // Actions are matched by item id, so a tap meant for another item is ignored. The context is
    // null if Initialize was given one of the wrong type.
    if (!_context || action.ItemId != _context->ItemId) {
        return;
    }
    if (action.ActionType == DInventoryItemBuyViewAction::Type::Go) {
        if (const std::optional<MaterialOwner> owner = MaterialOwnerOf(*_gamedataDc, _item)) {
            if (owner->What == MaterialOwner::Kind::Spell) {
                EnterState<SpellUpgradeGameState>(New<SpellUpgradeGameState::Context>(owner->Id, true, -1));
            } else {
                EnterUnitDetails(owner->Id);
            }
        }
        return;
    }
    // Whatever is not Go counts as a purchase. A refused one shows the alert and leaves the popup
    // open.
    if (!PassesShardShopCheck()) {
        _dispatchSystem->Dispatch(DAlertTextAction{.Text = _lm->Localize("ITEM_OWNED_MAX")});
        return;
    }
    _dispatchSystem->Dispatch(DInventoryItemBuyAction{_context->BuyContext});
    Close();
}

void InventoryItemBuyController::HandleDispatchAction(DUnitGearUsedByAction action) {
    const auto view = GetView<InventoryItemBuyView>();
    // The same action can come from a used-by widget elsewhere, so only the one in this view is
    // obeyed.
    if (!view || !view->HasFields() ||
        action.OwnerIdentifier != Ref<Object>(view->Fields().UnitGearUsedByWidget)) {
        return;
    }
    EnterUnitDetails(action.UnitDefinitionId);
}

void InventoryItemBuyController::HandleDispatchAction(DGemToCurrencyConversionViewAction action) {
    // Conversions can succeed while this popup's view is still loading, and then there is nothing
    // to redraw. The purchase itself is not repeated here.
    if (action.ActionType != DGemToCurrencyConversionViewAction::Type::PurchaseSuccess ||
        !GetView<InventoryItemBuyView>()) {
        return;
    }
    if (LookUpDefinitions()) {
        ShowItem();
    }
}

void InventoryItemBuyController::EnterUnitDetails(uint64_t unitId) {
    // The id of the player's own record goes along with the unit.
    EnterState<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(_playerDc->Record().id(), unitId));
}

}  // namespace Taviolo
