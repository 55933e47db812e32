/*
 * Runs the Characters and Spells tabs behind a single view. Initialize loads the view and starts
 * the two filter controllers as jobs, and Ready joins them once the jobs are finished. From then
 * on a tab change copies nothing: the view is pointed at the filter controller's list and told to
 * show it. CreateContext records the tab, filters, sort and scroll position in the form that
 * Initialize and Ready read back. Clicks on a card enter its own state, along with the ids of the
 * filtered list.
 */
#include "units/collection/units_spells_inventory_controller.h"

#include "framework/jobs/job_executor.h"
#include "player/model/player_domain_controller.h"
#include "units/details/unit_details_game_state.h"
#include "units/services/spell_inventory_filter_sort_controller.h"
#include "units/services/unit_inventory_filter_sort_controller.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {

REGISTER_TYPE(UnitsSpellsInventoryController);

void UnitsSpellsInventoryController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    const auto inventory = Cast<InventoryGameState::Context>(context);
    // A context of another kind, or none, gives -1 for each index; the filter controllers receive
    // that value unchanged.
    const int unitFilter = inventory ? inventory->UnitFilterIndex : -1;
    const int unitSort = inventory ? inventory->UnitSortIndex : -1;
    const int spellFilter = inventory ? inventory->SpellFilterIndex : -1;

    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterView<UnitInventoryView>({this,
                                                           [this, done](const Ref<UnitInventoryView>& view) {
                                                               // The view is stored before the job reports that it
                                                               // is done, so Ready finds it in place.
                                                               _inventoryView = view;
                                                               done();
                                                           }},
                                                          false);
               }});
    jobs->Add({this, [this, unitFilter, unitSort](Action done) {
                   _unitFilterSortController->Initialize(done, unitFilter, unitSort);
               }});
    jobs->Add({this, [this, spellFilter](Action done) {
                   _spellFilterSortController->Initialize(done, spellFilter);
               }});
    jobs->Execute({this, [this, inventory, context] {
                       // Ready comes first, so the list is filled and shown before the feature is
                       // reported as initialized.
                       Ready(inventory);
                       FeatureInitializeFinish(context);
                   }});
}

void UnitsSpellsInventoryController::Ready(const Ref<InventoryGameState::Context>& context) {
    if (!_inventoryView) {
        return;
    }
    // The label function below captures this reference instead of the controller, which keeps the
    // filter controller alive for as long as the view holds the function.
    const Ref<UnitInventoryFilterSortController> units = _unitFilterSortController.Get();
    _inventoryView->Initialize(units->FilteredUnits(), _spellFilterSortController->FilteredSpells(),
                               [units](uint64_t unitId, const Ref<TextGraphic>& label) {
                                   return units->TrySetCustomSortLabel(unitId, label);
                               });
    SetTab(context ? context->SelectedTab : Tab::Characters);
    _inventoryView->Show(true);
    // Restored last: the view scrolls the list of its selected tab, so the tab and its row count
    // have to be set by then. A context without a position leaves the list where it is.
    if (context && context->ScrollPosition) {
        _inventoryView->GotoScrollPosition(*context->ScrollPosition);
    }
}

void UnitsSpellsInventoryController::Shutdown() {
    // Both were started by the jobs in Initialize, so they are closed here before the base class
    // shuts down.
    _unitFilterSortController->Shutdown();
    _spellFilterSortController->Shutdown();
    AFeatureController::Shutdown();
}

void UnitsSpellsInventoryController::SelectTab(Tab tab) {
    // InventoryGameState calls this with Characters or Spells when the controller is already
    // running; any other tab is logged and the current one stays.
    if (tab != Tab::Characters && tab != Tab::Spells) {
        LogError(Format("Tab not controlled by this controller: {0}", InventoryGameState::TabName(tab)));
        return;
    }
    SetTab(tab);
}

/// The new tab's data goes in before the tab is selected; the view judges its empty-list labels again when
/// the tab is selected, so that they follow the new tab.
void UnitsSpellsInventoryController::SetTab(Tab tab) {
    if (!_inventoryView) {
        return;
    }
    if (tab == Tab::Spells) {
        SetSpellData();
    } else {
        SetUnitData();
    }
    _inventoryView->SelectTab(tab);
}

void UnitsSpellsInventoryController::SetUnitData() {
    if (_inventoryView) {
        // Hands over the list by reference together with the keys that name the active filter and
        // order, so the labels describe the same rows.
        _inventoryView->SetUnitData(_unitFilterSortController->FilteredUnits(),
                                    _unitFilterSortController->GetSelectedFilterNameKey(),
                                    _unitFilterSortController->GetSelectedSortNameKey());
    }
}

void UnitsSpellsInventoryController::SetSpellData() {
    if (_inventoryView) {
        _inventoryView->SetSpellData(_spellFilterSortController->FilteredSpells(),
                                     _spellFilterSortController->GetSelectedFilterNameKey());
    }
}

Ref<GameStateTransitionContext> UnitsSpellsInventoryController::CreateContext() {
    // A snapshot for coming back. On Spells at position 0.4 it holds Spells and 0.4, and Ready
    // later selects Spells and scrolls that list to 0.4. The scroll of the tab not shown is not
    // kept.
    const Tab tab = _inventoryView ? _inventoryView->SelectedTab() : Tab::Characters;
    const float scroll = _inventoryView ? _inventoryView->GetScrollPosition() : 1.0f;
    return New<InventoryGameState::Context>(tab, _unitFilterSortController->SelectedFilterIndex(),
                                            _unitFilterSortController->SelectedSortIndex(),
                                            _spellFilterSortController->SelectedFilterIndex(), scroll);
}

void UnitsSpellsInventoryController::HandleDispatchAction(DUnitInventoryViewUnitAction action) {
    // Ids are copied in the order on screen, so a later change of filter does not alter them. If
    // the filter leaves units 7, 12 and 9, the details state receives exactly those three in that
    // order.
    std::vector<uint64_t> cycle;
    for (const Gamedata::Unit* unit : _unitFilterSortController->FilteredUnits()) {
        cycle.push_back(unit->Id());
    }
    EnterState<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(
        _playerDC->Record().id(), action.UnitDefinitionId, std::move(cycle)));
}

void UnitsSpellsInventoryController::HandleDispatchAction(DSpellListItemAction action) {
    // Spell clicks come straight from the rows, while unit clicks pass through the view first. The
    // ids again follow the filtered list.
    std::vector<uint64_t> cycle;
    for (const Gamedata::Spell* spell : _spellFilterSortController->FilteredSpells()) {
        cycle.push_back(spell->Id());
    }
    EnterState<SpellUpgradeGameState>(
        New<SpellUpgradeGameState::Context>(action.SpellDefinitionId, true, -1, std::move(cycle)));
}

}  // namespace Taviolo
