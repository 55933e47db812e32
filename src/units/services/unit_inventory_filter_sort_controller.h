#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "framework/logging/log.h"
#include "framework/tessark.h"
#include "framework/views/view_actions.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"
#include "units/model/filter_sort_actions.h"

namespace Tessark {
class LocalizationManager;
}

namespace Tessark::UI {
class ViewController;
}

namespace Engine {
class TextGraphic;
}

namespace Taviolo {

class FilterSortView;
class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;
class UnitSorter;

/// Narrows the collection's unit definitions, owned or not, by one filter and puts them in one of its
/// orders, through its own filter and sort popup.
///
/// Filter -1 is every unit, 0 to 2 the favourite, unlocked and locked units, and from 3 on the categories.
/// Sort -1 is the default order, 0 to 13 the custom ones. Units that can be unlocked now always lead.
class UnitInventoryFilterSortController final
    : public Object,
      public Loggable<LogCategory::Ui>,
      public Handles<DUnitInventoryFilterSortRequestAction, DFilterSortViewClosedAction, UI::DViewAction> {
public:
    using UnitDef = const Gamedata::Unit*;
    using UnitDefs = std::vector<UnitDef>;
    /// Shared with the screen, which sees the hidden units that are not owned removed from its list.
    using SharedUnitDefs = std::shared_ptr<UnitDefs>;
    using SortFunc = Callback<void(UnitDefs&)>;

    struct CustomFilter {
        std::string NameKey;
        std::function<bool(UnitDef)> FilterPassCondition;
    };

    struct CustomSort {
        std::string NameKey;
        std::function<int(UnitDef, UnitDef)> Comparer;
        /// Writes the stat that the list is ordered by; null for an order with no value to show.
        std::function<void(uint64_t, const Ref<TextGraphic>&)> SetCustomLabelAction;
    };

    static constexpr int CUSTOM_FILTER_COUNT = 3;

    /// `finished` runs once the popup has loaded. Without `specificUnitDefs` it works on every obtainable
    /// unit; `customUnitsSortFunc` takes the place of the default order.
    void Initialize(Action finished, int selectedFilterIndex, int selectedSortIndex,
                    SharedUnitDefs specificUnitDefs = nullptr, SortFunc customUnitsSortFunc = nullptr);
    void Shutdown();

    /// Refilled by every change of filter or order.
    const UnitDefs& FilteredUnits() const { return _filteredUnitDefs; }
    int SelectedFilterIndex() const { return _selectedFilterIndex; }
    int SelectedSortIndex() const { return _selectedSortIndex; }
    Ref<Taviolo::UnitSorter> UnitSorter() const { return _unitSorter; }

    /// Empty for "all" and "default".
    std::string GetSelectedFilterNameKey() const;
    std::string GetSelectedSortNameKey() const;

    /// Shows the unit's value of the stat that the list is ordered by. False when the order has none.
    bool TrySetCustomSortLabel(uint64_t unitId, const Ref<TextGraphic>& label) const;

    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DUnitInventoryFilterSortRequestAction action) override;
    void HandleDispatchAction(DFilterSortViewClosedAction action) override;
    void HandleDispatchAction(UI::DViewAction action) override;

    void BuildCategories();
    void BuildCustomFilters();
    void BuildCustomSorts();
    void FilterUnits(int filterIndex);
    void SortUnits(int sortIndex);
    void ViewLoaded(const Ref<FilterSortView>& view, const Action& finished);

    /// Writes an owned unit's stat from its record and another's from its base stats.
    template <class Value, class BaseValue>
    void WriteStat(uint64_t unitId, const Ref<TextGraphic>& label, bool asPercent,
                   Value (Serverproto::Unit::*stat)() const,
                   BaseValue (Gamedata::UnitStats::*baseStat)() const) const;

    Inject<UI::ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Taviolo::UnitSorter> _unitSorter{this};
    Inject<InventoryUtility> _inventoryUtility{this};

    Ref<FilterSortView> _view;
    SharedUnitDefs _allUnitDefs;
    UnitDefs _filteredUnitDefs;
    std::vector<const Gamedata::UnitCategory*> _unitCategories;
    std::vector<CustomFilter> _customFilters;
    std::vector<CustomSort> _customSorts;
    SortFunc _customUnitsSortFunc;
    int _selectedFilterIndex = -1;
    int _selectedSortIndex = -1;
    bool _isShutdown = false;
};

}  // namespace Taviolo
