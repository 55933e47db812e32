/*
 * Opens the item details popup for one item and carries out what its buttons ask for. Initialize
 * turns the context's id into a game data item, loads the view and fills it; from then on the
 * view's taps come back as dispatched actions, which lead to another screen or to a request to the
 * club. The item and context are set before the view loads, so handlers may run while there is no
 * view yet and test for it. Club actions only make the view refresh its request button.
 */
#include "player/item_details/inventory_item_details_controller.h"

#include <string_view>

#include "app/model/deep_link_actions.h"
#include "app/services/deep_link_handler.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/home_actions.h"
#include "player/item_details/inventory_item_details_view.h"
#include "player/model/material_owner.h"
#include "player/model/player_domain_controller.h"
#include "social/club/model/club_actions.h"
#include "social/club/services/club_service_utility.h"
#include "social/hub/social_game_state.h"
#include "store/item_find/item_find_game_state.h"
#include "store/screen/store_game_state.h"
#include "units/details/unit_details_game_state.h"
#include "units/model/unit_gear_actions.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"
#include "units/widgets/unit_gear_used_by_widget.h"

namespace Taviolo {
namespace {

using ItemType = Gamedata::InventoryItemType;
using Type = DInventoryItemDetailsViewAction::Type;

/// What details that the game data cannot give say.
constexpr std::string_view UNAVAILABLE_KEY = "FEATURE_LOCKED_GENERIC";

}  // namespace

REGISTER_TYPE(InventoryItemDetailsController);

// Both early exits call completed before Close, so whoever waits for the popup is released even
// when there is nothing to show. On success completed runs only after the view has been filled.
void InventoryItemDetailsController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    if (!_context) {
        LogError("Failed to find item with id {0} for item details.", 0);
        completed();
        Close();
        return;
    }
    uint64_t itemId = _context->ItemId;
    const auto& xpIds = OrEmpty(_gamedataDc->Constants().XpIds());
    // The generic passport experience id stands for whichever season is running. If the season's
    // XpItem is 5012, the popup shows item 5012; with no active season the generic item itself is
    // looked up. The context keeps the id it was opened with.
    if (itemId == xpIds.PassportGeneric()) {
        if (const auto* season = _passportSeasonUtility->GetCurrentActivePassportSeason()) {
            itemId = season->XpItem();
        }
    }
    _item = _gamedataDc->GetInventoryItem(itemId);
    if (_item == nullptr) {
        LogError("Failed to find item with id {0} for item details.", _context->ItemId);
        // The reward or tile tapped names an item that the game data lacks: it says so, rather than take the
        // tap and show nothing.
        _dispatchSystem->Dispatch(
            DAlertTextAction{_lm->Localize(UNAVAILABLE_KEY), DAlertTextViewConfig::Negative});
        completed();
        Close();
        return;
    }
    // SetItem comes first in the callback, because RefreshRequestButtonAndTimer reads the item and
    // the navigation flag that it stores.
    LoadView<InventoryItemDetailsView>(
        {this, [this, completed](Ref<InventoryItemDetailsView> view) {
             view->SetItem(*_item, _context->AllowNavigateAway, _context->IgnoreUnitUsedById,
                           _context->IsVipExclusive);
             // A unit that uses the gear leads to its details, or back to the screen that asked for the
             // choice: a popup that may lead nowhere has its units take no tap.
             if (const auto& usedBy = view->Fields().UnitGearUsedByWidget) {
                 usedBy->TakeRowTaps(_context->AllowNavigateAway || _context->UnitGearUsedByActionType ==
                                                                        Context::UnitGearUsedByAction::Close);
             }
             // The picture of a unit's or a spell's material leads to what it raises, where the game data
             // names that.
             view->SetItemButtonInteractable(_context->AllowNavigateAway &&
                                             MaterialOwnerOf(*_gamedataDc, _item).has_value());
             view->RefreshRequestButtonAndTimer();
             completed();
         }});
}

void InventoryItemDetailsController::TickUpdate() {
    APopupController::TickUpdate();
    if (const auto view = View()) {
        view->TickUpdate();
    }
}

// Null as long as the view has not loaded, so every caller tests the result.
Ref<InventoryItemDetailsView> InventoryItemDetailsController::View() const {
    return GetView<InventoryItemDetailsView>();
}

void InventoryItemDetailsController::HandleDispatchAction(DInventoryItemDetailsViewAction action) {
    // Without an item there is nothing to act on: Request and Go dereference it unchecked and rely
    // on this guard.
    if (!_item) {
        return;
    }
    switch (action.ActionType) {
        case Type::Find:
            return EnterState<ItemFindGameState>(New<ItemFindGameState::Context>(action.ItemId));
        case Type::Request:
            return Request();
        case Type::Go:
            return Go();
        case Type::Vip:
            // The link to the store item comes from the VIP perks, not from the item shown;
            // OrEmpty stands in when there are no perks.
            return EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(
                OrEmpty(_gamedataDc->GetVipPerks()).UpgradePreviewDeepLinkStoreDefId()));
        case Type::JoinClub:
            return EnterState<SocialGameState>(New<SocialGameState::ClubListContext>());
    }
}

void InventoryItemDetailsController::Request() {
    // While the wait for the next request runs, the tap leads to the club's requests instead of
    // asking again. The comparison includes equality: if the next request is allowed at 12:00:00,
    // a tap at exactly 12:00:00 still goes to the list.
    if (_playerDc->NextClubItemRequestTime() >= Chronos::SyncedRealTimeUtc()) {
        EnterState<SocialGameState>(New<SocialGameState::ClubRequestsContext>());
        return;
    }
    _clubServiceUtility->RequestItem(_item->Id(), {this, &APopupController::IsShutdown}, nullptr);
}

// The item's own deep link is tried first, and the unit or spell that the material raises only
// when that link leads nowhere. With neither, the tap does nothing.
void InventoryItemDetailsController::Go() {
    if (_deepLinkHandler->LeadsSomewhere(_item->DeepLinkLocation(), Str(_item->DeepLinkSublocation()))) {
        // This one item skips its link and opens the store at the first entry that costs it, but
        // it still gets here only if its link leads somewhere.
        if (_item->Id() == _gamedataDc->Constants().SocialFriendFreeGift()) {
            EnterState<StoreGameState>(New<StoreGameState::NavigateToFirstStoreItemWithCostId>(_item->Id()));
            return;
        }
        _dispatchSystem->Dispatch(
            DDeepLinkAction{.Location = _item->DeepLinkLocation(),
                            .SubLocation = std::string(Str(_item->DeepLinkSublocation())),
                            .ShowLockedMessage = true});
        return;
    }
    if (const std::optional<MaterialOwner> owner = MaterialOwnerOf(*_gamedataDc, _item)) {
        if (owner->What == MaterialOwner::Kind::Spell) {
            EnterState<SpellUpgradeGameState>(New<SpellUpgradeGameState::Context>(owner->Id, true, -1));
        } else {
            EnterUnitDetails(owner->Id);
        }
    }
}

// Unit details are opened for the player's own record, with the unit chosen.
void InventoryItemDetailsController::EnterUnitDetails(uint64_t unitId) {
    EnterState<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(_playerDc->Record().id(), unitId));
}

void InventoryItemDetailsController::HandleDispatchAction(DUnitGearUsedByAction action) {
    const auto view = View();
    // Used-by lists elsewhere send the same action, so only one whose owner is this popup's widget
    // is answered. HasFields has to be tested before Fields is read.
    if (!view || !view->HasFields() ||
        action.OwnerIdentifier != Ref<Object>(view->Fields().UnitGearUsedByWidget)) {
        return;
    }
    using UsedBy = Context::UnitGearUsedByAction;
    // Close is looked at before AllowNavigateAway, so a context with both set closes the popup and
    // does not open the unit's details.
    if (_context->UnitGearUsedByActionType == UsedBy::Close) {
        Close();
        // The choice is sent on under the waiting screen's identifier, which is how that screen
        // can tell it is meant for it. Without an owner the popup just closes.
        if (_context->UsedByOwner) {
            _dispatchSystem->Dispatch(DUnitGearUsedByAction{action.UnitDefinitionId, _context->UsedByOwner});
        }
    } else if (_context->AllowNavigateAway) {
        EnterUnitDetails(action.UnitDefinitionId);
    }
}

void InventoryItemDetailsController::HandleDispatchAction(DClubItemRequestedAction action) {
    const auto view = View();
    // A request for some other item leaves this popup's button as it is.
    if (view && action.ItemRequest && action.ItemRequest->item_id() == _context->ItemId) {
        view->RefreshRequestButtonAndTimer();
    }
}

// The club's requests read again, as after a request whose answer never came: the server may hold it, and
// then the next may only be asked once it has run out.
void InventoryItemDetailsController::HandleDispatchAction(DHomeClubDonationsResponse) {
    if (const auto view = View()) {
        view->RefreshRequestButtonAndTimer();
    }
}

}  // namespace Taviolo
