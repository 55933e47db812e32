/*
 * Works out which units a collection screen lists and in what order, and ties that to a popup
 * where the player picks both. The full list is reduced once at set-up, then filtered into a
 * second list that is sorted in place, so a new order alone needs no new filtering. Two indexes
 * hold the choice, and the tables of filters and sorts give them their meaning. The popup reports
 * its choice through the dispatcher, and a completion action tells listeners when the refreshed
 * list can be read.
 */
#include "units/services/unit_inventory_filter_sort_controller.h"

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "framework/controls/label.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/views/view_controller.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "units/model/unit_sorter.h"
#include "units/services/inventory_filter.h"
#include "units/widgets/filter_sort_view.h"

namespace Taviolo {

REGISTER_TYPE(UnitInventoryFilterSortController);

void UnitInventoryFilterSortController::Initialize(Action finished, int selectedFilterIndex,
                                                   int selectedSortIndex, SharedUnitDefs specificUnitDefs,
                                                   SortFunc customUnitsSortFunc) {
    _allUnitDefs = specificUnitDefs ? std::move(specificUnitDefs)
                                    : std::make_shared<UnitDefs>(_gamedataDC->GetObtainableUnitDefinitions());
    _customUnitsSortFunc = std::move(customUnitsSortFunc);
    InventoryFilter::RemoveHiddenUnowned(*_allUnitDefs,
                                         [this](uint64_t id) { return _playerDC->GetUnit(id) != nullptr; });
    // The tables come first because filtering and sorting look their index up in them; with no
    // sorts built, a valid sort index would fall through to the default order.
    BuildCategories();
    BuildCustomFilters();
    BuildCustomSorts();
    FilterUnits(selectedFilterIndex);
    SortUnits(selectedSortIndex);

    _viewController->Load<FilterSortView>(
        {this, [this, finished](const Ref<FilterSortView>& view) { ViewLoaded(view, finished); }},
        {this, &UnitInventoryFilterSortController::IsShutdown}, false);
    _dispatchSystem->Register(this);
}

void UnitInventoryFilterSortController::Shutdown() {
    _isShutdown = true;
    _dispatchSystem->Unregister(this);
    // The member is emptied before the release begins, so a handler that runs meanwhile finds no
    // popup to act on.
    _viewController->Release(std::exchange(_view, nullptr));
}

void UnitInventoryFilterSortController::BuildCategories() {
    _unitCategories = InventoryFilter::SortedCategories<Gamedata::UnitCategory>(
        *_allUnitDefs, [this](uint64_t id) { return _gamedataDC->GetUnitCategory(id); }, *_lm);
}

void UnitInventoryFilterSortController::BuildCustomFilters() {
    const auto isOwned = [this](UnitDef unitDef) { return _playerDC->GetUnit(unitDef->Id()) != nullptr; };
    // The order matters: a filter's index is its position here. The number of rows has to equal
    // CUSTOM_FILTER_COUNT, which is handed on separately and puts the first category at index 3.
    _customFilters = {
        {"UNIT_INVENTORY_FILTER_FAVORITE",
         [this](UnitDef unitDef) { return _playerDC->IsUnitFavorite(unitDef->Id()); }},
        {"UNIT_INVENTORY_FILTER_UNLOCKED", isOwned},
        {"UNIT_INVENTORY_FILTER_LOCKED", [isOwned](UnitDef unitDef) { return !isOwned(unitDef); }},
    };
}

void UnitInventoryFilterSortController::BuildCustomSorts() {
    using Unit = Serverproto::Unit;
    using Stats = Gamedata::UnitStats;
    const Ref<Taviolo::UnitSorter> sorter = _unitSorter;
    const auto by = [sorter](int (Taviolo::UnitSorter::*compare)(UnitDef, UnitDef) const) {
        return [sorter, compare](UnitDef left, UnitDef right) { return ((*sorter).*compare)(left, right); };
    };
    // The two getters may return different number types, so both are deduced; WriteStat brings
    // them to double.
    const auto stat = [this]<class Value, class BaseValue>(bool asPercent, Value (Unit::*value)() const,
                                                           BaseValue (Stats::*baseValue)() const) {
        return [this, asPercent, value, baseValue](uint64_t unitId, const Ref<TextGraphic>& label) {
            WriteStat(unitId, label, asPercent, value, baseValue);
        };
    };
    using S = Taviolo::UnitSorter;
    // A row's position is its sort index: 3 orders by offense and writes a whole number, 7 orders
    // by crit chance and writes a percentage. The first three rows have no label writer, which
    // makes TrySetCustomSortLabel return false for them. Inserting a row shifts the indexes after
    // it.
    _customSorts = {
        {"UNIT_INVENTORY_SORT_RARITY", by(&S::CompareRarity), nullptr},
        {"UNIT_INVENTORY_SORT_LEVEL", by(&S::CompareLevel), nullptr},
        {"UNIT_INVENTORY_SORT_GEAR_TIER", by(&S::CompareGearTier), nullptr},
        {"UNIT_STAT_OFFENSE", by(&S::CompareOffense), stat(false, &Unit::offense, &Stats::Offense)},
        {"UNIT_STAT_DEFENSE", by(&S::CompareDefense), stat(false, &Unit::defense, &Stats::Defense)},
        {"UNIT_STAT_HEALTH", by(&S::CompareHealth), stat(false, &Unit::health, &Stats::Health)},
        {"UNIT_STAT_RECOVERY", by(&S::CompareRecovery), stat(false, &Unit::recovery, &Stats::Recovery)},
        {"UNIT_STAT_CRIT_CHANCE", by(&S::CompareCritChance),
         stat(true, &Unit::crit_chance, &Stats::CritChance)},
        {"UNIT_STAT_CRIT_POWER", by(&S::CompareCritPower), stat(true, &Unit::crit_power, &Stats::CritPower)},
        {"UNIT_STAT_SPEED", by(&S::CompareSpeed), stat(false, &Unit::speed, &Stats::Speed)},
        {"UNIT_STAT_POTENCY", by(&S::ComparePotency), stat(true, &Unit::potency, &Stats::Potency)},
        {"UNIT_STAT_TENACITY", by(&S::CompareTenacity), stat(true, &Unit::tenacity, &Stats::Tenacity)},
        {"UNIT_STAT_ACCURACY", by(&S::CompareAccuracy), stat(true, &Unit::accuracy, &Stats::Accuracy)},
        {"UNIT_STAT_EVASION", by(&S::CompareEvasion), stat(true, &Unit::evasion, &Stats::Evasion)},
    };
}

template <class Value, class BaseValue>
void UnitInventoryFilterSortController::WriteStat(uint64_t unitId, const Ref<TextGraphic>& label,
                                                  bool asPercent, Value (Serverproto::Unit::*stat)() const,
                                                  BaseValue (Gamedata::UnitStats::*baseStat)() const) const {
    double value = 0;
    if (const Message<Serverproto::Unit> unit = _playerDC->GetUnit(unitId)) {
        value = static_cast<double>(((*unit).*stat)());
    } else {
        const Gamedata::Unit* unitDef = _gamedataDC->GetUnitDefinition(unitId);
        // A unit that is not owned and keeps its details a mystery gets a blank label in place of
        // a number.
        if (unitDef != nullptr && unitDef->MysteryDetails()) {
            label->SetText(" ");
            return;
        }
        // An unknown id, or a definition without base stats, is read as an empty record instead of
        // being dereferenced.
        value = static_cast<double>((OrEmpty(OrEmpty(unitDef).BaseStats()).*baseStat)());
    }
    if (asPercent) {
        // The value is a fraction: 0.255 is written as 25.50 percent.
        label->SetText(Format("{0:P2}", value));
    } else {
        // Decimals are dropped, not rounded: 1234.9 shows as 1234.
        TextUtil::SetNumber(label, Engine::Saturating::Truncate<int64_t>(value));
    }
}

// Refills the list from the full one and leaves its order open, so SortUnits has to follow.
void UnitInventoryFilterSortController::FilterUnits(int filterIndex) {
    _selectedFilterIndex = filterIndex;
    InventoryFilter::Apply(filterIndex, *_allUnitDefs, _customFilters, CUSTOM_FILTER_COUNT, _unitCategories,
                           _filteredUnitDefs);
}

void UnitInventoryFilterSortController::SortUnits(int sortIndex) {
    _selectedSortIndex = sortIndex;
    // Index -1, or one past the table, goes to the order the screen supplied if there is one, else
    // to the sorter's own.
    if (IsValidIndex(_customSorts, sortIndex)) {
        Lists::Sort(_filteredUnitDefs, _customSorts[static_cast<size_t>(sortIndex)].Comparer);
    } else if (_customUnitsSortFunc) {
        _customUnitsSortFunc(_filteredUnitDefs);
    } else {
        _unitSorter->Sort(_filteredUnitDefs);
    }
    const auto canUnlockNow = [this](UnitDef unitDef) {
        return !_playerDC->GetUnit(unitDef->Id()) && _inventoryUtility->CanPromoteUnit(unitDef);
    };
    // Being stable, the split keeps the chosen order inside both groups: A, B, C, D with B and D
    // unlockable becomes B, D, A, C.
    std::stable_partition(_filteredUnitDefs.begin(), _filteredUnitDefs.end(), canUnlockNow);
}

void UnitInventoryFilterSortController::ViewLoaded(const Ref<FilterSortView>& view, const Action& finished) {
    _view = view;
    std::vector<std::string> filters = InventoryFilter::FilterNames(_customFilters, _unitCategories, *_lm);
    std::vector<std::string> sorts;
    // Pushed in table order, so the index the popup sends back is an index into _customSorts.
    for (const CustomSort& sort : _customSorts) {
        sorts.push_back(_lm->Localize(sort.NameKey));
    }
    _view->SetData(std::move(filters), std::move(sorts), _selectedFilterIndex, _selectedSortIndex,
                   std::nullopt, true);
    if (finished) {
        finished();
    }
}

std::string UnitInventoryFilterSortController::GetSelectedFilterNameKey() const {
    return InventoryFilter::NameKey(_selectedFilterIndex, _customFilters, CUSTOM_FILTER_COUNT,
                                    _unitCategories);
}

std::string UnitInventoryFilterSortController::GetSelectedSortNameKey() const {
    return IsValidIndex(_customSorts, _selectedSortIndex)
               ? _customSorts[static_cast<size_t>(_selectedSortIndex)].NameKey
               : std::string();
}

// On false the label is left untouched, so the caller can fill it in its own way.
bool UnitInventoryFilterSortController::TrySetCustomSortLabel(uint64_t unitId,
                                                              const Ref<TextGraphic>& label) const {
    if (!IsValidIndex(_customSorts, _selectedSortIndex)) {
        return false;
    }
    const CustomSort& sort = _customSorts[static_cast<size_t>(_selectedSortIndex)];
    if (!sort.SetCustomLabelAction) {
        return false;
    }
    sort.SetCustomLabelAction(unitId, label);
    return true;
}

void UnitInventoryFilterSortController::HandleDispatchAction(DUnitInventoryFilterSortRequestAction) {
    if (_view) {
        _view->Show(true);
    }
}

void UnitInventoryFilterSortController::HandleDispatchAction(DFilterSortViewClosedAction action) {
    if (!_view || action.View != _view) {
        return;
    }
    // A new filter refills the list and loses its order, so sorting follows even when the sort
    // index is the same. If neither index changed, the list stands as it is.
    if (action.FilterIndex != _selectedFilterIndex) {
        FilterUnits(action.FilterIndex);
        SortUnits(action.SortIndex);
    } else if (action.SortIndex != _selectedSortIndex) {
        SortUnits(action.SortIndex);
    }
    // Sent even when nothing changed, and after the list is refreshed, so a listener that reads
    // FilteredUnits gets the new result.
    _dispatchSystem->Dispatch(DUnitInventoryFilterSortCompleteAction{});
    _view->Show(false);
}

// Back hides the popup and does no more here: list and indexes stay as they are, and no completion
// action is sent.
void UnitInventoryFilterSortController::HandleDispatchAction(UI::DViewAction action) {
    if (_view && action.ActionType == UI::DViewAction::Type::Back && action.View == _view) {
        _view->Show(false);
    }
}

}  // namespace Taviolo
