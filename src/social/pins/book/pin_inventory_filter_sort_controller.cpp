/*
 * Keeps the full list of pin collections and a filtered copy of it, and runs the view in which the
 * player picks the filter. One index names the choice everywhere: custom filters come first, then
 * one category for each collection, and a negative index means no filter. Initialize filters at
 * once and loads the view; after that, dispatched actions show it, apply its choice or hide it.
 */
#include "social/pins/book/pin_inventory_filter_sort_controller.h"

#include "engine/core/lists.h"
#include "framework/localization/localization_manager.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "units/widgets/filter_sort_view.h"

namespace Taviolo {

REGISTER_TYPE(PinInventoryFilterSortController);

void PinInventoryFilterSortController::Initialize(Action finished, int selectedFilterIndex,
                                                  std::optional<Collections> specificPinDefs) {
    // Without a given list, all collections in the game data are used.
    _allPinDefs = specificPinDefs ? std::move(*specificPinDefs) : _gamedataDC->GetPinPageCollections();
    _filteredPinDefs = _allPinDefs;
    // There is one category per collection, in the same order, and two collections with the same
    // title give two equal entries.
    _pinCategories = Lists::Transform(_allPinDefs, [](const Gamedata::PinPageCollection* collection) {
        return std::string(Gamedata::Str(collection ? collection->Title() : nullptr));
    });
    _customFilters.clear();
    // Filtering does not wait for the view, so the filtered list and the selected name are ready
    // before it loads.
    FilterPins(selectedFilterIndex);
    _viewController->Load<FilterSortView>(
        {this, [this, finished](const Ref<FilterSortView>& view) { ViewLoaded(view, finished); }},
        {this, &PinInventoryFilterSortController::IsShutdown}, false);
    _dispatchSystem->Register(this);
}

void PinInventoryFilterSortController::Shutdown() {
    _isShutdown = true;
    _dispatchSystem->Unregister(this);
    // The member is emptied as the view is released, so the handlers, which check it, no longer
    // act on it.
    _viewController->Release(std::exchange(_view, nullptr));
}

// The options are added in the order that FilterPins decodes, custom filters and then categories;
// changing one order without the other would select the wrong filter. The finished callback runs
// once the view has its data.
void PinInventoryFilterSortController::ViewLoaded(const Ref<FilterSortView>& view, const Action& finished) {
    _view = view;
    std::vector<std::string> options;
    for (const CustomFilter& filter : _customFilters) {
        options.push_back(_lm->Localize(filter.NameKey));
    }
    for (const std::string& category : _pinCategories) {
        options.push_back(_lm->Localize(category));
    }
    _view->SetData(std::move(options), std::nullopt, _selectedFilterIndex, -1, std::nullopt, true);
    if (finished) {
        finished();
    }
}

void PinInventoryFilterSortController::FilterPins(int filterIndex) {
    _selectedFilterIndex = filterIndex;
    // Each filter starts again from the full list, so choices replace one another and do not add
    // up.
    _filteredPinDefs = _allPinDefs;
    if (filterIndex < 0) {
        return;
    }
    std::function<bool(const Gamedata::PinPageCollection*)> keeps;
    const int customCount = static_cast<int>(_customFilters.size());
    if (filterIndex < customCount) {
        keeps = _customFilters[static_cast<size_t>(filterIndex)].FilterPassCondition;
    } else if (IsValidIndex(_pinCategories, filterIndex - customCount)) {
        const std::string category = _pinCategories[static_cast<size_t>(filterIndex - customCount)];
        // Matching is by title, so collections that share the chosen title are all kept.
        keeps = [category](const Gamedata::PinPageCollection* collection) {
            return Gamedata::Str(collection ? collection->Title() : nullptr) == category;
        };
    }
    if (keeps) {
        std::erase_if(_filteredPinDefs,
                      [&](const Gamedata::PinPageCollection* each) { return !keeps(each); });
    }
}

// Decodes the index in the same way as FilterPins and gives an empty key when nothing valid is
// selected; PinCollectionView hides its filter label for such a key.
std::string PinInventoryFilterSortController::GetSelectedFilterNameKey() const {
    const int customCount = static_cast<int>(_customFilters.size());
    if (_selectedFilterIndex < 0) {
        return {};
    }
    if (_selectedFilterIndex < customCount) {
        return _customFilters[static_cast<size_t>(_selectedFilterIndex)].NameKey;
    }
    if (IsValidIndex(_pinCategories, _selectedFilterIndex - customCount)) {
        return _pinCategories[static_cast<size_t>(_selectedFilterIndex - customCount)];
    }
    return {};
}

void PinInventoryFilterSortController::HandleDispatchAction(DPinInventoryFilterSortRequestAction) {
    // A request that comes before the view has loaded is dropped, not remembered.
    if (_view) {
        _view->Show(true);
    }
}

/// The book is filled again even when the filter has not changed.
void PinInventoryFilterSortController::HandleDispatchAction(DFilterSortViewClosedAction action) {
    // The action names the view it came from, so the closing of some other filter view is ignored.
    if (!_view || action.View != _view) {
        return;
    }
    if (action.FilterIndex != _selectedFilterIndex) {
        FilterPins(action.FilterIndex);
    }
    // The new filter is applied before this is sent, so listeners that read the filtered list get
    // the new one.
    _dispatchSystem->Dispatch(DPinInventoryFilterSortCompleteAction{});
    _view->Show(false);
}

// Going back only hides the view: the filter stays as it was and no completion is sent.
void PinInventoryFilterSortController::HandleDispatchAction(UI::DViewAction action) {
    if (_view && action.ActionType == UI::DViewAction::Type::Back && action.View == _view) {
        _view->Show(false);
    }
}

}  // namespace Taviolo
