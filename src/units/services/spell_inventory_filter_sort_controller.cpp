/*
 * Keeps a filtered and sorted list of spell definitions and the popup in which the player picks
 * the filter. Initialize prepares the full list, the filters and the first result, then loads the
 * popup. When the popup closes with another filter, the result is rebuilt from the full list and
 * sorted again before completion is dispatched.
 */
#include "units/services/spell_inventory_filter_sort_controller.h"

#include "framework/localization/localization_manager.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "units/model/spell_sorter.h"
#include "units/services/inventory_filter.h"
#include "units/widgets/filter_sort_view.h"

namespace Taviolo {

REGISTER_TYPE(SpellInventoryFilterSortController);

void SpellInventoryFilterSortController::Initialize(Action finished, int selectedFilterIndex,
                                                    SharedSpellDefs specificSpellDefs) {
    _allSpellDefs = specificSpellDefs
                        ? std::move(specificSpellDefs)
                        : std::make_shared<SpellDefs>(_gamedataDC->GetObtainableSpellDefinitions());
    // Changes the list in place, so a caller that passed its own list sees the removal too.
    InventoryFilter::RemoveHiddenUnowned(*_allSpellDefs,
                                         [this](uint64_t id) { return _playerDC->GetSpell(id) != nullptr; });
    // Categories and custom filters must both exist before FilterSpells, which resolves the
    // selected index against them.
    BuildCategories();
    const auto isOwned = [this](SpellDef spellDef) { return _playerDC->GetSpell(spellDef->Id()) != nullptr; };
    // The positions are the filter indices, and the number of entries must match
    // CUSTOM_FILTER_COUNT, which is subtracted to find a category: filter 3 is category 3 - 2 = 1.
    _customFilters = {
        {"UNIT_INVENTORY_FILTER_UNLOCKED", isOwned},
        {"UNIT_INVENTORY_FILTER_LOCKED", [isOwned](SpellDef spellDef) { return !isOwned(spellDef); }},
    };
    FilterSpells(selectedFilterIndex);
    SortSpells();

    // `finished` is captured by value because the view may arrive after Initialize has returned.
    // The filtered list is ready before that.
    _viewController->Load<FilterSortView>(
        {this, [this, finished](const Ref<FilterSortView>& view) { ViewLoaded(view, finished); }},
        {this, &SpellInventoryFilterSortController::IsShutdown}, false);
    _dispatchSystem->Register(this);
}

void SpellInventoryFilterSortController::Shutdown() {
    _isShutdown = true;
    _dispatchSystem->Unregister(this);
    _viewController->Release(std::exchange(_view, nullptr));
}

// Works on the list after the hidden spells were removed, so a category found only on those gets
// no row.
void SpellInventoryFilterSortController::BuildCategories() {
    _spellCategories = InventoryFilter::SortedCategories<Gamedata::SpellCategory>(
        *_allSpellDefs, [this](uint64_t id) { return _gamedataDC->GetSpellCategory(id); }, *_lm);
}

// Starts from the full list each time, so filters do not add up. The result is in that list's
// order until SortSpells runs, and an index that matches no filter keeps every spell.
void SpellInventoryFilterSortController::FilterSpells(int filterIndex) {
    _selectedFilterIndex = filterIndex;
    InventoryFilter::Apply(filterIndex, *_allSpellDefs, _customFilters, CUSTOM_FILTER_COUNT, _spellCategories,
                           _filteredSpellDefs);
}

void SpellInventoryFilterSortController::SortSpells() {
    _spellSorter->Sort(_filteredSpellDefs);
}

void SpellInventoryFilterSortController::ViewLoaded(const Ref<FilterSortView>& view, const Action& finished) {
    _view = view;
    std::vector<std::string> filters = InventoryFilter::FilterNames(_customFilters, _spellCategories, *_lm);
    _view->SetData(std::move(filters), std::nullopt, _selectedFilterIndex, -1, std::nullopt, true);
    // Called last, when the popup already has its rows and selection; it may be empty.
    if (finished) {
        finished();
    }
}

std::string SpellInventoryFilterSortController::GetSelectedFilterNameKey() const {
    return InventoryFilter::NameKey(_selectedFilterIndex, _customFilters, CUSTOM_FILTER_COUNT,
                                    _spellCategories);
}

void SpellInventoryFilterSortController::HandleDispatchAction(DSpellInventoryFilterSortRequestAction) {
    // A request before the view has loaded is dropped, not remembered.
    if (_view) {
        _view->Show(true);
    }
}

void SpellInventoryFilterSortController::HandleDispatchAction(DFilterSortViewClosedAction action) {
    // The action carries its view, and one closed by another filter popup must not change this
    // list.
    if (!_view || action.View != _view) {
        return;
    }
    if (action.FilterIndex != _selectedFilterIndex) {
        FilterSpells(action.FilterIndex);
        SortSpells();
    }
    // Sent even when the filter stayed the same, and after the rebuild, so listeners read the new
    // FilteredSpells.
    _dispatchSystem->Dispatch(DSpellInventoryFilterSortCompleteAction{});
    _view->Show(false);
}

// Back hides the popup without applying a filter or dispatching completion.
void SpellInventoryFilterSortController::HandleDispatchAction(UI::DViewAction action) {
    if (_view && action.ActionType == UI::DViewAction::Type::Back && action.View == _view) {
        _view->Show(false);
    }
}

}  // namespace Taviolo
