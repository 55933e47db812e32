#pragma once

#include <cstdint>

#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"

namespace Taviolo {

class GamedataDomainController;
class InventoryItemBuyView;
class InventoryUtility;
class PlayerDomainController;
struct DGemToCurrencyConversionViewAction;
struct DInventoryItemBuyViewAction;
struct DUnitGearUsedByAction;

/// The player confirmed a purchase in the item buy popup; the caller sends it.
struct DInventoryItemBuyAction {
    Ref<Object> BuyContext{};
};

/// Offers one item for a price in a currency. It decides nothing about the purchase: a confirmed one that the
/// player can pay goes back to the caller with the caller's own context.
class InventoryItemBuyController final
    : public APopupController,
      public Handles<DInventoryItemBuyViewAction, DUnitGearUsedByAction, DGemToCurrencyConversionViewAction> {
public:
    struct Context : ITransitionContext {
        Context(uint64_t itemId, uint64_t itemCount, uint64_t costItemId, uint64_t costCount,
                Ref<Object> buyContext)
            : ItemId(itemId),
              ItemCount(itemCount),
              CostItemId(costItemId),
              CostCount(costCount),
              BuyContext(std::move(buyContext)) {}

        uint64_t ItemId;
        /// The amount on offer.
        uint64_t ItemCount;
        uint64_t CostItemId;
        /// The price.
        uint64_t CostCount;
        /// The caller's, handed back unchanged.
        Ref<Object> BuyContext;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

    /// Whether a purchase may go ahead: not one of shards that the unit can no longer use, for shard-shop
    /// coins.
    bool PassesShardShopCheck() const;

private:
    void HandleDispatchAction(DInventoryItemBuyViewAction action) override;
    void HandleDispatchAction(DUnitGearUsedByAction action) override;
    void HandleDispatchAction(DGemToCurrencyConversionViewAction action) override;

    /// False, with the errors logged, when a definition is missing.
    bool LookUpDefinitions();
    void ShowItem();
    void EnterUnitDetails(uint64_t unitId);

    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<LocalizationManager> _lm{this};
    Ref<Context> _context;
    const Gamedata::InventoryItem* _item = nullptr;
    const Gamedata::InventoryItem* _costItem = nullptr;
};

}  // namespace Taviolo
