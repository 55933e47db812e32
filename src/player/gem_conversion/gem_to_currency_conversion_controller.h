#pragma once

#include <cstdint>

#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// The popup that offers to buy missing currency with gems.
class GemToCurrencyConversionController final : public APopupController {
public:
    /// Comes back with the success action, so that a screen can recognize its own purchase.
    struct GemToCurrencyPurchaseSuccessContextData : Object {};

    struct GemToCurrencyContext : ITransitionContext {
        uint64_t GemItemId = 0;
        uint64_t CurrencyItemId = 0;
        /// The whole cost, not only what is missing.
        uint32_t CurrencyCostCount = 0;
        Callback<void(int64_t analyticsReferenceId)> PurchaseSuccessCallback;
        /// The player has too few gems.
        Action PurchaseFailCallback;
        Action PurchaseCancelCallback;
        Ref<GemToCurrencyPurchaseSuccessContextData> PurchaseSuccessContextData;
    };
};

}  // namespace Taviolo
