/*
 * Asks the player to confirm a gem payment for an arena refresh, or shows a way to more gems. The
 * controller checks the context, loads the view and passes the data on; the view compares the gems
 * owned with the price and shows one of its two containers. Confirming sends an action that
 * carries both contexts, and the controller hears that same action and closes. The payment itself
 * isn't made here.
 */
#include "events/arena/confirm/lta_confirm_battle_pop_up_controller.h"

#include "app/model/deep_link_actions.h"
#include "app/services/deep_link_handler.h"
#include "events/arena/confirm/lta_confirm_battle_pop_up_view.h"
#include "events/arena/model/lta_battle_costs.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(LtaConfirmBattlePopUpController);
REGISTER_VIEW(LtaConfirmBattlePopUpView);

void LtaConfirmBattlePopUpController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _currentContext = Cast<Context>(context);
    // A context of another type leaves the reference empty. The callback still has to run, or
    // whoever waits for the transition would wait on; no view is loaded then.
    if (!_currentContext) {
        completed();
        return;
    }
    // The callback captures this copy, so the view is filled from the context that started the
    // load, whatever the member holds by the time the asset arrives.
    const Ref<Context> shown = _currentContext;
    LoadView<LtaConfirmBattlePopUpView>(
        {this, [this, shown, completed](const Ref<LtaConfirmBattlePopUpView>& view) {
             _view = view;
             view->SetData(shown->RefreshContext, shown->GemPurchaseAttemptContext, shown->LimitedTimeArena);
             completed();
         }});
}

void LtaConfirmBattlePopUpController::HandleDispatchAction(DLtaConfirmBattlePopUpViewAction action) {
    // Closes as soon as the player confirms, without waiting for the outcome of the purchase.
    if (action.ActionType == DLtaConfirmBattlePopUpViewAction::Type::PurchaseStaminaWithGems) {
        Close();
    }
}

void LtaConfirmBattlePopUpView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().BuyMoreStaminaDescLabel->SetText(_lm->Localize("LTA_BUY_STAMINA_DESC", "\n"));
}

void LtaConfirmBattlePopUpView::ViewShuttingDown() {
    // The view can be shut down before its asset has loaded, and then there are no buttons to
    // detach from. The registries are injected and don't depend on the fields, so they are
    // unloaded in both cases.
    if (HasFields()) {
        Fields().BuyStaminaButton->Clicked.RemoveAllOf(this);
        Fields().BuyGemsButton->Clicked.RemoveAllOf(this);
    }
    _costAssetRegistry->Unload();
    _gemImageRegistry->Unload();
    APopupView::ViewShuttingDown();
}

void LtaConfirmBattlePopUpView::SetData(
    const LtaUnitsRefreshContext& refreshContext,
    const LtaStaminaPurchaseWithGemsAttemptContext& gemPurchaseAttemptContext,
    const Message<Serverproto::LimitedTimeArena>&) {
    SerializedFields& fields = Fields();
    const uint64_t gemItemId = LtaBattleCosts::GemItemId(*_gameDataDc);
    const Gamedata::InventoryItem* gemDef = _gameDataDc->GetInventoryItem(gemItemId, false);
    const int64_t owned = _playerDc->GetItemCount(gemItemId);
    // The sign is tested first because the cast would turn -1 into 18446744073709551615, which
    // would pass for plenty. With a price of 50, owning 50 is enough and owning 49 is not.
    const bool enough =
        owned >= 0 && static_cast<uint64_t>(owned) >= gemPurchaseAttemptContext.GemPurchaseCount;
    fields.BuyStaminaContainer->SetActive(enough);
    fields.NotEnoughGemsContainer->SetActive(!enough);
    // Without a definition the icon name stays empty, so neither branch below needs a null check
    // of its own for it.
    const std::string_view icon = gemDef != nullptr ? Str(gemDef->Icon()) : std::string_view();
    if (!enough) {
        // The way to get more is offered only where the gems name a place that leads somewhere, as the
        // arena's entry offers it.
        fields.BuyGemsButton->GetSceneObject()->SetActive(
            gemDef != nullptr && _deepLinkHandler->LeadsSomewhere(gemDef->GetMoreDeepLinkLocation(),
                                                                  Str(gemDef->GetMoreDeepLinkSublocation())));
        // SetData can run again on the same view; dropping the earlier handler keeps one click
        // from being handled twice.
        fields.BuyGemsButton->Clicked.RemoveAllOf(this);
        // The handler keeps the plain pointer, so the definition has to live as long as the
        // handler does.
        fields.BuyGemsButton->Clicked.Add({this, [this, gemDef] { GemPurchaseClickedNotEnough(gemDef); }});
        AssetUtil::LoadTextureAssetIntoRawImage(icon, _gemImageRegistry, fields.GemImage);
        return;
    }
    fields.BuyStaminaButton->SetCost(gemPurchaseAttemptContext.GemPurchaseCount, gemItemId);
    // A refresh started from the battle button is labelled as the battle, since that is what
    // follows it; other origins get the refresh label.
    fields.BuyStaminaButton->SetText(
        _lm->Localize(refreshContext.Origin == LtaUnitsRefreshContext::RefreshOrigin::BattleButton
                          ? "SQUAD_SELECT_BATTLE"
                          : "LTA_REFRESH_BUTTON_LABEL"));
    AssetUtil::LoadTextureAssetIntoRawImage(icon, _costAssetRegistry, fields.BuyStaminaButton->CostImage());
    fields.BuyStaminaButton->Clicked.RemoveAllOf(this);
    // Both contexts are captured by value: the parameters are references and may be gone when the
    // click comes.
    fields.BuyStaminaButton->Clicked.Add({this, [this, refreshContext, gemPurchaseAttemptContext] {
                                              GemPurchaseClickedHadEnough(refreshContext,
                                                                          gemPurchaseAttemptContext);
                                          }});
}

void LtaConfirmBattlePopUpView::GemPurchaseClickedHadEnough(
    const LtaUnitsRefreshContext& refreshContext,
    const LtaStaminaPurchaseWithGemsAttemptContext& gemPurchaseAttemptContext) {
    _dispatchSystem->Dispatch(DLtaConfirmBattlePopUpViewAction{
        .ActionType = DLtaConfirmBattlePopUpViewAction::Type::PurchaseStaminaWithGems,
        .RefreshContext = refreshContext,
        .GemPurchaseAttemptContext = gemPurchaseAttemptContext});
}

void LtaConfirmBattlePopUpView::GemPurchaseClickedNotEnough(const Gamedata::InventoryItem* gemDef) {
    // SetData hides the button when there is no definition, but the method is public and can be
    // reached with null in other ways.
    if (gemDef == nullptr) {
        return;
    }
    // The sublocation is copied into a string, so the action owns its text instead of viewing the
    // table's.
    _dispatchSystem->Dispatch(
        DDeepLinkAction{.Location = gemDef->GetMoreDeepLinkLocation(),
                        .SubLocation = std::string(Str(gemDef->GetMoreDeepLinkSublocation())),
                        .ShowLockedMessage = false});
}

}  // namespace Taviolo
