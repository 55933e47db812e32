/*
 * Declares the view of the gem offer. Its setters store the ids and counts that a later tap needs,
 * so both must have run before the cost button can give a meaningful answer.
 */
#pragma once

#include "framework/controls/cost_button.h"
#include "framework/popups/popup_view.h"
#include "player/services/cost_controller.h"

namespace Taviolo {

/// Shows how much of a currency is missing, and its price in gems.
class GemToCurrencyConversionView final : public APopupView {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<Label>, MessageText);
        // Shows the gems the player holds, not the currency that is missing.
        SERIALIZED(Ref<Label>, OwnedCostItemText);
        SERIALIZED(Ref<UI::CostButton>, CostButton);
        SERIALIZED(Ref<RawImage>, GemItemImage);
        SERIALIZED(Ref<RawImage>, OwnedGemItemImage);
        SERIALIZED(Ref<RawImage>, MissingItemImage);
        SERIALIZED(Ref<Label>, MissingItemCountText);
    };

    void SetCurrencyData(uint64_t currencyItemId, uint32_t currencyCostCount, int64_t currencyOwnedCount);
    void SetGemData(uint64_t gemItemId, uint32_t gemCostCount, int64_t gemOwnedCount);
    // Replaces any earlier handler; ClosePopupView runs it once the base class has closed the
    // popup.
    void SetCloseHandler(Action closeCallback) { _closeCallback = std::move(closeCallback); }
    void HandleConversionSuccessResponse(const Serverproto::InventoryDelta& delta,
                                         const CostController::PurchaseContextData& contextData);
    void ClosePopupView() override;

private:
    void ViewAssetLoaded() override;
    void OnAttemptGoldPurchase();

    Inject<GamedataDomainController> _gamedataDc{this};

    uint64_t _currencyItemId = 0;
    uint32_t _currencyCostCount = 0;
    // Signed and wider than the price, so comparing the two converts the price without loss.
    int64_t _gemOwnedCount = 0;
    uint32_t _gemPurchaseCount = 0;
    Action _closeCallback;
};

}  // namespace Taviolo
