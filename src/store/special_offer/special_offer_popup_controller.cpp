/*
 * Runs a popup for a single store offer, from its opening context to the hand-off into the store.
 * Initialize turns away an unusable offer, keeps a usable one, registers for dispatched actions
 * and loads the view, which gets the offer once it has loaded. Taps on the tile come back as
 * DStoreItemAction and become a purchase, a deep link or a details popup. Shutdown marks the offer
 * seen, and a set _storeItem is what tells it that there was one.
 */
#include "store/special_offer/special_offer_popup_controller.h"

#include <string>

#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/details/store_item_details_controller.h"
#include "store/model/store_data.h"
#include "store/model/store_domain_controller.h"
#include "store/model/store_extensions.h"
#include "store/screen/store_game_state.h"
#include "store/special_offer/special_offer_popup_view.h"

namespace Taviolo {

REGISTER_TYPE(SpecialOfferPopupController);

namespace {

// Used for the purchase context only. The log event in Initialize spells the same text as its own
// literal, so a change here doesn't reach it.
constexpr std::string_view POPUP_TELEMETRY_LOCATION = "POPUP_VIEW";

}  // namespace

void SpecialOfferPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // The cast gives null for a context of another type, so the check below covers that as well as
    // a context without an item.
    const auto offer = Cast<Context>(context);
    if (!offer || !offer->StoreItem) {
        // Both early exits still call completed, since whoever started the transition waits for
        // it.
        Close();
        completed();
        return;
    }
    // A size that the popup has no tile for would leave it empty, with only its close to tap.
    if (!StoreExtensions::HasPopupLayout(*offer->StoreItem)) {
        LogError("Can't show special offer, invalid item size");
        Close();
        completed();
        return;
    }
    // Set only after both checks, so that Shutdown doesn't mark a rejected offer as seen.
    _storeItem = offer->StoreItem;
    _dispatchSystem->Register(this);
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                .Name = std::to_string(_storeItem->id()),
                                .St1 = "PROG",
                                .St2 = "POPUP_VIEW",
                                .St3 = "STORE"});
    // completed runs after SetData, so the transition ends with a filled tile. Until then
    // _offerView is null, and ticks and item actions are passed over.
    LoadView<SpecialOfferPopupView>({this, [this, completed](const Ref<SpecialOfferPopupView>& view) {
                                         _offerView = view;
                                         _offerView->SetData(_storeItem);
                                         completed();
                                     }});
}

void SpecialOfferPopupController::TickUpdate() {
    APopupController::TickUpdate();
    if (_offerView) {
        _offerView->TickUpdate();
    }
}

void SpecialOfferPopupController::Shutdown() {
    APopupController::Shutdown();
    _dispatchSystem->Unregister(this);
    if (_storeItem) {
        _storeDC->SetSpecialOfferPopupSeen(_storeItem);
    }
    _offerView = nullptr;
}

void SpecialOfferPopupController::HandleDispatchAction(DStoreItemAction action) {
    // Other store tiles can send the same action type; comparing the owner with this popup's view
    // keeps their taps out.
    if (!_storeItem || !_offerView || !(action.OwnerIdentifier == _offerView) || !action.ItemData) {
        return;
    }
    switch (action.ActionType) {
        case DStoreItemAction::Type::Buy:
            // The tile's own price: it may show an override that the player can pay.
            EnterState<StoreGameState>(New<StoreGameState::PurchaseItemContext>(
                _storeItem->id(), std::string(POPUP_TELEMETRY_LOCATION), action.CostItemId, true));
            break;
        case DStoreItemAction::Type::ShowDetails: {
            const uint32_t packType = action.ItemData->Item->store_pack_type();
            if (packType == GEMS_SUBSCRIPTION_PACK_TYPE) {
                // A subscription links to the item named by the VIP perks, not to the offer's own
                // id. Without perks the id passed on is 0, and the store state is entered all the
                // same.
                const Gamedata::VipPerks* perks = _gamedataDC->GetVipPerks();
                EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(
                    perks ? perks->UpgradePreviewDeepLinkStoreDefId() : 0));
            } else if (packType == HYPER_DRIVE_BUNDLE_PACK_TYPE) {
                _dispatchSystem->Dispatch(
                    DKelvoSdkLogEventAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                            .Name = std::to_string(_storeItem->id()),
                                            .St1 = "INFO",
                                            .St2 = "STORE_INFO",
                                            .St3 = "STORE"});
                EnterState<StoreGameState>(
                    New<StoreGameState::DeepLinkToItemContext>(action.ItemData->Item->id()));
            } else {
                // Any other pack type stays on the current screen: the details open as a further
                // popup, and no state is entered.
                _dispatchSystem->Dispatch(DPopupRequestAction{
                    TypeOf<StoreItemDetailsController>(),
                    New<StoreItemDetailsController::StoreContext>(
                        action.ItemData, _offerView, _storeDC->LastStoreChangedTime(), false, false, 0)});
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace Taviolo
