/*
 * Runs the popup that lists the arena's units and spells. Initialize collects the owned units that
 * the restriction refuses, then queues three jobs: loading the view and preparing the unit and
 * spell filters. Ready follows them, fills the view and shows it. After that, dispatched actions
 * switch the list, close the popup or open the details of a unit or spell. The context holds the
 * current category, and each switch fills the view again from the same two filters.
 */
#include "events/arena/collection/lta_units_spells_collection_controller.h"

#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/lists.h"
#include "events/arena/collection/lta_units_spells_collection_view.h"
#include "framework/jobs/job_executor.h"
#include "player/model/player_domain_controller.h"
#include "units/details/unit_details_game_state.h"
#include "units/model/unit_sorter.h"
#include "units/services/spell_inventory_filter_sort_controller.h"
#include "units/services/unit_inventory_filter_sort_controller.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {

REGISTER_TYPE(LtaUnitsSpellsCollectionController);

void LtaUnitsSpellsCollectionController::Initialize(const Ref<ITransitionContext>& context,
                                                    Action completed) {
    APopupController::Initialize(context, completed);
    _currentContext = Cast<Context>(context);
    // A context of another type casts to null. Nothing is loaded then, but `completed` still runs
    // so that the transition can end.
    if (!_currentContext) {
        completed();
        return;
    }
    CollectIneligibleUnits();
    // The definitions the game data lacks are left out of the lists.
    const auto units = std::make_shared<UnitDefs>(
        Lists::Filter(_currentContext->Units, [](const Gamedata::Unit* unit) { return unit != nullptr; }));
    // Shared, because the jobs below may use the lists after this method has returned. Filtering
    // keeps the order: A, null, B becomes A, B.
    const auto spells = std::make_shared<SpellDefs>(Lists::Filter(
        _currentContext->Spells, [](const Gamedata::Spell* spell) { return spell != nullptr; }));
    const Message<Serverproto::LimitedTimeArena> arena = _currentContext->LimitedTimeArena;

    // Each job has to call its `done`, since Ready is the completion of the whole set.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) {
                   LoadView<LtaUnitsSpellsCollectionView>(
                       {this,
                        [this, done](const Ref<LtaUnitsSpellsCollectionView>& view) {
                            // Stored before `done`, so that Ready finds the view.
                            _collectionView = view;
                            done();
                        }},
                       false);
               }});
    jobs->Add({this, [this, units, arena](Action done) {
                   // The filter keeps the order for as long as it lives: it must not keep this popup alive.
                   _unitFilterSortController->Initialize(done, -1, -1, units,
                                                         {Weak{this}, [this, arena](UnitDefs& defs) {
                                                              // Without arena data the units keep the order in
                                                              // which the filter holds them.
                                                              if (arena) {
                                                                  _unitSorter->Sort(defs, *arena);
                                                              }
                                                          }});
               }});
    jobs->Add(
        {this, [this, spells](Action done) { _spellFilterSortController->Initialize(done, -1, spells); }});
    jobs->Execute({this, [this, completed] { Ready(completed); }});
}

/// The owned units the arena's restriction turns away.
void LtaUnitsSpellsCollectionController::CollectIneligibleUnits() {
    // Emptied first, so that units refused under an earlier context do not linger.
    _ineligibleUnits.clear();
    BattleRestrictionEvaluator::Units refused;
    // Only the units written to the last argument are used. The check covers the player's
    // inventory, so a unit the player does not own is never in the set.
    BattleRestrictionEvaluator::GetAllowedUnits(_playerDC->GetUnitInventory(),
                                                _currentContext->BattleRestriction, &refused);
    for (const Message<Serverproto::Unit>& unit : refused) {
        if (unit) {
            // Stored by definition id, which is what the view's rows look up.
            _ineligibleUnits.insert(unit->definition_id());
        }
    }
}

void LtaUnitsSpellsCollectionController::Ready(const Action& completed) {
    // Without a view there is nothing to show, but `completed` is still called. The data goes in
    // before Show, so the popup does not appear empty.
    if (_collectionView) {
        SetViewData();
        _collectionView->Show(true);
    }
    completed();
}

void LtaUnitsSpellsCollectionController::SetViewData() {
    // Needs both the view and the context, which the callers make sure of before they get here.
    _collectionView->SetData(_unitFilterSortController->FilteredUnits(), _ineligibleUnits,
                             _spellFilterSortController->FilteredSpells(), _currentContext->Category,
                             _currentContext->BattleRestriction, _currentContext->LimitedTimeArena);
}

void LtaUnitsSpellsCollectionController::Shutdown() {
    APopupController::Shutdown();
    _unitFilterSortController->Shutdown();
    _spellFilterSortController->Shutdown();
    // With the view gone, TickUpdate and the detail handlers do nothing.
    _collectionView = nullptr;
}

void LtaUnitsSpellsCollectionController::TickUpdate() {
    APopupController::TickUpdate();
    if (_collectionView) {
        _collectionView->TickUpdate();
    }
}

void LtaUnitsSpellsCollectionController::SwitchCategory(UnitsCategory category) {
    // Choosing the list already shown changes nothing, so the view is not filled again.
    if (!_currentContext || category == _currentContext->Category) {
        return;
    }
    // Written to the context even while the view is still loading, so Ready then opens on the list
    // chosen last.
    _currentContext->Category = category;
    if (_collectionView) {
        SetViewData();
    }
}

void LtaUnitsSpellsCollectionController::HandleDispatchAction(DLtaUnitsRewardsTabViewAction action) {
    using Type = DLtaUnitsRewardsTabViewAction::Type;
    switch (action.ActionType) {
        // Has a case of its own because the default would close the popup.
        case Type::UnitListAutoClosed:
            return;
        case Type::ShowUnitList:
            SwitchCategory(UnitsCategory::Units);
            return;
        case Type::ShowSpellList:
            SwitchCategory(UnitsCategory::Spells);
            return;
        // Whatever is neither a list switch nor the automatic close means that the user leaves
        // these lists.
        default:
            Close();
            return;
    }
}

void LtaUnitsSpellsCollectionController::HandleDispatchAction(DUnitInventoryViewUnitAction action) {
    if (!_collectionView) {
        return;
    }
    // The details page through the units in the order of the filtered list: with 7, 3, 9 shown, 3
    // is followed by 9. Initialize put no null definitions into the filter, so the entries are
    // used unchecked.
    std::vector<uint64_t> cycle;
    for (const Gamedata::Unit* unit : _unitFilterSortController->FilteredUnits()) {
        cycle.push_back(unit->Id());
    }
    EnterState<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(
        _playerDC->Record().id(), action.UnitDefinitionId, std::move(cycle), true, nullptr));
}

void LtaUnitsSpellsCollectionController::HandleDispatchAction(DSpellListItemAction action) {
    // Spell rows of other lists may send the same action, so only those owned by this view's
    // scroll list count. HasFields comes before Fields in the test.
    if (!_collectionView || !_collectionView->HasFields() ||
        action.OwnerIdentifier != _collectionView->Fields().SpellListScrollRect) {
        return;
    }
    // Built from the filtered spells, so paging follows the list on screen.
    std::vector<uint64_t> cycle;
    for (const Gamedata::Spell* spell : _spellFilterSortController->FilteredSpells()) {
        cycle.push_back(spell->Id());
    }
    EnterState<SpellUpgradeGameState>(
        New<SpellUpgradeGameState::Context>(action.SpellDefinitionId, true, -1, std::move(cycle)));
}

}  // namespace Taviolo
