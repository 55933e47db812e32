#pragma once

#include <cstdint>

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class GamedataDomainController;
class GemToCurrencyConversionView;
class PlayerDomainController;
class TelemetryTranslator;
class UnansweredCallGuard;
struct DGemToCurrencyConversionViewAction;

/// The popup that offers to buy missing currency with gems.
class GemToCurrencyConversionController final : public APopupController,
                                                public Handles<DGemToCurrencyConversionViewAction> {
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

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _gemToCurrencyContext; }

private:
    void HandleDispatchAction(DGemToCurrencyConversionViewAction action) override;

    void ShowOffer(GemToCurrencyConversionView& view);
    void Convert();
    void OnConverted(Message<Serverproto::ConvertGemsToCurrencyResponse> response);
    void ConversionReadAgain();
    void LogConversion(int64_t referenceId, uint64_t itemId, int64_t change);

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<LocalizationManager> _lm{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};

    Ref<GemToCurrencyContext> _gemToCurrencyContext;
    Ref<UnansweredCallGuard> _guard;
    uint32_t _gemPurchaseCost = 0;
    /// Holds the player's taps from the conversion's tap to its answer, whatever opens meanwhile.
    ScrimHold _convertScrim;
};

/// How a conversion goes. Screens that have sent the player there refresh on its success.
struct DGemToCurrencyConversionViewAction {
    enum class Type { PurchaseFailed, PurchaseStart, PurchaseSuccess };

    Type ActionType{};
    uint64_t CurrencyItemId = 0;
    uint32_t CurrencyCostCount = 0;
    Ref<GemToCurrencyConversionController::GemToCurrencyPurchaseSuccessContextData>
        PurchaseSuccessContextData{};
};

}  // namespace Taviolo
