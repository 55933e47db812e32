/*
 * Runs the shipments screen, from loading its data to refreshing and buying. Opening collects the
 * view, the shipment list, the dialogs and the club's help status before anything is shown; after
 * that, ticks watch for a shipment whose reset time has passed. The calls that spend something
 * share one path: ask the guard whether the last result is known, take the scrim, send, then
 * release the scrim on success or refusal. Purchases are marked in the local list and the changed
 * shipment is handed to the view. Leaving for another state goes through the context, which also
 * carries what to select on return.
 */
#include "store/shipments/shipment_controller.h"

#include <algorithm>
#include <utility>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/localization_keys.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "engine/core/format.h"
#include "engine/core/saturating.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_config.h"
#include "home/services/hud_controller.h"
#include "net/services/store_service.h"
#include "player/item_details/item_conversion_popup_controller.h"
#include "player/model/badge_actions.h"
#include "player/model/player_domain_controller.h"
#include "proto/shipment_costs.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/model/club_util.h"
#include "social/club/services/club_service_utility.h"
#include "store/details/store_item_details_controller.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/shipments/shipment_view.h"

namespace Taviolo {

REGISTER_TYPE(ShipmentController);

namespace {

constexpr std::string_view SHIPMENTS_PLACEMENT = "shipments";

}  // namespace

void ShipmentController::Initialize(const Ref<GameStateTransitionContext>& context, Action completed) {
    AFeatureController::Initialize(context);
    // Becomes null when the state was entered with some other kind of context, so later uses test
    // it first.
    _context = Cast<StoreGameState::ShipmentContext>(context);
    const auto jobs = New<AsyncJobExecutor>();
    // The jobs are only collected here and start with Execute at the end. Each must call its
    // finished callback, also on failure, or the screen would never get to Initialized.
    jobs->Add(AnonymousJob::Work{Weak{this}, [this](Action finished) {
                                     LoadAndRegisterView<ShipmentView>(
                                         {this,
                                          [this, finished](const Ref<ShipmentView>& view) {
                                              _shipmentView = view;
                                              finished();
                                          }},
                                         false);
                                 }});
    jobs->Add(AnonymousJob::Work{Weak{this}, [this](Action finished) { RequestShipments(finished); }});
    jobs->Add(
        AnonymousJob::Work{Weak{this}, [this](Action finished) { _dialogManager->Initialize(finished); }});
    // A refresh that a club mate's help paid for, whose answer never came, may have spent the help: the
    // club's help is read again with the shipments, so that it is not offered, and claimed, a second time.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The two reads run one after the other: the shipments are asked for only once the help status
    // is back. The guard therefore hears its result after both, and the bool it gets is that of
    // the shipments call.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         _clubServiceUtility->GetPlayerClubSupportStatus(
                             Serverproto::CLUB_SUPPORT_REQUEST_SHIPMENT_REFRESH,
                             {this, [this, finished] { ReadShipmentsAgain(finished); }});
                     }});
    jobs->Add(AnonymousJob::Work{Weak{this}, [this](Action finished) {
                                     _clubServiceUtility->GetPlayerClubSupportStatus(
                                         Serverproto::CLUB_SUPPORT_REQUEST_SHIPMENT_REFRESH, finished);
                                 }});
    // Comes last so that the jobs and the guard are all in place before any answer can arrive.
    jobs->Execute({Weak{this}, [this, context, completed] { Initialized(context, completed); }});
}

// Used for opening only. A failure is just logged and leaves the list null; the done callback
// still lets the executor go on, and Initialized turns the null into a failed opening.
void ShipmentController::RequestShipments(Action finished) {
    _storeService->Shipments(
        NewMessage<Serverproto::ShipmentsRequest>(),
        {.success = {this,
                     [this](const Message<Serverproto::ShipmentsResponse>& response) {
                         _shipments = New<ShipmentList>();
                         _shipments->Shipments = ShareAll(response->shipments());
                     }},
         .failure = {this, [this](int64_t code) { LogError("request shipments failed, code: {0}", code); }},
         .done = finished,
         .silence = {this, &ShipmentController::IsShutdown}});
}

// The guard's read. Unlike the opening request, it must say whether it worked, because a failed
// read settles nothing about the call that went unanswered.
void ShipmentController::ReadShipmentsAgain(const Callback<void(bool isRead)>& finished) {
    _storeService->Shipments(
        NewMessage<Serverproto::ShipmentsRequest>(),
        {.success = {this,
                     [this, finished](const Message<Serverproto::ShipmentsResponse>& response) {
                         // The list is brought up to date before the guard is told, so that a
                         // purchase allowed by the guard starts from what the server now holds.
                         ShowShipmentsAsRead(*response);
                         finished(true);
                     }},
         .failure = {this,
                     [this, finished](int64_t code) {
                         LogError("request shipments failed, code: {0}", code);
                         finished(false);
                     }},
         .silence = {this, &ShipmentController::IsShutdown}});
}

// Chooses between swapping single shipments and setting the whole list anew. The list must already
// exist, since it is read before anything else is tested.
void ShipmentController::ShowShipmentsAsRead(const Serverproto::ShipmentsResponse& response) {
    const auto shown = [this](uint64_t defId) {
        return std::ranges::any_of(_shipments->Shipments,
                                   [defId](const auto& shipment) { return shipment->def_id() == defId; });
    };
    // Both tests are needed. With 1, 2 and 3 shown, an answer of 1 and 2 passes the id test and
    // only the size gives it away, while 1, 2 and 4 has the right size but fails on 4. Order does
    // not count: 3, 1, 2 is still the same list.
    const bool isSameList = std::ssize(_shipments->Shipments) == response.shipments_size() &&
                            std::ranges::all_of(response.shipments(), [&](const auto& shipment) {
                                return shown(shipment.def_id());
                            });
    if (!isSameList || !_shipmentView) {
        _shipments->Shipments = ShareAll(response.shipments());
        if (_shipmentView) {
            // Passes the current selection back in, so that a changed list does not send the
            // player to another shipment by itself.
            _shipmentView->SetData(_shipments, _shipmentView->GetSelectedShipmentDefId());
        }
        return;
    }
    for (const auto& shipment : response.shipments()) {
        _shipmentView->ReplaceShipment(Share(shipment));
    }
}

void ShipmentController::Initialized(const Ref<GameStateTransitionContext>& context,
                                     const Action& completed) {
    // A view that did not load or a list that was not answered ends the opening here. The code
    // below dereferences both without further tests.
    if (!_shipmentView || !_shipments) {
        FeatureInitializeFailed("Shipment Initialize failed");
        return;
    }
    ShowHud(DHudConfig::NoCurrencyAndEnergy());
    // Changes the shared HUD, not just this screen, so Shutdown has to set it back.
    _hudController->SetItemClickOverride(HudController::ItemClickOverride::ShowItemDetails);
    _isExpired = false;
    _dispatchSystem->Dispatch(DClearUnlockedFeatureBadgeAction{Gamedata::LockableFeature::Shipments});
    FeatureInitializeFinish(context);
    if (completed) {
        completed();
    }
    // Ticks do nothing of their own until this is set, because the list and the dialogs are not
    // ready before then.
    _isInitialized = true;
    // An id of 0 means that no particular shipment was asked for. It is passed on to the view as
    // it is.
    uint64_t initial = _context ? _context->SelectedShipmentDefId : 0;
    const auto& list = _shipments->Shipments;
    const auto chosen =
        std::ranges::find_if(list, [&](const auto& shipment) { return shipment->def_id() == initial; });
    // A link may lead to a shipment that is still locked. The player is told why, and the
    // selection falls back to 0 instead of opening it. An id that is not in the list gets no
    // message and is passed on unchanged.
    if (chosen != list.end() && (*chosen)->is_locked()) {
        _dispatchSystem->Dispatch(
            DAlertTextAction{_locManager->Localize(LocalizationKeys::LockedReason((*chosen)->locked_key()))});
        initial = 0;
    }
    _shipmentView->SetData(_shipments, initial);
    _shipmentView->Show(true);
    _dispatchSystem->Dispatch(DKelvoSdkShowVgp{std::string(SHIPMENTS_PLACEMENT), true});
}

void ShipmentController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (!_isInitialized) {
        return;
    }
    const DateTime now = Chronos::SyncedRealTimeUtc();
    for (const auto& shipment : _shipments->Shipments) {
        // Shipments without a reset time carry 0. Without this test, 0 plus the delay would lie
        // far in the past and the list would expire on the first tick.
        if (shipment->is_locked() || shipment->reset_timestamp() == 0) {
            continue;
        }
        // Expiry waits for a delay beyond the reset time, and is measured on the synced clock, not
        // the device's. If the delay were 5, a reset at 1000 would expire the list from 1005 on.
        // The saturating sum keeps a huge timestamp from wrapping round into the past.
        if (Chronos::FromServerTimestampS(
                Saturating::Add<int64_t>(shipment->reset_timestamp(), SHIPMENT_RESET_DELAY_S)) <= now) {
            ExpireShipments();
            // One expired shipment is enough, since the whole list is reloaded.
            break;
        }
    }
    if (_shipmentView) {
        _shipmentView->TickUpdate();
    }
    _dialogManager->TickUpdate();
}

void ShipmentController::ExpireShipments() {
    // The expired shipment stays in the list while the alert is open, so every tick comes back
    // here. The flag keeps it to a single alert; it is cleared when the screen is next
    // initialized.
    if (_isExpired) {
        return;
    }
    _isExpired = true;
    _dialogManager->Alert(_locManager->Localize("SHIPMENT_EXPIRED_TEXT"),
                          {this, &ShipmentController::ReloadAllShipments});
}

// Enters the state again instead of only asking for the list, so the view, the guard and the help
// status start afresh as well. The context brings the selection back.
void ShipmentController::ReloadAllShipments() {
    EnterState<StoreGameState>(CreateContext());
}

// Reuses the present context and overwrites only the selected shipment. An item still waiting to
// be pointed out is carried over with it.
Ref<GameStateTransitionContext> ShipmentController::CreateContext() {
    const uint64_t selected = _shipmentView ? _shipmentView->GetSelectedShipmentDefId() : 0;
    if (!_context) {
        _context = New<StoreGameState::ShipmentContext>(selected, 0, std::string());
    }
    _context->SelectedShipmentDefId = selected;
    return _context;
}

// Takes a new link while the screen is already open, without a reload. It returns false when the
// context is of another kind or there is no view to move.
bool ShipmentController::InternalHandleNewContext(const Ref<GameStateTransitionContext>& context) {
    const auto shipment = Cast<StoreGameState::ShipmentContext>(context);
    if (!shipment || !_shipmentView) {
        return false;
    }
    // Stored before the view is told, so that a ShipmentSelected action raised by the selection
    // finds the new targets and not the old ones.
    _context = shipment;
    _shipmentView->SelectShipment(shipment->SelectedShipmentDefId);
    return true;
}

void ShipmentController::HandleDispatchAction(DShipmentViewAction action) {
    if (!action.Shipment) {
        return;
    }
    switch (action.ActionType) {
        case DShipmentViewAction::Type::ShipmentSelected:
            UpdateHud(*action.Shipment);
            // An item id takes precedence over the shipment item id. SelectedShipmentId holds the
            // id of an item inside a shipment, not a def id: a pack purchase stores its shipment
            // item id there.
            if (_context && _context->SelectedItemId != 0) {
                _shipmentView->PingItem(_context->SelectedItemId);
            } else if (_context && !_context->SelectedShipmentId.empty()) {
                _shipmentView->GoToShipmentItem(_context->SelectedShipmentId);
            }
            if (_context) {
                // Both targets are used once. If they stayed, each later change of shipment would
                // point the same item out again.
                _context->SelectedItemId = 0;
                _context->SelectedShipmentId.clear();
            }
            break;
        case DShipmentViewAction::Type::PurchaseRefresh:
            PurchaseRefresh(action.Shipment);
            break;
        case DShipmentViewAction::Type::BuyAll:
            PurchaseBuyAll(action.Shipment);
            break;
    }
}

// Starts from a bar without currencies each time, so nothing from the previously selected shipment
// is left over. Without the constants, the bar stays that way.
void ShipmentController::UpdateHud(const Serverproto::Shipment& shipment) {
    DHudConfig config = DHudConfig::NoCurrencyAndEnergy();
    const Gamedata::Constants* constants = _gamedataDc->GetConstants();
    if (constants && constants->CurrencyIds()) {
        config.EnableCurrency(shipment.refresh_cost().item_id(), constants->CurrencyIds());
        for (const auto& item : shipment.items()) {
            const uint64_t costId = item.cost().item_id();
            // EnableCurrency reports whether the cost is one of the listed currencies. If an item
            // costs a token that is not among them, the token is appended as an entry of its own;
            // a cost with no gamedata is left out.
            if (config.EnableCurrency(costId, constants->CurrencyIds())) {
                continue;
            }
            if (const Gamedata::InventoryItem* cost = _gamedataDc->GetInventoryItem(costId, false)) {
                config.AppendCustomData(cost);
            }
        }
    }
    _hudController->Configure(config);
}

void ShipmentController::PurchaseRefresh(const Message<Serverproto::Shipment>& shipment) {
    // The cost and the id are copied now because the confirmation comes later, when the shipment
    // may have been replaced. The amount checked is then the amount the dialog showed.
    const Serverproto::ItemCount cost = shipment->refresh_cost();
    const uint64_t defId = shipment->def_id();
    _dialogManager->ConfirmBuy(
        _locManager->Localize("SHIPMENT_REFRESH_CONFIRM_TEXT"),
        _locManager->Localize("SHIPMENT_REFRESH_BUTTON"), cost.item_id(), cost.count(),
        {this, [this, cost, defId] {
             // The balance is tested on confirmation, since it can change while the dialog is
             // open. Holding exactly the price is enough: 50 against a cost of 50 goes through.
             // cmp_greater_equal compares by value even where the two counts differ in signedness.
             if (std::cmp_greater_equal(_playerDomainController->GetItemCount(cost.item_id()),
                                        cost.count())) {
                 RefreshShipment(defId, false, nullptr);
             } else {
                 _dispatchSystem->Dispatch(
                     DAlertTextAction{_locManager->Localize("SHIPMENT_REFRESH_INSUFFICIENT_FUNDS_TEXT")});
             }
         }});
}

// Serves both the paid refresh and the one covered by club help. The continuation runs on success
// only, so a refused refresh does not mark the help as claimed.
void ShipmentController::RefreshShipment(uint64_t defId, bool useFreeClubSupport, Action continuation) {
    if (!_guard->IsSure()) {
        return;
    }
    // Taken after the guard's test: the early return above has no answer to wait for, so a scrim
    // taken before it would stay up.
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::RefreshShipmentRequest>();
    request->set_shipment_def_id(defId);
    request->set_use_free_club_support(useFreeClubSupport);
    _storeService->RefreshShipment(
        request, {.success = {this,
                              [this, defId,
                               continuation](const Message<Serverproto::RefreshShipmentResponse>& response) {
                                  // Runs first, so the help is already marked as claimed when the
                                  // refreshed shipment is drawn.
                                  if (continuation) {
                                      continuation();
                                  }
                                  _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
                                      .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                      .Name = std::to_string(defId),
                                      .St3 = "REFRESH",
                                      .Delta = Share(response->inventory_delta())});
                                  _requestScrim.Release();
                                  if (const auto refreshed = Share(response->refreshed_shipment());
                                      refreshed && _shipmentView) {
                                      _shipmentView->ReplaceShipment(refreshed);
                                  }
                              }},
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError("request shipment refresh failed, code: {0}", code);
                                  _requestScrim.Release();
                                  _guard->Refused(code);
                              }},
                  .silence = {this, &ShipmentController::IsShutdown}});
}

void ShipmentController::HandleDispatchAction(DClubSupportRequestButtonAction action) {
    // The item-find module handles this same action type. The owner test makes sure that only a
    // button inside this screen's own view refreshes a shipment here.
    if (action.RequestType != Serverproto::CLUB_SUPPORT_REQUEST_SHIPMENT_REFRESH || !_shipmentView ||
        !(action.OwnerIdentifier == _shipmentView)) {
        return;
    }
    const auto request = _clubUtil->GetClubSupportRequestForLocalPlayer(action.RequestType);
    // The same button has two meanings. Without a fulfilled request it asks the club for help;
    // with one it spends that help on the selected shipment.
    if (!request || request->state() != Serverproto::CLUB_SUPPORT_REQUEST_STATE_FULFILLED) {
        _clubServiceUtility->RequestClubSupport(action.RequestType, {this, &ShipmentController::IsShutdown});
        return;
    }
    const uint64_t defId = _shipmentView->GetSelectedShipmentDefId();
    if (defId == 0) {
        return;
    }
    // The request that was just tested is captured, so exactly that one is marked as claimed and
    // not whatever is current when the answer arrives.
    RefreshShipment(defId, true,
                    {this, [this, request] { _clubServiceUtility->MarkClubSupportRequestClaimed(request); }});
}

// Checks every total before sending, and the first one that falls short stops the purchase. With
// totals of 100 coins and 5 tokens, holding 100 and 4 passes the coins, fails on the tokens and
// sends nothing.
void ShipmentController::PurchaseBuyAll(const Message<Serverproto::Shipment>& shipment) {
    for (const auto& cost : Serverproto::GetTotalBuyAllCosts(*shipment)) {
        if (std::cmp_less(_playerDomainController->GetItemCount(cost.item_id()), cost.count())) {
            _dispatchSystem->Dispatch(
                DAlertTextAction{_locManager->Localize("SHIPMENT_BUY_ALL_INSUFFICIENT_FUNDS_TEXT")});
            return;
        }
    }
    BuyAllShipmentItems(shipment->def_id());
}

void ShipmentController::BuyAllShipmentItems(uint64_t defId) {
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::BuyAllShipmentItemsRequest>();
    request->set_shipment_def_id(defId);
    _storeService->BuyAllShipmentItems(
        request,
        {.success = {this,
                     [this, defId](const Message<Serverproto::BuyAllShipmentItemsResponse>& response) {
                         // Released before the conversion popup is requested, since the scrim
                         // would hold the taps meant for the popup too.
                         _requestScrim.Release();
                         UpdatePurchasedAllItems(defId);
                         ShowItemConversions(response->inventory_delta());
                         _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
                             .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                             .Name = std::to_string(defId),
                             .St3 = "BUY_ALL",
                             .Delta = Share(response->inventory_delta())});
                     }},
         .failure = {this,
                     [this](int64_t code) {
                         LogError("buy all shipment items failed, error code: {0}", code);
                         _requestScrim.Release();
                         _guard->Refused(code);
                     }},
         .silence = {this, &ShipmentController::IsShutdown}});
}

// The handler takes only the inventory change from the answer, so the items are marked as bought
// in the local list. The view is then given the changed shipment.
void ShipmentController::UpdatePurchasedAllItems(uint64_t defId) {
    for (const auto& shipment : _shipments->Shipments) {
        if (shipment->def_id() != defId) {
            continue;
        }
        for (auto& item : *shipment->mutable_items()) {
            item.set_purchased(true);
        }
        if (_shipmentView) {
            _shipmentView->ReplaceShipment(shipment);
        }
    }
}

void ShipmentController::ShowItemConversions(const Serverproto::InventoryDelta& delta) {
    // Most purchases need no popup; an empty list must not open a blank one.
    if (delta.item_conversions().empty()) {
        return;
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<ItemConversionPopupController>(),
                            New<ItemConversionPopupController::Context>(ShareAll(delta.item_conversions()))});
}

void ShipmentController::HandleDispatchAction(DShipmentItemAction action) {
    if (action.ActionType == DShipmentItemAction::Type::Purchase && action.ShipmentItem) {
        ShowItemBuyPopup(action.ShipmentItem);
    }
}

// The order of the tests matters: an item that is both locked and reserved for VIPs gives its
// locked reason, not the VIP offer. An item or pack with id 0 counts as absent, and if neither is
// present the tap does nothing.
void ShipmentController::ShowItemBuyPopup(const Message<Serverproto::ShipmentItem>& item) {
    if (item->is_locked()) {
        _dispatchSystem->Dispatch(
            DAlertTextAction{_locManager->Localize(LocalizationKeys::LockedReason(item->locked_key()))});
    } else if (item->is_vip_locked()) {
        ShowVipUpsell();
    } else if (item->has_item() && item->item().item_id() != 0) {
        // Nothing is bought yet. The context carries the shipment item's id through the popup and
        // comes back with DInventoryItemBuyAction; the pack popup below answers with
        // DPurchaseShipmentStorePack instead.
        _dispatchSystem->Dispatch(DPopupRequestAction{
            TypeOf<InventoryItemBuyController>(),
            New<InventoryItemBuyController::Context>(item->item().item_id(), item->item().count(),
                                                     item->cost().item_id(), item->cost().count(),
                                                     New<ShipmentBuyContext>(item->id()))});
    } else if (item->has_store_item() && item->store_item().id() != 0) {
        _dispatchSystem->Dispatch(DPopupRequestAction{
            TypeOf<StoreItemDetailsController>(),
            New<StoreItemDetailsController::ShipmentContext>(Share(item->store_item()), item->id())});
    }
}

void ShipmentController::HandleDispatchAction(DInventoryItemBuyAction action) {
    // The buy action is not specific to shipments. The cast gives null for a purchase begun with
    // another context, which is then ignored here.
    if (const auto bought = Cast<ShipmentBuyContext>(action.BuyContext);
        bought && !bought->ShipmentItemId.empty()) {
        PurchaseShipmentItem(bought->ShipmentItemId, false);
    }
}

void ShipmentController::HandleDispatchAction(DPurchaseShipmentStorePack action) {
    PurchaseShipmentItem(action.ShipmentItemId, true);
}

void ShipmentController::HandleDispatchAction(DShipmentViewVipAction) {
    ShowVipUpsell();
}

void ShipmentController::ShowVipUpsell() {
    const Gamedata::VipPerks* perks = _gamedataDc->GetVipPerks();
    // Without the perks there is no target to link to, so the tap has no effect.
    if (!perks) {
        return;
    }
    EnterState<StoreGameState>(
        New<StoreGameState::DeepLinkToItemContext>(perks->UpgradePreviewDeepLinkStoreDefId()));
}

// The flag decides what follows a success. A plain item stays on this screen and may show its
// conversions, while a pack moves on to the opening state with the inventory change it brought.
void ShipmentController::PurchaseShipmentItem(const std::string& shipmentItemId, bool usePackOpening) {
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    auto request = NewMessage<Serverproto::BuyShipmentItemRequest>();
    request->set_shipment_item_id(shipmentItemId);
    _storeService->BuyShipmentItem(
        request, {.success = {this,
                              [this, shipmentItemId, usePackOpening](
                                  const Message<Serverproto::BuyShipmentItemResponse>& response) {
                                  SendBuyShipmentItemTelemetry(shipmentItemId, *response);
                                  UpdatePurchasedItem(shipmentItemId);
                                  if (_shipmentView) {
                                      _shipmentView->CelebratePurchasedItem(shipmentItemId);
                                  }
                                  _requestScrim.Release();
                                  if (!usePackOpening) {
                                      ShowItemConversions(response->inventory_delta());
                                      return;
                                  }
                                  // Leaves a note of the pack just bought, so that the next
                                  // ShipmentSelected handled with this context goes to it. The
                                  // context may be null here if the screen was opened without one.
                                  if (!_context) {
                                      _context = New<StoreGameState::ShipmentContext>(
                                          _shipmentView ? _shipmentView->GetSelectedShipmentDefId() : 0, 0,
                                          std::string());
                                  }
                                  _context->SelectedShipmentId = shipmentItemId;
                                  // Cleared because the selection handler looks at the item id
                                  // first; a leftover would win over the pack.
                                  _context->SelectedItemId = 0;
                                  EnterState<PackOpeningGameState>(New<PackOpeningGameState::Context>(
                                      Share(response->inventory_delta()), std::string()));
                              }},
                  .failure = {this,
                              [this](int64_t code) {
                                  LogError("request buy shipment item failed, code: {0}", code);
                                  _requestScrim.Release();
                                  _guard->Refused(code);
                              }},
                  .silence = {this, &ShipmentController::IsShutdown}});
}

void ShipmentController::UpdatePurchasedItem(const std::string& shipmentItemId) {
    // Remembers the shipment so that the view is updated once, after the loops. The break leaves
    // only the inner loop, so the other shipments are still searched.
    Message<Serverproto::Shipment> holder;
    for (const auto& shipment : _shipments->Shipments) {
        for (auto& item : *shipment->mutable_items()) {
            if (item.id() == shipmentItemId) {
                item.set_purchased(true);
                holder = shipment;
                break;
            }
        }
    }
    if (holder && _shipmentView) {
        _shipmentView->ReplaceShipment(holder);
    }
}

void ShipmentController::SendBuyShipmentItemTelemetry(const std::string& shipmentItemId,
                                                      const Serverproto::BuyShipmentItemResponse& response) {
    std::string name = "UNKNOWN";
    bool isGacha = false;
    for (const auto& shipment : _shipments->Shipments) {
        for (int index = 0; index < shipment->items_size(); ++index) {
            const auto& item = shipment->items(index);
            if (item.id() == shipmentItemId) {
                // The name is the def id and the item's zero-based position: the third item of
                // shipment 12 is logged as "12.2". If the id is no longer in the list, the name
                // stays "UNKNOWN".
                name = Format("{0}.{1}", shipment->def_id(), index);
                isGacha = item.has_store_item() && item.store_item().id() != 0;
            }
        }
    }
    AnalyticsData data;
    data["IS_GACHA"] = isGacha;
    _dispatchSystem->Dispatch(
        DKelvoSdkLogInventoryDeltaAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                         .Name = name,
                                         .St3 = "SHIPMENT",
                                         .Delta = Share(response.inventory_delta()),
                                         .Data = data});
}

void ShipmentController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    // The guard is created during Initialize, so a shutdown that comes earlier finds none.
    if (_guard) {
        _guard->Shutdown();
    }
    _hudController->SetItemClickOverride(HudController::ItemClickOverride::None);
    _dialogManager->Shutdown();
    // The base goes last because the lines above still use the HUD and the dialogs.
    AFeatureController::Shutdown();
}

}  // namespace Taviolo
