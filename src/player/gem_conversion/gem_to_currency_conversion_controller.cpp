/*
 * Runs the popup that offers missing currency for gems. Initialize loads the view, and ShowOffer
 * works out the price and fills it in. Taps come back as dispatched actions, one reporting too few
 * gems, the other leading through Convert to a server request. The answer goes to OnConverted,
 * which tells the caller, logs both sides of the exchange and closes; if it is lost,
 * ConversionReadAgain judges by the reloaded balance instead. These steps read the context set in
 * Initialize without checking it for null.
 */
#include "player/gem_conversion/gem_to_currency_conversion_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/telemetry_translator.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "net/services/player_service.h"
#include "player/gem_conversion/gem_to_currency_conversion_view.h"
#include "player/model/gem_to_currency_conversion_utility.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

REGISTER_TYPE(GemToCurrencyConversionController);

void GemToCurrencyConversionController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // Once the record has been read again after a conversion whose answer never came, the top bar shows what
    // the player holds, and the offer, made on what they held before, goes as if cancelled.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         finished(true);
                         ConversionReadAgain();
                     }});
    _gemToCurrencyContext = Cast<GemToCurrencyContext>(context);
    // The guard must already exist here, since Shutdown calls it without a null check, also when
    // this branch closes the popup.
    if (!_gemToCurrencyContext) {
        LogError("null context");
        Close();
        completed();
        return;
    }
    // The transition is completed even when ShowOffer finds no price and closes the popup again,
    // so whoever waits for it is not left hanging.
    LoadView<GemToCurrencyConversionView>({this, [this, completed](Ref<GemToCurrencyConversionView> view) {
                                               ShowOffer(*view);
                                               completed();
                                           }});
}

void GemToCurrencyConversionController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _convertScrim.Release();
    _guard->Shutdown();
    APopupController::Shutdown();
}

void GemToCurrencyConversionController::HandleDispatchAction(DGemToCurrencyConversionViewAction action) {
    using enum DGemToCurrencyConversionViewAction::Type;
    // PurchaseSuccess, which this controller and its view dispatch themselves, matches neither
    // branch. Too few gems only runs the caller's callback; the popup is not closed here.
    if (action.ActionType == PurchaseFailed) {
        _gemToCurrencyContext->PurchaseFailCallback();
    } else if (action.ActionType == PurchaseStart) {
        Convert();
    }
}

void GemToCurrencyConversionController::ShowOffer(GemToCurrencyConversionView& view) {
    const GemToCurrencyContext& context = *_gemToCurrencyContext;
    const int64_t owned = _playerDC->GetItemCount(context.CurrencyItemId);
    _gemPurchaseCost = GemToCurrencyConversionUtility::CalculateGemPurchaseCost(
        *_gamedataDc, context.CurrencyItemId, context.CurrencyCostCount, owned);
    // Zero is taken as a failed calculation, not as a free offer.
    if (_gemPurchaseCost == 0) {
        LogError("Failed to calculate a gem purchase cost");
        // What is missing cannot be bought with gems: the tap that asked for it hears that it is missing.
        const Gamedata::InventoryItem* currency =
            _gamedataDc->GetInventoryItem(context.CurrencyItemId, false);
        // An unknown item and an item without a text of its own both give an empty key, which the
        // general message then replaces.
        const std::string_view key = currency != nullptr ? Str(currency->InsufficientCountKey()) : "";
        _dispatchSystem->Dispatch(
            DAlertTextAction{_lm->Localize(key.empty() ? "INSUFFICIENT_CURRENCY" : key)});
        Close();
        return;
    }
    view.SetCurrencyData(context.CurrencyItemId, context.CurrencyCostCount, owned);
    // The request names only the currency and its cost, so the stored price serves the view here
    // and the telemetry in OnConverted.
    view.SetGemData(context.GemItemId, _gemPurchaseCost, _playerDC->GetItemCount(context.GemItemId));
    view.SetCloseHandler(context.PurchaseCancelCallback);
}

void GemToCurrencyConversionController::Convert() {
    // While the guard is unsure, a tap takes no scrim and sends nothing, so a conversion with an
    // unknown outcome is not followed by a second one.
    if (!_guard->IsSure()) {
        return;
    }
    _convertScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    auto request = NewMessage<Serverproto::ConvertGemsToCurrencyRequest>();
    // With a cost of 500 and 320 held, this sends 500, not the missing 180.
    request->set_currency_cost(_gemToCurrencyContext->CurrencyCostCount);
    request->set_currency_item_id(_gemToCurrencyContext->CurrencyItemId);
    // A refusal lifts the scrim but leaves the popup open. The guard gets the code, and its IsSure
    // decides whether the next tap goes through.
    const auto failed = [this](int64_t code) {
        LogError("Error converting gems -> currency");
        _convertScrim.Release();
        _guard->Refused(code);
    };
    _playerService->ConvertGemsToCurrency(request,
                                          {.success = {this, &GemToCurrencyConversionController::OnConverted},
                                           .failure = {this, failed},
                                           .silence = {this, &APopupController::IsShutdown}});
}

void GemToCurrencyConversionController::OnConverted(
    Message<Serverproto::ConvertGemsToCurrencyResponse> response) {
    // First, since the caller may go on with a request behind a scrim of its own.
    _convertScrim.Release();

    const GemToCurrencyContext& context = *_gemToCurrencyContext;
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    context.PurchaseSuccessCallback(referenceId);
    // Both entries carry the reference id that the caller also got, so they can be matched. The
    // price is widened before the minus sign: 25 negated as an unsigned 32-bit number would be
    // 4294967271.
    LogConversion(referenceId, context.GemItemId, -int64_t{_gemPurchaseCost});
    LogConversion(referenceId, context.CurrencyItemId, context.CurrencyCostCount);
    // Done before Close, because the flyups start from the view's cost button.
    if (const auto view = GetView<GemToCurrencyConversionView>()) {
        view->HandleConversionSuccessResponse(response->delta(), context.PurchaseSuccessContextData);
    }
    Close();
}

void GemToCurrencyConversionController::ConversionReadAgain() {
    const GemToCurrencyContext& context = *_gemToCurrencyContext;
    // With a cost of 500, holding 500 counts as converted, while 499 does not.
    if (_playerDC->GetItemCount(context.CurrencyItemId) >= int64_t{context.CurrencyCostCount}) {
        // The server did convert: the screen that sent the player here takes in what is held now, and its
        // purchase waits for the player's next tap.
        _dispatchSystem->Dispatch(DGemToCurrencyConversionViewAction{
            .ActionType = DGemToCurrencyConversionViewAction::Type::PurchaseSuccess,
            .CurrencyItemId = context.CurrencyItemId,
            .CurrencyCostCount = context.CurrencyCostCount,
            .PurchaseSuccessContextData = context.PurchaseSuccessContextData});
    }
    // Runs in both cases, because the success callback would let the caller go on with its
    // purchase at once.
    context.PurchaseCancelCallback();
    Close();
}

void GemToCurrencyConversionController::LogConversion(int64_t referenceId, uint64_t itemId, int64_t change) {
    // Val drops the sign: a change of -25 is logged as 25, and the direction goes only to
    // TelemetryInventoryItemEvent.
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{
        .ReferenceId = referenceId,
        .St1 = "ECO",
        .St2 = _telemetryTranslator->TelemetryInventoryItemEvent(itemId, change),
        .St3 = "CONVERT",
        .Val = std::abs(change),
        .Data = {{"ITEM", std::to_string(itemId)},
                 {"ITEM_CATEGORY", _telemetryTranslator->TelemetryItemCategory(itemId)}},
    });
}

}  // namespace Taviolo
