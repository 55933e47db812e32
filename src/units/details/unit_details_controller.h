#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/popups/popup_actions.h"
#include "player/gem_conversion/gem_to_currency_conversion_controller.h"
#include "units/details/unit_details_game_state.h"
#include "units/details/unit_details_view.h"
#include "units/model/unit_details_actions.h"

namespace Serverproto {
class InventoryService;
}

namespace Taviolo {

class UnansweredCallGuard;
class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;
class UnitAffinityPressedPopupController;

/// The hub of a unit's progression: it unlocks, promotes and tiers the unit up, equips its gear and skins,
/// and opens the screens and popups that train it and improve the rest. Every change is one request; the
/// record changes with the reply's delta, after which the unit is read again.
class UnitDetailsController final
    : public AFeatureController,
      public Handles<DUnitDetailsViewAction, DUnitDetailsGearSlotAction, DUnitDetailsAbilityListItemAction,
                     DUnitTrainSuccessAction, DPopupControllerAction, DUnitSkinAction,
                     DGemToCurrencyConversionViewAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    /// The unit last shown, without the full intro.
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    using OwnedUnit = Message<Serverproto::Unit>;

    void HandleDispatchAction(DUnitDetailsViewAction action) override;
    void HandleDispatchAction(DUnitDetailsGearSlotAction action) override;
    void HandleDispatchAction(DUnitDetailsAbilityListItemAction action) override;
    void HandleDispatchAction(DUnitTrainSuccessAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;
    void HandleDispatchAction(DUnitSkinAction action) override;
    void HandleDispatchAction(DGemToCurrencyConversionViewAction action) override;

    void FeatureInitializeReady(const Ref<UnitDetailsGameState::Context>& context);
    /// Shows the unit as the player now has it. False when the game data has no definition of it, owned or
    /// not: the screen then goes on showing, and acting on, the unit shown before.
    bool UpdateUnit(uint64_t unitId, bool playFullIntroAnimation = true);
    /// Logs a miss.
    const Gamedata::Unit* Definition() const;
    bool IsMystery() const;

    void PromoteUnit(DUnitDetailsViewAction::Type actionType);
    void Promoted(DUnitDetailsViewAction::Type actionType,
                  const Message<Serverproto::PromoteUnitResponse>& response);
    void RequestTrainUnit();
    void GearTierUpUnit();
    void CycleUnit(int indexChange);
    void EquipAllGear();
    void EquipUnitSkinIndex(int skinDefIndex);
    void UnequipUnitSkin() { EquipUnitSkin(0); }
    void EquipUnitSkin(uint64_t skinItemId);
    void FindUnitSkinItem(int skinDefIndex);
    void ShowStats();
    void AlertMystery();

    void SendUnlockTelemetry(const Message<Serverproto::PromoteUnitResponse>& response);
    void SendPromoteTelemetry(const Message<Serverproto::PromoteUnitResponse>& response);
    void SendEquipAllGearTelemetry(int numGearEquipped, const Message<Serverproto::InventoryDelta>& delta);
    void HideScrims() {
        _requestScrim.Release();
        HideAllScrims();
    }

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::InventoryService> _inventoryService{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<LocalizationManager> _lm{this};
    Inject<UnitAffinityPressedPopupController> _affinityPopupController{this};

    std::vector<uint64_t> _unitCycleList;
    int32_t _currentUnitCycleIndex = 0;
    Ref<UnitDetailsView> _detailsView;
    /// The record that the player's state held when the unit was last read: a delta puts a new one there,
    /// so until the next read this is the record from before a request.
    OwnedUnit _unit;
    uint64_t _unitDefinitionId = 0;
    std::string _unitPlayerId;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
