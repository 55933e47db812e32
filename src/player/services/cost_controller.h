#pragma once

#include <cstdint>
#include <string>

#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/states/transition_context.h"
#include "gamedata/tables.h"
#include "player/gem_conversion/gem_to_currency_conversion_controller.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
namespace UI {
class CostButton;
}
}  // namespace Tessark

namespace Taviolo {

class ClubDomainController;
class DeepLinkHandler;
class DialogManager;
class GamedataDomainController;
class PlayerDomainController;
struct DCampaignAddress;

/// Stands between a screen and what it wants to spend. When the player cannot pay, it offers an energy
/// refresh, a conversion of gems, or the way to where more can be had. The server still checks every cost.
class CostController final : public Object, public IAssetDependentLifecycleObject {
public:
    enum class InsufficientFundsFlowResult { EnergyRefreshed, DeepLinkedToStore, ConvertedGems, Canceled };

    struct InsufficientContext : ITransitionContext {
        explicit InsufficientContext(InsufficientFundsFlowResult result) : Result(result) {}

        InsufficientFundsFlowResult Result;
    };

    struct GemsConvertedContext final : InsufficientContext {
        explicit GemsConvertedContext(int64_t analyticsReferenceId)
            : InsufficientContext(InsufficientFundsFlowResult::ConvertedGems),
              AnalyticsReferenceId(analyticsReferenceId) {}

        int64_t AnalyticsReferenceId;
    };

    /// Some flows end without a result, so nothing may wait for one.
    using ResultCallback = Callback<void(const Ref<InsufficientContext>& context)>;
    using PurchaseContextData =
        Ref<GemToCurrencyConversionController::GemToCurrencyPurchaseSuccessContextData>;

    void Initialize(Action finished) override;
    void Shutdown() override;
    void LoadAssets(Action finished) override;
    void ReleaseAssets() override;
    void TickUpdate();

    /// A click runs `clickAction` if the player can pay the button's cost as it is then.
    void Register(const Ref<CostButton>& costButton, Action clickAction,
                  Action insufficientFundsShown = nullptr, ResultCallback resultCallback = nullptr);
    /// Removes all of the button's click listeners, whoever added them.
    void Unregister(const Ref<CostButton>& costButton);

    // Each is false when the player can pay, and true when it has started a not-enough flow.

    bool ShowInsufficientFundsMessage(uint64_t costItemId, uint64_t costAmount,
                                      ResultCallback resultCallback = nullptr,
                                      const PurchaseContextData& purchaseContextData = nullptr);
    bool ShowInsufficientEntryCost(const Gamedata::BattleNode* battleNode, uint32_t numBattles,
                                   ResultCallback resultCallback = nullptr);
    bool ShowInsufficientEntryCost(const DCampaignAddress& campaignAddress, uint32_t numBattles,
                                   ResultCallback resultCallback = nullptr);

private:
    void HandleButtonClick(const CostButton& costButton, const Action& clickAction,
                           const Action& insufficientFundsShown, const ResultCallback& resultCallback);
    bool IsEnergyItem(uint64_t itemId) const;
    void OfferEnergyRefresh(uint64_t energyItemId, const ResultCallback& resultCallback);
    void HandleInsufficientCurrencyAction(const Gamedata::InventoryItem* costItem, uint64_t costCount,
                                          const ResultCallback& resultCallback,
                                          const PurchaseContextData& purchaseContextData);
    void LoadInsufficientCurrencyDialog(const Gamedata::InventoryItem* costItem,
                                        const ResultCallback& resultCallback);
    void ShowInsufficientCurrencyMessage(const Gamedata::InventoryItem* costItem,
                                         const ResultCallback& resultCallback);
    std::string GetInsufficientCurrencyMessage(const Gamedata::InventoryItem& costItem) const;
    void GoGetMore(const Gamedata::InventoryItem& costItem);
    void UpsellEnergy(uint64_t itemId);
    void Upsell(uint64_t itemId);
    void ReleaseDialogManagerAssets();
    /// A callback that hands `result` to the caller.
    Action Reporting(InsufficientFundsFlowResult result, const ResultCallback& resultCallback);

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<DeepLinkHandler> _deepLinkHandler{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<ClubDomainController> _clubDC{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<DialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
};

}  // namespace Taviolo
