#pragma once

#include "framework/features/feature_controller.h"
#include "player/inventory/inventory_game_state.h"
#include "units/collection/unit_inventory_view.h"
#include "units/model/card_list_actions.h"
#include "units/model/filter_sort_actions.h"

namespace Taviolo {

class PlayerDomainController;
class SpellInventoryFilterSortController;
class UnitInventoryFilterSortController;

/// The Characters and Spells tabs of the collection: every unit and spell, owned or not, in the order and
/// with the filter that the player chose, leading to the unit details and spell upgrade screens.
class UnitsSpellsInventoryController final
    : public AFeatureController,
      public Handles<DUnitInventoryViewUnitAction, DUnitInventoryFilterSortCompleteAction,
                     DSpellInventoryFilterSortCompleteAction, DSpellListItemAction> {
public:
    using Tab = InventoryGameState::Tab;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    /// Characters or Spells; another tab is refused.
    void SelectTab(Tab tab);

private:
    Ref<GameStateTransitionContext> CreateContext() override;

    void HandleDispatchAction(DUnitInventoryViewUnitAction action) override;
    void HandleDispatchAction(DUnitInventoryFilterSortCompleteAction) override { SetUnitData(); }
    void HandleDispatchAction(DSpellInventoryFilterSortCompleteAction) override { SetSpellData(); }
    void HandleDispatchAction(DSpellListItemAction action) override;

    void Ready(const Ref<InventoryGameState::Context>& context);
    void SetTab(Tab tab);
    void SetUnitData();
    void SetSpellData();

    Inject<PlayerDomainController> _playerDC{this};
    Inject<UnitInventoryFilterSortController> _unitFilterSortController{this};
    Inject<SpellInventoryFilterSortController> _spellFilterSortController{this};
    Ref<UnitInventoryView> _inventoryView;
};

}  // namespace Taviolo
