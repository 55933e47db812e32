#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "framework/features/feature_controller.h"
#include "proto/serverproto.h"
#include "store/model/store_actions.h"
#include "store/pack_opening/pack_opening_actions.h"

namespace Taviolo {

class PackOpeningView;
class PlayerDomainController;
class StoreDomainController;
class StoreItemData;

/// Runs the reveal of a grant: loads its scene and view, answers the view's buttons, and leaves for where the
/// player came from, or for the store's daily rewards.
class PackOpeningController final : public AFeatureController,
                                    public Handles<DPackOpeningViewAction, DStoreItemAction> {
public:
    static constexpr double EXIT_SAFETY_FALLBACK_DURATION_S = 10.0;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void TickUpdate() override;
    void Shutdown() override;
    void Exit();

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DPackOpeningViewAction action) override;
    void HandleDispatchAction(DStoreItemAction action) override;
    void Continue();
    /// Back to the store, which buys the item. Where the store is not on the way back, it opens on top of it,
    /// and the purchase's reveal goes back along it unless the player `isShopping`.
    void BackToStoreBuying(uint64_t itemId, const std::string& telemetryItemLocation, uint64_t costItemId,
                           bool isShopping);
    void GrantStampsNoCardWillPlay();

    Inject<PlayerDomainController> _playerDc{this};
    Inject<StoreDomainController> _storeDC{this};

    Message<Serverproto::InventoryDelta> _inventoryDelta;
    std::optional<int64_t> _passportSeasonPurchaseTelemetryRefId;
    Ref<StoreItemData> _buyAgainItem;
    uint64_t _dailyRewardId = 0;
    std::string _telemetrySrcLocation;
    Ref<PackOpeningView> _packOpeningView;
    std::optional<DateTime> _exitSafetyFallbackTime;
    /// The reveal leaves by its Continue, for where the player came from or for the store's daily rewards.
    bool _isLeavingByItsOwnWay = false;
};

}  // namespace Taviolo
