/*
 * Works out which filters the unit picker offers and keeps the list of units that pass the chosen
 * one. Initialize removes hidden units the player does not own, gathers the categories of the
 * rest, adds an optional recommendation, sorts the entries and loads the filter popup. A filter is
 * known by its index in that sorted list, and -1 means none. When the popup closes or a category
 * is requested by id, the filtered list is updated and a completion action tells the picker to
 * read it.
 */
#include "battle/squad/pickers/unit_list_filter_sort_controller.h"

#include "battle/model/battle_restriction_evaluator.h"
#include "battle/services/battle_restriction_utility.h"
#include "engine/core/culture.h"
#include "engine/core/lists.h"
#include "engine/core/ordered_set.h"
#include "framework/localization/localization_manager.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/gamedata_extensions.h"
#include "gamedata/owned_records.h"
#include "player/model/player_domain_controller.h"
#include "units/widgets/filter_sort_view.h"

namespace Taviolo {

REGISTER_TYPE(UnitListFilterSortController);

/// The units of one category.
class UnitListFilterSortController::SortByCategory final : public SortCategory {
public:
    // The category is not owned and must not be null; Initialize creates an entry only after the
    // lookup has found one.
    SortByCategory(const Gamedata::UnitCategory* category, bool isHighlighted)
        : _category(category), _isHighlighted(isHighlighted) {}

    // Returns the localization key, not display text; the callers localize it.
    std::string CategoryName() const override { return std::string(Str(_category->NameKey())); }
    uint64_t Id() const override { return _category->Id(); }
    bool IsHighlighted() const override { return _isHighlighted; }
    int SortOrder() const override { return _category->SortOrder(); }
    void FilterUnits(Units& units) const override {
        // Walks backwards so that an erase shifts only units already checked: after index 1 of
        // three is removed, index 0 is still in place to be checked next. An empty list ends at
        // once, because the test sees 0 before the decrement matters.
        for (size_t index = units.size(); index-- > 0;) {
            if (!GamedataExtensions::ExistsInCategory(Serverproto::Definition(*units[index]), _category)) {
                units.erase(units.begin() + static_cast<std::ptrdiff_t>(index));
            }
        }
    }

private:
    const Gamedata::UnitCategory* _category;
    bool _isHighlighted;
};

/// The units that a recommendation's restriction allows.
class UnitListFilterSortController::SortByRecommendation final : public SortCategory {
public:
    SortByRecommendation(const Gamedata::UnitRecommendation* recommendation,
                         const Gamedata::BattleRestriction* restriction)
        : _recommendation(recommendation), _restriction(restriction) {}

    std::string CategoryName() const override { return std::string(Str(_recommendation->NameKey())); }
    uint64_t Id() const override { return _recommendation->Id(); }
    // A recommendation is highlighted regardless of the battle's restriction, unlike a category,
    // which is highlighted only if the restriction names it.
    bool IsHighlighted() const override { return true; }
    int SortOrder() const override { return 0; }
    void FilterUnits(Units& units) const override {
        std::erase_if(units, [this](const Message<Serverproto::Unit>& unit) {
            return !BattleRestrictionEvaluator::IsUnitAllowed(unit, _restriction);
        });
    }

private:
    const Gamedata::UnitRecommendation* _recommendation;
    const Gamedata::BattleRestriction* _restriction;
};

// The list must not be null and stays shared with the caller, who sees the removals made here.
void UnitListFilterSortController::Initialize(Action finished, std::shared_ptr<Units> availableUnits,
                                              const Gamedata::BattleRestriction* battleRestriction,
                                              const Gamedata::UnitRecommendation* recommendedUnits) {
    _allUnitDefs = std::move(availableUnits);
    _filteredUnitDefs = *_allUnitDefs;
    Units& all = *_allUnitDefs;
    for (size_t index = all.size(); index-- > 0;) {
        const Gamedata::Unit* unitDef = _gamedataDC->GetUnitDefinition(all[index]->definition_id());
        // Hidden units stay if the player owns them; only the hidden ones that are not owned are
        // removed.
        if (OrEmpty(unitDef).IsHidden() && !_playerDC->GetUnit(all[index]->definition_id())) {
            all.erase(all.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
    // Gathered after the removal, so a category found only on removed units gets no filter. The
    // set keeps a category shared by several units from being listed twice.
    OrderedSet<uint64_t> categoryIds;
    for (const Message<Serverproto::Unit>& unit : all) {
        for (const uint64_t categoryId :
             List(OrEmpty(_gamedataDC->GetUnitDefinition(unit->definition_id())).Categories())) {
            categoryIds.insert(categoryId);
        }
    }
    // Stays empty without a restriction, so no category is highlighted and the first sort key is
    // equal for every entry.
    std::set<uint64_t> restricted;
    if (battleRestriction != nullptr) {
        restricted = BattleRestrictionUtility::GetAllRestrictedUnitCategoryIds(battleRestriction);
    }
    for (const uint64_t categoryId : categoryIds) {
        // An id without a category record is dropped, which is what keeps the entries' pointers
        // valid to read.
        if (const Gamedata::UnitCategory* category = _gamedataDC->GetUnitCategory(categoryId)) {
            _unitCategories.push_back(
                std::make_shared<SortByCategory>(category, restricted.contains(categoryId)));
        }
    }
    if (recommendedUnits != nullptr) {
        _unitCategories.push_back(std::make_shared<SortByRecommendation>(
            recommendedUnits, _gamedataDC->GetBattleRestriction(recommendedUnits->UnitRestriction())));
    }
    // Restricted categories come first, since negating the test makes them the smaller value; one
    // with sort order 9 still precedes an unrestricted one with sort order 1. The order must be
    // settled before an index is stored or given to the view, because both refer to positions in
    // this list.
    Lists::Sort(_unitCategories, [this, &restricted](const std::shared_ptr<SortCategory>& left,
                                                     const std::shared_ptr<SortCategory>& right) {
        if (const int order =
                Lists::Compare(!restricted.contains(left->Id()), !restricted.contains(right->Id()));
            order != 0) {
            return order;
        }
        if (const int order = Lists::Compare(left->SortOrder(), right->SortOrder()); order != 0) {
            return order;
        }
        // Ties are settled by the localized names, so the order may differ between languages.
        return Culture::Current()->Compare(_lm->Localize(left->CategoryName()),
                                           _lm->Localize(right->CategoryName()));
    });
    // Copies the list again now that the removals are done, so the unfiltered result holds no
    // removed unit.
    FilterUnits(-1);
    // The finished callback runs from ViewLoaded, so the picker is not filled before the filter
    // popup is ready.
    _viewController->Load<FilterSortView>(
        {this, [this, finished](const Ref<FilterSortView>& view) { ViewLoaded(view, finished); }},
        {this, &UnitListFilterSortController::IsShutdown}, false);
    _dispatchSystem->Register(this);
}

void UnitListFilterSortController::ViewLoaded(const Ref<FilterSortView>& view, const Action& finished) {
    _view = view;
    std::vector<std::string> filters;
    std::vector<int> highlighted;
    // Names are added in the order of _unitCategories, because the index that the popup reports on
    // closing is used directly on that list. The highlighted entries are positions in the same
    // order.
    for (int index = 0; index < std::ssize(_unitCategories); ++index) {
        const auto& entry = _unitCategories[static_cast<size_t>(index)];
        filters.push_back(_lm->Localize(entry->CategoryName()));
        if (entry->IsHighlighted()) {
            highlighted.push_back(index);
        }
    }
    _view->SetData(std::move(filters), std::nullopt, _selectedFilterIndex, -1, std::move(highlighted), true);
    if (finished) {
        finished();
    }
}

void UnitListFilterSortController::FilterUnits(int index) {
    _selectedFilterIndex = index;
    // Starts from the full list each time, so filters replace each other and do not add up:
    // choosing one category and then another shows the whole second category. An index out of
    // range, such as -1, leaves the full list.
    _filteredUnitDefs = *_allUnitDefs;
    if (IsValidIndex(_unitCategories, index)) {
        _unitCategories[static_cast<size_t>(index)]->FilterUnits(_filteredUnitDefs);
    }
}

void UnitListFilterSortController::FilterByUnitCategoryId(uint64_t unitCategoryId) {
    // Turns an id into a position: among ids 7, 4 and 9, id 9 gives 2, while id 5 is not found and
    // gives -1, which shows every unit.
    const auto found =
        std::find_if(_unitCategories.begin(), _unitCategories.end(),
                     [unitCategoryId](const auto& entry) { return entry->Id() == unitCategoryId; });
    const int index = found != _unitCategories.end() ? static_cast<int>(found - _unitCategories.begin()) : -1;
    FilterUnits(index);
    if (_view) {
        _view->SelectFilter(index, true);
    }
    // Sent after filtering, because the picker's handler reads FilteredUnits when it receives
    // this.
    _dispatchSystem->Dispatch(DUnitListViewFilterSortCompleteAction{});
}

std::optional<uint64_t> UnitListFilterSortController::GetSelectedFilterUnitCategoryId() const {
    if (!IsValidIndex(_unitCategories, _selectedFilterIndex)) {
        return std::nullopt;
    }
    // Gives the id and not the index, since a position holds only for this set of units while the
    // id can be looked up again in another.
    return _unitCategories[static_cast<size_t>(_selectedFilterIndex)]->Id();
}

void UnitListFilterSortController::HandleDispatchAction(DUnitListFilterSortRequestAction) {
    if (_view) {
        // The view was loaded by Initialize but not shown by ViewLoaded; a request only has to
        // reveal it.
        _view->Show(true);
    }
}

void UnitListFilterSortController::HandleDispatchAction(DFilterSortViewClosedAction action) {
    if (!_view || action.View != _view) {
        return;
    }
    // An unchanged choice skips the filtering, but the completion action is still sent and the
    // popup is still hidden.
    if (action.FilterIndex != _selectedFilterIndex) {
        FilterUnits(action.FilterIndex);
    }
    _dispatchSystem->Dispatch(DUnitListViewFilterSortCompleteAction{});
    _view->Show(false);
}

void UnitListFilterSortController::HandleDispatchAction(UI::DViewAction action) {
    // Going back hides the popup without touching the filter, so no completion action is needed.
    if (_view && action.ActionType == UI::DViewAction::Type::Back && action.View == _view) {
        _view->Show(false);
    }
}

void UnitListFilterSortController::Shutdown() {
    // IsShutdown was handed to the view load as its check, so the flag is set before anything is
    // released.
    _isShutdown = true;
    _dispatchSystem->Unregister(this);
    // Clears _view as it is released, so the handlers' null checks hold from then on. It may
    // already be null if the view had not arrived.
    _viewController->Release(std::exchange(_view, nullptr));
}

}  // namespace Taviolo
