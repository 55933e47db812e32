#pragma once

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/localization/localization_manager.h"
#include "proto/serverproto.h"
#include "pve/model/instant_battle_actions.h"
#include "store/model/item_find_actions.h"
#include "units/gear/unit_gear_game_state.h"
#include "units/model/unit_details_actions.h"
#include "units/model/unit_gear_actions.h"

namespace Serverproto {
class InventoryService;
}

namespace Taviolo {

class ClubServiceUtility;
class DialogManager;
class GamedataDomainController;
class InventoryUtility;
class ItemFindControllerModule;
class PlayerDomainController;
class UnansweredCallGuard;
class UnitGearView;

/// One gear slot of one owned unit: equips it, or all slots, buys and equips, crafts any part of the
/// recipe, tiers the gear up, and finds or asks the club for what is missing. Every change is one request;
/// the unit is read again once the reply's delta is in.
class UnitGearController final
    : public AFeatureController,
      public Handles<DUnitGearViewAction, DUnitGearUsedByAction, DUnitGearIngredientColumnAction,
                     DUnitDetailsGearSlotAction, DUnitGearItemFindAction, DInstantBattleRewardsShownAction,
                     DItemFindShipmentDirectBuyAction, DUnitGearIngredientItemAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

protected:
    void HandleBackButton(const Ref<UI::AView>& view) override;
    /// The slot and unit last shown, with the ingredient trail.
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    using OwnedUnit = Message<Serverproto::Unit>;

    void HandleDispatchAction(DUnitGearViewAction action) override;
    void HandleDispatchAction(DUnitGearUsedByAction action) override;
    void HandleDispatchAction(DUnitGearIngredientColumnAction action) override;
    void HandleDispatchAction(DUnitDetailsGearSlotAction action) override;
    void HandleDispatchAction(DUnitGearItemFindAction action) override;
    void HandleDispatchAction(DInstantBattleRewardsShownAction action) override;
    void HandleDispatchAction(DItemFindShipmentDirectBuyAction action) override;
    void HandleDispatchAction(DUnitGearIngredientItemAction action) override;

    /// Lets go of the request's scrim and lifts the scrims left to it.
    void RequestAnswered();
    /// False unless unit, tier, slot and item are all there.
    bool ReadUnitData();
    bool IsUnitDataValid() const;
    void FinishInitialization();
    /// After a change whose answer never came: the unit as the record has it now.
    void ShowUnitAgain(const Callback<void(bool)>& finished);

    void Equip();
    void EquipAll();
    void BuyAndEquip();
    void BuyAndEquipAll();
    void TierUp();
    void Craft(uint64_t itemId);
    void Equipped(const OwnedUnit& oldUnit, bool isBuyAndEquip,
                  const Message<Serverproto::InventoryDelta>& delta);
    void AllEquipped(const OwnedUnit& oldUnit, int equippedBefore, bool isBuyAndEquip,
                     const Message<Serverproto::InventoryDelta>& delta);
    void TieredUp(const OwnedUnit& oldUnit, uint64_t unitId,
                  const Message<Serverproto::InventoryDelta>& delta);
    void SwitchFailed();
    void RequestFromClub(uint64_t itemId);
    void AlertNegative(std::string_view key);

    Inject<Serverproto::InventoryService> _inventoryService{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<ItemFindControllerModule> _itemFindModule{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<LocalizationManager> _lm{this};
    Inject<ClubServiceUtility> _clubServiceUtility{this};
    Inject<DialogManager> _dialogManager{this};

    Ref<UnitGearView> _view;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
    Ref<UnitGearGameState::Context> _context;
    OwnedUnit _unit;
    const Gamedata::UnitGearTier* _unitGearTier = nullptr;
    const Gamedata::UnitGearSlot* _unitGearSlot = nullptr;
    const Gamedata::InventoryItem* _gearSlotItem = nullptr;
};

}  // namespace Taviolo
