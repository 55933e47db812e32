#pragma once

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"
#include "units/model/unit_details_actions.h"

namespace Serverproto {
class InventoryService;
}

namespace Taviolo {

class GamedataDomainController;
class HudController;
class PlayerDomainController;
class UnitTrainingView;
class UnansweredCallGuard;
struct DGemToCurrencyConversionViewAction;

/// Trains an owned unit up several levels at once, for a training material and a currency, and celebrates
/// the new level and power.
class UnitTrainingController final
    : public APopupController,
      public Handles<DUnitTrainingViewAction, DGemToCurrencyConversionViewAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(uint64_t unitId) : UnitId(unitId) {}

        /// The definition id, by which owned units are keyed.
        uint64_t UnitId;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    bool ShouldBeRestoredFromHistory() const override { return false; }

protected:
    void ControllerClosing() override;

private:
    void HandleDispatchAction(DUnitTrainingViewAction action) override;
    void HandleDispatchAction(DGemToCurrencyConversionViewAction action) override;

    void Trained(uint64_t levelsGained, const Message<Serverproto::TrainUnitResponse>& response);
    void SendTrainingTelemetry(uint64_t levelsGained, const Message<Serverproto::InventoryDelta>& delta);

    Inject<Serverproto::InventoryService> _inventoryService{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<HudController> _hudController{this};
    Ref<Context> _context;
    Ref<UnitTrainingView> _trainingView;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
