#pragma once

#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/rpc/rpc_callbacks.h"
#include "proto/serverproto.h"
#include "store/thaumar_stone/thaumar_stone_actions.h"
#include "store/thaumar_stone/thaumar_stone_game_state.h"

namespace Serverproto {
class InventoryService;
}

namespace Taviolo {

class PlayerDomainController;
class TelemetryTranslator;
class ThaumarStoneView;
class UnansweredCallGuard;
struct DPlayerChangeAction;

/// The stones of one owned unit: fitting, removing and swapping them, one request each. The arrows step
/// through the owned units of the list that the screen came with.
class ThaumarStoneController final
    : public AFeatureController,
      public Handles<DThaumarStoneViewAction, DThaumarStoneCraftedAction, DPlayerChangeAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;
    /// The unit last shown, and its tab.
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    enum class StoneChange { Equip, Unequip, Swap };

    void HandleDispatchAction(DThaumarStoneViewAction action) override;
    void HandleDispatchAction(DThaumarStoneCraftedAction action) override;
    void HandleDispatchAction(DPlayerChangeAction action) override;

    void ViewInitialized(Action done);
    void EquipStone(uint64_t stoneId);
    void UnequipStone();
    void SwapStone(uint64_t stoneId);
    /// The answers to a request that changes the unit's stone, taken behind a scrim: a success is that
    /// change of the stone; a failure is logged after `failure`, which says what was asked.
    template <class Reply>
    RpcCallbacks<Reply> StoneRequest(StoneChange change, uint64_t stoneId, std::string failure);
    void StoneChanged(StoneChange change, uint64_t stoneId,
                      const Message<Serverproto::InventoryDelta>& delta);
    void CycleUnit(int indexChange);
    void UpdateViewState();

    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::InventoryService> _inventoryService{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};

    Ref<ThaumarStoneView> _view;
    Ref<UnansweredCallGuard> _guard;
    Ref<ThaumarStoneGameState::Context> _context;
    Message<Serverproto::Unit> _unit;
    /// The owned units of the context's list, in its order.
    std::vector<uint64_t> _unitCycleList;
    int _currentUnitCycleIndex = 0;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
