#pragma once

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class InstantBattleRewardsView;
class InventoryUtility;
class PlayerDomainController;

/// Shows what battles won without fighting have brought, when they were not won through the instant battle
/// popup: an event tier's, all daily events' at once, or a tower's automatic win.
class InstantBattleRewardsController final : public APopupController, public Handles<DPopupControllerAction> {
public:
    struct AContext : ITransitionContext {
        explicit AContext(Message<Serverproto::InventoryDelta> delta) : InventoryDelta(std::move(delta)) {}

        Message<Serverproto::InventoryDelta> InventoryDelta;
    };

    /// The rewards of an event's instant battles.
    struct EventContext : AContext {
        using AContext::AContext;
    };

    /// The rewards of a tower's automatic win.
    struct TowerAutoWinContext : AContext {
        using AContext::AContext;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DPopupControllerAction action) override;
    void ShowData();

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Ref<AContext> _context;
    Ref<InstantBattleRewardsView> _rewardsView;
};

}  // namespace Taviolo
