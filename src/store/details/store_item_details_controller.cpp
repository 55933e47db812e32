/*
 * Runs the details popup of a store item, opened from the store, as a gift to a friend or for a
 * shipment. Initialize sorts the context, StartJobs loads the view and requests the details side
 * by side, and the finished callback puts the two together and shows the view. The context is
 * kept, because the kind of purchase that the buy button starts depends on it. The remaining
 * handlers pass taps in the odds list and on upgrade units to the view. Each way through
 * Initialize ends in the completed callback, also when the popup closes at once.
 */
#include "store/details/store_item_details_controller.h"

#include <cmath>
#include <string>

#include "app/kit/resync/refusal_alert.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/logging/log_metadata_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "net/services/store_service.h"
#include "store/details/store_item_details_view.h"
#include "store/model/shipment_actions.h"
#include "store/model/store_actions.h"
#include "store/model/store_domain_controller.h"
#include "store/screen/store_game_state.h"
#include "units/widgets/unit_role_detail_controller.h"
#include "units/widgets/unit_stats_description_controller.h"

namespace Taviolo {

REGISTER_TYPE(StoreItemDetailsController);

namespace {

constexpr std::string_view LOG_METADATA_KEY = "store_item";
constexpr std::string_view GIFT_TELEMETRY_LOCATION = "STOREITEMDETAILS_VIEW";
/// The rules compare with the single-precision value nearest to a hundredth.
constexpr float HUNDREDTH = 0.01f;
constexpr float HUNDRED = 100.0f;

// The text "0" counts as no title, just like an empty one; ParseResponse then looks for the item's
// own name.
bool IsTitleValid(const std::string& title) {
    return !title.empty() && title != "0";
}

// Gives 0 for a context without an item or of another kind. RequestStoreItemDetails takes that as
// nothing to ask for.
uint64_t StoreItemIdOf(const Ref<ITransitionContext>& context) {
    if (const auto offer = Cast<StoreItemDetailsController::AOfferContext>(context)) {
        return offer->Item ? offer->Item->Item->id() : 0;
    }
    if (const auto shipment = Cast<StoreItemDetailsController::ShipmentContext>(context)) {
        return shipment->Item ? shipment->Item->id() : 0;
    }
    return 0;
}

}  // namespace

// Works in percent, not in fractions of one: 0.004 is low, 0.5 is not. A chance of exactly 0
// counts as low too.
bool StoreItemDetailsController::ShouldDisplayLowPercent(float percentChance) {
    return percentChance < HUNDREDTH;
}

// True just short of certainty: 99.995 leaves 0.005 and passes, 99.98 leaves 0.02 and does not. A
// full 100 is kept out by the first test.
bool StoreItemDetailsController::ShouldDisplayHighPercent(float percentChance) {
    return percentChance < HUNDRED && HUNDRED - percentChance < HUNDREDTH;
}

bool StoreItemDetailsController::ShouldDisplayHundredths(float percentChance) {
    // Looks only at the part after the decimal point: 12.5 leaves 0.5 and passes, while 12 and
    // 12.005 stay below a hundredth and do not.
    return std::fmod(percentChance, 1.0f) >= HUNDREDTH;
}

void StoreItemDetailsController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // Kept before any job starts, since the request and the parsing of its response read the
    // context from here.
    _context = context;
    // An offer picked before the latest store change may no longer hold, so the popup closes
    // instead of showing it. A timestamp equal to the change still passes.
    if (const auto timed = Cast<TimeSensitiveContext>(context);
        timed && timed->Timestamp < _storeDC->LastStoreChangedTime()) {
        Close();
        completed();
        return;
    }
    if (const auto gift = Cast<FriendGiftContext>(context)) {
        _playerProfileData = gift->PlayerProfileData;
        ExecuteInitJob(gift, true, completed);
    } else if (const auto store = Cast<StoreContext>(context)) {
        ExecuteInitJob(store, false, completed);
    } else if (const auto shipment = Cast<ShipmentContext>(context)) {
        ExecuteShipmentInitJob(shipment, completed);
    } else {
        LogError("Invalid context for store item details");
        Close();
        completed();
    }
}

// The view and the response may come in either order, so their jobs only store what they got, and
// nothing combines them before `finished`. Each job has to call its `done` on failure too, or the
// popup would be left waiting.
void StoreItemDetailsController::StartJobs(Action finished) {
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add(AnonymousJob::Work{Weak{this}, [this](Action done) { LoadDetailsView(done); }});
    jobs->Add(AnonymousJob::Work{Weak{this}, [this](Action done) { RequestStoreItemDetails(done); }});
    jobs->Add(AnonymousJob::Work{Weak{this},
                                 [this](Action done) { _statsDescriptionController->Initialize(done); }});
    jobs->Add(
        AnonymousJob::Work{Weak{this}, [this](Action done) { _roleDetailController->Initialize(done); }});
    jobs->Execute(std::move(finished));
}

void StoreItemDetailsController::LoadDetailsView(Action finished) {
    LoadView<StoreItemDetailsView>({this,
                                    [this, finished](const Ref<StoreItemDetailsView>& view) {
                                        _detailsView = view;
                                        finished();
                                    }},
                                   false);
}

void StoreItemDetailsController::RequestStoreItemDetails(Action finished) {
    const uint64_t itemId = StoreItemIdOf(_context);
    // Without an id no request is sent and _details stays empty, so initialization fails further
    // on, but without an alert, as there is no error code to explain.
    if (itemId == 0) {
        finished();
        return;
    }
    auto request = NewMessage<Serverproto::StoreItemRequest>();
    request->set_store_item_id(itemId);
    _storeService->StoreItem(
        request, {.success = {this,
                              [this, finished](const Message<Serverproto::StoreItemResponse>& response) {
                                  ParseResponse(*response);
                                  finished();
                              }},
                  .failure = {this,
                              [this, finished, itemId](int64_t code) {
                                  LogError("error {0} getting details for item {1}", code, itemId);
                                  // Kept for FailInitialization, which words the alert from it.
                                  // The job still finishes; the empty _details is what marks the
                                  // failure.
                                  _detailsFailure = code;
                                  finished();
                              }},
                  .silence = {this, &StoreItemDetailsController::IsShutdown}});
}

void StoreItemDetailsController::ParseResponse(const Serverproto::StoreItemResponse& response) {
    // Filled as a local and moved over at the end, so _details holds a value only once the whole
    // response has been read.
    StoreItemDetail details;
    const auto store = Cast<StoreContext>(_context);
    // A valid title from the response wins. Otherwise a StoreContext with an item lends its item's
    // name, and in other cases the title stays unset.
    if (IsTitleValid(response.title_loc_key())) {
        details.TitleText = _lm->Localize(response.title_loc_key());
    } else if (store && store->Item) {
        details.TitleText = _lm->Localize(store->Item->Item->name_key());
    }
    if (!response.short_description_loc_key().empty()) {
        details.ShortDescriptionText = _lm->Localize(response.short_description_loc_key());
    }
    if (!response.description_loc_key().empty()) {
        details.DescriptionText = _lm->Localize(response.description_loc_key());
    }
    details.Grants = ShareAll(response.grants());
    details.Units = ShareAll(response.upgradeunits());
    if (response.has_progression_info()) {
        details.HyperDriveRewards = Share(response.progression_info());
    }
    _details = std::move(details);
}

void StoreItemDetailsController::SetLogMetadata(uint64_t storeItemId) {
    _dispatchSystem->Dispatch(
        DSetLogMetadataAction{std::string(LOG_METADATA_KEY), std::to_string(storeItemId), false});
}

// Both kinds of initialization end here when the view, the details or the item is missing. Only a
// refused request has left a code, so only that case alerts the player; the others are just
// logged.
void StoreItemDetailsController::FailInitialization(const Action& completed) {
    LogError("failed to initialize store item details");
    // A popup that closes as it opens would seem to ignore the tap: where its details could not be had, say
    // so.
    if (_detailsFailure) {
        AlertFailure(*_dispatchSystem, *_lm, *_detailsFailure, "STORE_ITEM_DETAILS_LOAD_ERROR");
    }
    Close();
    completed();
}

void StoreItemDetailsController::ExecuteInitJob(const Ref<AOfferContext>& offer, bool showAvatar,
                                                Action completed) {
    SetLogMetadata(offer->Item ? offer->Item->Item->id() : 0);
    StartJobs({this, [this, offer, showAvatar, completed] {
                   // The popup may be closed while the jobs run. Shutdown has then dropped the
                   // view and details, which would look like a failure below and could raise an
                   // alert for a popup that is gone.
                   if (IsShutdown()) {
                       completed();
                       return;
                   }
                   if (!_detailsView || !_details || !offer->Item) {
                       FailInitialization(completed);
                       return;
                   }
                   // The view is filled before Show, so the player does not see it half empty.
                   _detailsView->SetData(*_details);
                   _detailsView->SetItem(offer->Item);
                   _detailsView->ShowPurchaseAgainPrompt(offer->ShowPurchaseAgain);
                   if (showAvatar && _playerProfileData) {
                       _detailsView->ShowAvatar(*_playerProfileData);
                   }
                   _detailsView->Show(true);
                   _detailsView->PingItemDrop(offer->FindItemDefId);
                   completed();
               }});
}

void StoreItemDetailsController::ExecuteShipmentInitJob(const Ref<ShipmentContext>& shipment,
                                                        Action completed) {
    SetLogMetadata(shipment->Item ? shipment->Item->id() : 0);
    StartJobs({this, [this, shipment, completed] {
                   if (IsShutdown()) {
                       completed();
                       return;
                   }
                   if (!_detailsView || !_details || !shipment->Item) {
                       FailInitialization(completed);
                       return;
                   }
                   const Serverproto::StoreItem& item = *shipment->Item;
                   _detailsView->SetData(*_details);
                   // A shipment carries the bare store item and not the wrapped one that SetItem
                   // takes, so its picture and price are set one by one.
                   _detailsView->LoadTexture(item.box_back_asset());
                   _detailsView->SetCost(item.cost().count(),
                                         _gamedataDC->GetInventoryItem(item.cost().item_id(), false));
                   _detailsView->Show(true);
                   completed();
               }});
}

void StoreItemDetailsController::TickUpdate() {
    APopupController::TickUpdate();
    _statsDescriptionController->TickUpdate();
    _roleDetailController->TickUpdate();
    // Ticks may come while the view is still loading.
    if (_detailsView) {
        _detailsView->TickUpdate();
    }
}

void StoreItemDetailsController::Shutdown() {
    // Sends the key of SetLogMetadata without a value, so that the item's id does not stay in the
    // log metadata after the popup.
    _dispatchSystem->Dispatch(DSetLogMetadataAction{std::string(LOG_METADATA_KEY), std::nullopt, false});
    _detailsView = nullptr;
    _details.reset();
    _statsDescriptionController->Shutdown();
    _roleDetailController->Shutdown();
    APopupController::Shutdown();
}

void StoreItemDetailsController::HandleDispatchAction(DStoreItemDetailsViewAction action) {
    // Only a store item can answer with the reason for its lock; for gifts and shipments the tap
    // does nothing.
    if (action.ActionType == DStoreItemDetailsViewAction::Type::ItemLockedMsg) {
        if (const auto store = Cast<StoreContext>(_context); store && store->Item) {
            ShowItemLockedMsg(store->Item->Item->id());
        }
        return;
    }
    if (const auto gift = Cast<FriendGiftContext>(_context)) {
        if (gift->Item) {
            // The purchase itself is left to the store state, which gets the item and the friend
            // who is to receive it.
            EnterState<StoreGameState>(New<StoreGameState::PurchaseGiftItemContext>(
                gift->Item->Item->id(), std::string(GIFT_TELEMETRY_LOCATION), 0, true,
                gift->PlayerProfileData.FriendId));
        }
    } else if (const auto store = Cast<StoreContext>(_context)) {
        if (store->Item) {
            // An item marked as a friend gift takes the gift route even when opened from the
            // store. It drops the currency shown: with a CostItemId of 7, Buy passes on 7 and Gift
            // passes 0, the default.
            const bool isGift = store->Item->Item->is_a_friend_gift();
            _dispatchSystem->Dispatch(DStoreItemAction{
                .ActionType = isGift ? DStoreItemAction::Type::Gift : DStoreItemAction::Type::Buy,
                .ItemData = store->Item,
                .GiftId = {},
                .OwnerIdentifier = store->StoreActionOwnerIdentifier,
                .TelemetryItemLocation = {},
                .CostItemId = isGift ? 0 : action.CostItemId});
        }
        Close();
    } else if (const auto shipment = Cast<ShipmentContext>(_context)) {
        _dispatchSystem->Dispatch(DPurchaseShipmentStorePack{shipment->ShipmentItemId});
        Close();
    }
}

void StoreItemDetailsController::ShowItemLockedMsg(uint64_t storeItemId) {
    const auto tab = _storeDC->GetTabWithItem(storeItemId);
    const std::string key = tab ? tab->unlock_requirement_key() : std::string();
    // An item in no tab, or in one that names no requirement, gives no message.
    if (key.empty()) {
        return;
    }
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(key), DAlertTextViewConfig::Default});
}

void StoreItemDetailsController::HandleDispatchAction(DStoreItemOddsPopupGrantAction action) {
    if (action.ActionType != DStoreItemOddsPopupGrantAction::Type::Clicked || !action.Grant) {
        return;
    }
    // Tapping grant A opens its options, tapping A again closes them, and tapping B while A is
    // open opens B. The comparison needs the earlier grant, so _selectedGrant is replaced only at
    // the end.
    _isGrantOptionsActive = action.Grant == _selectedGrant ? !_isGrantOptionsActive : true;
    if (_detailsView) {
        _detailsView->SetItemGrantOddsData(action.Grant, _isGrantOptionsActive);
    }
    _selectedGrant = action.Grant;
}

void StoreItemDetailsController::HandleDispatchAction(DUnitListItemAction action) {
    if (action.Type == DUnitListItemAction::ActionType::Pressed && _detailsView) {
        _detailsView->ShowStatsForUnit(action.ListItemDataIndex);
    }
}

void StoreItemDetailsController::HandleDispatchAction(UnitUpgradePreViewAction action) {
    if (!_detailsView) {
        return;
    }
    // Left leads to the stats and right to the abilities, so pressing the same arrow again stays
    // on the same side. The view itself knows which unit is current.
    if (action.NavType == UnitUpgradePreViewAction::Type::NavLeft) {
        _detailsView->ShowStatsForCurrentUnit();
    } else {
        _detailsView->ShowAbilitiesForCurrentUnit();
    }
}

}  // namespace Taviolo
