/*
 * Checks whether a cost can be paid and, if not, leads the player to a way of getting more. A
 * click on a registered button goes through HandleButtonClick to ShowInsufficientFundsMessage,
 * which compares the cost with what is owned. Too little energy opens the refresh popup; other
 * items get gem conversion where possible, or else a dialog that can link to the store. Nothing is
 * spent here: the caller's click action does that, and the outcome of a popup or store dialog
 * comes later through the result callback.
 */
#include "player/services/cost_controller.h"

#include <memory>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/model/deep_link_actions.h"
#include "app/services/deep_link_handler.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "engine/scene/scene_object.h"
#include "framework/controls/button_confirmation.h"
#include "framework/controls/cost_button.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/energy/energy_refresh_controller.h"
#include "player/model/gem_to_currency_conversion_utility.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "social/club/model/club_domain_controller.h"
#include "store/model/store_navigation.h"

namespace Taviolo {

using Gamedata::DeepLinkLocation;

// The callback goes straight to the dialog manager, so this controller counts as ready only once
// the manager reports that it is.
void CostController::Initialize(Action finished) {
    _dialogManager->Initialize(finished);
}

void CostController::Shutdown() {
    _dialogManager->Shutdown();
}

// Each dialog loads what it needs.
void CostController::LoadAssets(Action finished) {
    // Runs before this call returns, so the caller's own state must be ready by then.
    finished();
}

// LoadAssets loads nothing, but a dialog may have loaded the manager's assets since, and these are
// what has to go.
void CostController::ReleaseAssets() {
    ReleaseDialogManagerAssets();
}

void CostController::ReleaseDialogManagerAssets() {
    _dialogManager->ReleaseAssets();
}

void CostController::TickUpdate() {
    _dialogManager->TickUpdate();
}

// Adds a click handler and removes none, so call Unregister before registering the same button
// again.
void CostController::Register(const Ref<CostButton>& costButton, Action clickAction,
                              Action insufficientFundsShown, ResultCallback resultCallback) {
    if (!costButton) {
        return;
    }
    // The confirmation step is optional: a button without the component, or without a label on it,
    // is registered all the same.
    const auto confirmation = costButton->GetSceneObject()->GetComponent<ButtonConfirmation>();
    if (confirmation && confirmation->GetLabel()) {
        confirmation->GetLabel()->SetText(_lm->Localize("BUTTON_CONFIRM"));
    }
    // The cost is read from the button at the click, not now, so a price changed after
    // registration needs no new call. The callbacks are captured as copies because they are used
    // long after this method has returned.
    costButton->Clicked.Add(
        {this,
         [=, this] { HandleButtonClick(*costButton, clickAction, insufficientFundsShown, resultCallback); }});
}

// Clears the whole Clicked event, including handlers that did not come from Register.
void CostController::Unregister(const Ref<CostButton>& costButton) {
    if (costButton) {
        costButton->Clicked.Clear();
    }
}

// Runs exactly one of the two actions. insufficientFundsShown comes as soon as the flow has been
// started, not when the player has finished with it. Owning 80 against a cost of 80 runs
// clickAction; owning 50 runs insufficientFundsShown.
void CostController::HandleButtonClick(const CostButton& costButton, const Action& clickAction,
                                       const Action& insufficientFundsShown,
                                       const ResultCallback& resultCallback) {
    if (ShowInsufficientFundsMessage(costButton.CostItemId, costButton.CostAmount, resultCallback)) {
        insufficientFundsShown();
    } else {
        clickAction();
    }
}

// True means that the player is short and a flow has been started, so the caller must not go on
// with the purchase. False means that it may go on, and resultCallback is then not called.
bool CostController::ShowInsufficientFundsMessage(uint64_t costItemId, uint64_t costAmount,
                                                  ResultCallback resultCallback,
                                                  const PurchaseContextData& purchaseContextData) {
    // A button without a cost item is free, whatever its amount says.
    if (costItemId == CostButton::INVALID_COST_ID) {
        return false;
    }
    const Gamedata::InventoryItem* costItem = _gamedataDC->GetInventoryItem(costItemId);
    // Items exclusive to the club inventory are counted in the club's stock, others in the
    // player's own.
    const int64_t owned = OrEmpty(costItem).IsClubInventoryExclusive() ? _clubDC->GetItemCount(costItemId)
                                                                       : _playerDC->GetItemCount(costItemId);
    // The count is signed and the cost unsigned. A plain comparison would turn a count of -1 into
    // a huge number and let the purchase through; this one finds -1 smaller than a cost of 5. An
    // exact match is enough to pay.
    if (std::cmp_greater_equal(owned, costAmount)) {
        return false;
    }
    if (IsEnergyItem(costItemId)) {
        OfferEnergyRefresh(costItemId, resultCallback);
        UpsellEnergy(costItemId);
    } else {
        HandleInsufficientCurrencyAction(costItem, costAmount, resultCallback, purchaseContextData);
        Upsell(costItemId);
    }
    return true;
}

// Without a battle node there is no cost to check, so the answer is false and nothing is shown.
// The count is widened before it is multiplied: 100,000 for each of 50,000 battles is
// 5,000,000,000, which 32 bits would cut to 705,032,704.
bool CostController::ShowInsufficientEntryCost(const Gamedata::BattleNode* battleNode, uint32_t numBattles,
                                               ResultCallback resultCallback) {
    return battleNode != nullptr &&
           ShowInsufficientFundsMessage(battleNode->EntryCostId(),
                                        uint64_t{battleNode->EntryCostCount()} * numBattles, resultCallback);
}

bool CostController::ShowInsufficientEntryCost(const DCampaignAddress& campaignAddress, uint32_t numBattles,
                                               ResultCallback resultCallback) {
    return ShowInsufficientEntryCost(_gamedataDC->GetCampaignBattleNode(campaignAddress), numBattles,
                                     resultCallback);
}

// Asks the game data instead of a fixed list, so an energy added there is recognized without a
// change here.
bool CostController::IsEnergyItem(uint64_t itemId) const {
    return Lists::Any(_gamedataDC->GetAllEnergyConstants(),
                      [itemId](const auto* energy) { return energy->InventoryItem() == itemId; });
}

void CostController::OfferEnergyRefresh(uint64_t energyItemId, const ResultCallback& resultCallback) {
    const auto context = New<EnergyRefreshController::Context>(energyItemId);
    // Both callbacks are set before the request is dispatched, since the popup receives them with
    // its context.
    context->EnergyRefreshedCallback =
        Reporting(InsufficientFundsFlowResult::EnergyRefreshed, resultCallback);
    context->EnergyRefreshCancelCallback = Reporting(InsufficientFundsFlowResult::Canceled, resultCallback);
    _dispatch->Dispatch(DPopupRequestAction{TypeOf<EnergyRefreshController>(), context});
}

void CostController::HandleInsufficientCurrencyAction(const Gamedata::InventoryItem* costItem,
                                                      uint64_t costCount,
                                                      const ResultCallback& resultCallback,
                                                      const PurchaseContextData& purchaseContextData) {
    if (!GemToCurrencyConversionUtility::GetCanConvert(_gamedataDC->GetConstants(), costItem)) {
        LoadInsufficientCurrencyDialog(costItem, resultCallback);
        return;
    }
    // Kept as a plain id, which the failure callback below can copy and look up again when it
    // runs.
    const uint64_t gemItemId =
        OrEmpty(_gamedataDC->Constants().GemToCurrencyConversions()).GemInventoryItem();
    const auto context = New<GemToCurrencyConversionController::GemToCurrencyContext>();
    context->GemItemId = gemItemId;
    context->CurrencyItemId = costItem->Id();
    // The popup holds a narrower count: a cost past it asks for the most it can, not for what is left of a
    // cut.
    context->CurrencyCostCount = Saturating::Cast<uint32_t>(costCount);
    // Success hands over a GemsConvertedContext with the reference id, unlike the other outcomes,
    // which carry only a result value.
    context->PurchaseSuccessCallback = {this, [resultCallback](int64_t referenceId) {
                                            resultCallback(New<GemsConvertedContext>(referenceId));
                                        }};
    // After a failed conversion the dialog is about the gems, not the currency first asked for.
    // resultCallback is passed on to it and not called at this point.
    context->PurchaseFailCallback = {this, [=, this] {
                                         LoadInsufficientCurrencyDialog(
                                             _gamedataDC->GetInventoryItem(gemItemId), resultCallback);
                                     }};
    context->PurchaseCancelCallback = Reporting(InsufficientFundsFlowResult::Canceled, resultCallback);
    context->PurchaseSuccessContextData = purchaseContextData;
    _dispatch->Dispatch(DPopupRequestAction{TypeOf<GemToCurrencyConversionController>(), context});
}

void CostController::LoadInsufficientCurrencyDialog(const Gamedata::InventoryItem* costItem,
                                                    const ResultCallback& resultCallback) {
    // Its own claim, so that a popup that finishes its start meanwhile lets no tap through; dropped with the
    // callback if the load never answers.
    const auto scrim = std::make_shared<ScrimHold>();
    // Taken before the load starts: if the load answered at once, a later claim would come after
    // its own release and stay in place.
    scrim->Take(_dispatch.Get(), {ScrimOptions::Immediate});
    // costItem is captured as a bare pointer, so the game data it points into has to outlive the
    // load.
    const auto show = [=, this] {
        scrim->Release();
        ShowInsufficientCurrencyMessage(costItem, resultCallback);
    };
    _dialogManager->LoadAssets({Weak{this}, show});
}

void CostController::ShowInsufficientCurrencyMessage(const Gamedata::InventoryItem* costItem,
                                                     const ResultCallback& resultCallback) {
    if (costItem == nullptr) {
        return;
    }
    const std::string text = GetInsufficientCurrencyMessage(*costItem);
    if (!_deepLinkHandler->LeadsSomewhere(costItem->GetMoreDeepLinkLocation(),
                                          Str(costItem->GetMoreDeepLinkSublocation()))) {
        // With nowhere to send the player, a plain alert is enough; closing it releases the assets
        // and reports no result.
        _dialogManager->Alert(text, {Weak{this}, &CostController::ReleaseDialogManagerAssets});
        return;
    }
    // The caller hears of the outcome before the link is followed, so it can react before the view
    // changes. The assets go last.
    const auto goToStore = [=, this] {
        resultCallback(New<InsufficientContext>(InsufficientFundsFlowResult::DeepLinkedToStore));
        GoGetMore(*costItem);
        ReleaseDialogManagerAssets();
    };
    const auto cancel = [=, this] {
        resultCallback(New<InsufficientContext>(InsufficientFundsFlowResult::Canceled));
        ReleaseDialogManagerAssets();
    };
    const auto dialog = New<DialogContext>();
    dialog->Text = text;
    dialog->ButtonOneText = _lm->Localize("INSUFFICIENT_CURRENCY_GO_TO_STORE");
    // The cancel button and a tap on the scrim both end in the cancel callback, so either way the
    // caller gets Canceled and the assets are released.
    dialog->CancelType = DialogContext::CancelTypeEnum::ButtonAndScrim;
    dialog->ButtonOneClicked = {Weak{this}, goToStore};
    dialog->Canceled = {Weak{this}, cancel};
    _dialogManager->Show(dialog);
}

std::string CostController::GetInsufficientCurrencyMessage(const Gamedata::InventoryItem& costItem) const {
    const std::string_view key = Str(costItem.InsufficientCountKey());
    // An item's own message key wins; an empty one falls back to the general text.
    return _lm->Localize(key.empty() ? "INSUFFICIENT_CURRENCY" : key);
}

void CostController::GoGetMore(const Gamedata::InventoryItem& costItem) {
    const DeepLinkLocation location = costItem.GetMoreDeepLinkLocation();
    // The flag is shared with the store and has to be set before the link is dispatched. Other
    // locations leave it as it is.
    if (location == DeepLinkLocation::Store || location == DeepLinkLocation::StoreTab) {
        *StoreNavigation::s_SkipStoreAfterNextPurchaseCompletion = true;
    }
    _dispatch->Dispatch(DDeepLinkAction{location, std::string(Str(costItem.GetMoreDeepLinkSublocation()))});
}

// Expects an item that IsEnergyItem has accepted: whatever is not the Pve energy is reported as
// need_grand_energy.
void CostController::UpsellEnergy(uint64_t itemId) {
    const bool isPve = itemId == OrEmpty(_gamedataDC->EnergyIds().Pve()).ItemId();
    _dispatch->Dispatch(DKelvoSdkShowVgp{isPve ? "need_energy" : "need_grand_energy"});
}

// Currencies other than these three dispatch nothing.
void CostController::Upsell(uint64_t itemId) {
    const Gamedata::CurrencyIds& currencies = _gamedataDC->CurrencyIds();
    if (itemId == currencies.GrandCampaign()) {
        _dispatch->Dispatch(DKelvoSdkShowVgp{"need_grand"});
    } else if (itemId == currencies.Premium()) {
        _dispatch->Dispatch(DKelvoSdkShowVgp{"need_gems"});
    } else if (itemId == currencies.Grind()) {
        _dispatch->Dispatch(DKelvoSdkShowVgp{"need_gold"});
    }
}

// Copies the result and the callback into the action, because the popup answers after the caller's
// reference may be gone. The context is created only when the action runs.
Action CostController::Reporting(InsufficientFundsFlowResult result, const ResultCallback& resultCallback) {
    return {this, [=] { resultCallback(New<InsufficientContext>(result)); }};
}

}  // namespace Taviolo
