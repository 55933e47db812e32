/*
 * Draws the offer and turns taps on the cost button into actions. The controller fills it through
 * SetCurrencyData and SetGemData, and the numbers kept from those calls decide in
 * OnAttemptGoldPurchase whether a tap starts the conversion or reports too few gems. After a
 * conversion it shows the gains and announces the success.
 */
#include "player/gem_conversion/gem_to_currency_conversion_view.h"

#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_actions.h"

namespace Taviolo {

using enum DGemToCurrencyConversionViewAction::Type;

REGISTER_VIEW(GemToCurrencyConversionView);

void GemToCurrencyConversionView::SetCurrencyData(uint64_t currencyItemId, uint32_t currencyCostCount,
                                                  int64_t currencyOwnedCount) {
    _currencyItemId = currencyItemId;
    _currencyCostCount = currencyCostCount;
    const auto& currency = OrEmpty(_gamedataDc->GetInventoryItem(currencyItemId));
    Fields().MessageText->SetText(
        _lm->Localize("INSUFFICIENT_CURRENCY_CONVERSION_MSG", _lm->Localize(Str(currency.NameKey()))));
    // The subtraction is done in signed 64 bits, since the owned count is the wider type: 500
    // needed and 320 owned shows 180.
    TextUtil::SetNumber(Fields().MissingItemCountText, currencyCostCount - currencyOwnedCount);
    AssetUtil::LoadTextureAssetIntoRawImage(Str(currency.Icon()), _assetRegistry, Fields().MissingItemImage);
}

void GemToCurrencyConversionView::SetGemData(uint64_t gemItemId, uint32_t gemCostCount,
                                             int64_t gemOwnedCount) {
    // Kept as they were when the offer was made; a tap is judged by these, not by a fresh look at
    // the balance.
    _gemOwnedCount = gemOwnedCount;
    _gemPurchaseCount = gemCostCount;
    TextUtil::SetNumber(Fields().OwnedCostItemText, gemOwnedCount);
    Fields().CostButton->SetCost(gemCostCount, gemItemId);
    AssetUtil::LoadTextureAssetIntoRawImages(Str(OrEmpty(_gamedataDc->GetInventoryItem(gemItemId)).Icon()),
                                             _assetRegistry, 1.0f,
                                             {Fields().GemItemImage, Fields().OwnedGemItemImage});
}

void GemToCurrencyConversionView::HandleConversionSuccessResponse(
    const Serverproto::InventoryDelta& delta, const CostController::PurchaseContextData& contextData) {
    for (const Serverproto::InventoryItem& item : delta.items()) {
        _dispatchSystem->Dispatch(
            DHudFlyupAction{item.id(), item.count(), Fields().CostButton->GetRectTransform()});
    }
    // Sent after the flyups. Screens such as the item buy popup redraw on it.
    _dispatchSystem->Dispatch(DGemToCurrencyConversionViewAction{.ActionType = PurchaseSuccess,
                                                                 .PurchaseSuccessContextData = contextData});
}

void GemToCurrencyConversionView::ClosePopupView() {
    // Copied first, so that the callback can still run after the base close, whatever that does to
    // this view.
    const Action closed = _closeCallback;
    APopupView::ClosePopupView();
    closed();
}

void GemToCurrencyConversionView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().CostButton->Clicked.Add({this, &GemToCurrencyConversionView::OnAttemptGoldPurchase});
}

void GemToCurrencyConversionView::OnAttemptGoldPurchase() {
    // Having exactly the price is enough: 40 gems for a price of 40 starts the conversion, 39
    // fails.
    if (_gemOwnedCount < _gemPurchaseCount) {
        _dispatchSystem->Dispatch(DGemToCurrencyConversionViewAction{PurchaseFailed, _currencyItemId});
    } else {
        _dispatchSystem->Dispatch(
            DGemToCurrencyConversionViewAction{PurchaseStart, _currencyItemId, _currencyCostCount});
    }
}

}  // namespace Taviolo
