#include "units/services/spell_inventory_filter_sort_controller.h"

#include "engine/core/culture.h"
#include "engine/core/lists.h"
#include "engine/core/ordered_set.h"
#include "framework/localization/localization_manager.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "player/model/player_domain_controller.h"
#include "units/model/spell_sorter.h"
#include "units/widgets/filter_sort_view.h"

namespace Taviolo {

REGISTER_TYPE(SpellInventoryFilterSortController);

void SpellInventoryFilterSortController::Initialize(Action finished, int selectedFilterIndex,
                                                    SharedSpellDefs specificSpellDefs) {
    _allSpellDefs = specificSpellDefs
                        ? std::move(specificSpellDefs)
                        : std::make_shared<SpellDefs>(_gamedataDC->GetObtainableSpellDefinitions());
    SpellDefs& all = *_allSpellDefs;
    for (size_t index = all.size(); index-- > 0;) {
        if (OrEmpty(all[index]).IsHidden() && !_playerDC->GetSpell(OrEmpty(all[index]).Id())) {
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    BuildCategories();
    const auto isOwned = [this](SpellDef spellDef) { return _playerDC->GetSpell(spellDef->Id()) != nullptr; };
    _customFilters = {
        {"UNIT_INVENTORY_FILTER_UNLOCKED", isOwned},
        {"UNIT_INVENTORY_FILTER_LOCKED", [isOwned](SpellDef spellDef) { return !isOwned(spellDef); }},
    };
    FilterSpells(selectedFilterIndex);
    SortSpells();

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

void SpellInventoryFilterSortController::BuildCategories() {
    OrderedSet<uint64_t> categoryIds;
    for (SpellDef spellDef : *_allSpellDefs) {
        for (const uint64_t categoryId : List(OrEmpty(spellDef).Categories())) {
            categoryIds.insert(categoryId);
        }
    }
    _spellCategories.clear();
    for (const uint64_t categoryId : categoryIds) {
        if (const Gamedata::SpellCategory* category = _gamedataDC->GetSpellCategory(categoryId)) {
            _spellCategories.push_back(category);
        }
    }
    Lists::Sort(_spellCategories,
                [this](const Gamedata::SpellCategory* left, const Gamedata::SpellCategory* right) {
                    if (const int order = Lists::Compare(left->SortOrder(), right->SortOrder()); order != 0) {
                        return order;
                    }
                    return Culture::Current()->Compare(_lm->Localize(Str(left->NameKey())),
                                                       _lm->Localize(Str(right->NameKey())));
                });
}

void SpellInventoryFilterSortController::FilterSpells(int filterIndex) {
    _selectedFilterIndex = filterIndex;
    _filteredSpellDefs = *_allSpellDefs;
    std::function<bool(SpellDef)> keeps;
    if (IsValidIndex(_customFilters, filterIndex)) {
        keeps = _customFilters[static_cast<size_t>(filterIndex)].FilterPassCondition;
    } else if (const int category = filterIndex - CUSTOM_FILTER_COUNT;
               filterIndex >= 0 && IsValidIndex(_spellCategories, category)) {
        const Gamedata::SpellCategory* spellCategory = _spellCategories[static_cast<size_t>(category)];
        keeps = [spellCategory](SpellDef spellDef) {
            return GamedataExtensions::ExistsInCategory(spellDef, spellCategory);
        };
    }
    if (!keeps) {
        return;
    }
    for (size_t index = _filteredSpellDefs.size(); index-- > 0;) {
        if (!keeps(_filteredSpellDefs[index])) {
            _filteredSpellDefs.erase(_filteredSpellDefs.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

void SpellInventoryFilterSortController::SortSpells() {
    _spellSorter->Sort(_filteredSpellDefs);
}

void SpellInventoryFilterSortController::ViewLoaded(const Ref<FilterSortView>& view, const Action& finished) {
    _view = view;
    std::vector<std::string> filters;
    for (const CustomFilter& filter : _customFilters) {
        filters.push_back(_lm->Localize(filter.NameKey));
    }
    for (const Gamedata::SpellCategory* category : _spellCategories) {
        filters.push_back(_lm->Localize(Str(category->NameKey())));
    }
    _view->SetData(std::move(filters), std::nullopt, _selectedFilterIndex, -1, std::nullopt, true);
    if (finished) {
        finished();
    }
}

std::string SpellInventoryFilterSortController::GetSelectedFilterNameKey() const {
    if (IsValidIndex(_customFilters, _selectedFilterIndex)) {
        return _customFilters[static_cast<size_t>(_selectedFilterIndex)].NameKey;
    }
    const int category = _selectedFilterIndex - CUSTOM_FILTER_COUNT;
    if (_selectedFilterIndex >= 0 && IsValidIndex(_spellCategories, category)) {
        return std::string(Str(_spellCategories[static_cast<size_t>(category)]->NameKey()));
    }
    return {};
}

void SpellInventoryFilterSortController::HandleDispatchAction(DSpellInventoryFilterSortRequestAction) {
    if (_view) {
        _view->Show(true);
    }
}

void SpellInventoryFilterSortController::HandleDispatchAction(DFilterSortViewClosedAction action) {
    if (!_view || action.View != _view) {
        return;
    }
    if (action.FilterIndex != _selectedFilterIndex) {
        FilterSpells(action.FilterIndex);
        SortSpells();
    }
    _dispatchSystem->Dispatch(DSpellInventoryFilterSortCompleteAction{});
    _view->Show(false);
}

void SpellInventoryFilterSortController::HandleDispatchAction(UI::DViewAction action) {
    if (_view && action.ActionType == UI::DViewAction::Type::Back && action.View == _view) {
        _view->Show(false);
    }
}

}  // namespace Taviolo
