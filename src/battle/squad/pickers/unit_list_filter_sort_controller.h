/*
 * Narrows a picker's units to those one chosen category keeps. The full list is shared with the
 * caller while the filtered result is a vector of the controller's own, and an index into the
 * category list records the choice. Requests to filter, the closing of the filter view and its
 * view actions arrive as dispatched actions; callers can also filter directly by a category id and
 * then read the result.
 */
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/model/squad_select_actions.h"
#include "framework/dispatch/dispatch_system.h"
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

namespace Taviolo {

class FilterSortView;
class GamedataDomainController;
class PlayerDomainController;

/// Narrows the picker's units by the categories they belong to, and by a recommendation.
class UnitListFilterSortController final
    : public Object,
      public Handles<DUnitListFilterSortRequestAction, DFilterSortViewClosedAction, UI::DViewAction> {
public:
    using Units = std::vector<Message<Serverproto::Unit>>;

    /// One entry of the filter list.
    class SortCategory {
    public:
        // Entries are held by this base type, so deletion through it must reach the derived
        // destructor.
        virtual ~SortCategory() = default;
        virtual std::string CategoryName() const = 0;
        virtual uint64_t Id() const = 0;
        virtual bool IsHighlighted() const = 0;
        virtual int SortOrder() const = 0;
        /// Removes, in place, the units that the entry does not keep.
        virtual void FilterUnits(Units& units) const = 0;
    };

    class SortByCategory;
    class SortByRecommendation;

    /// `availableUnits` is the picker's own list, from which the hidden units that are not owned are removed.
    void Initialize(Action finished, std::shared_ptr<Units> availableUnits,
                    const Gamedata::BattleRestriction* battleRestriction,
                    const Gamedata::UnitRecommendation* recommendedUnits);
    void FilterByUnitCategoryId(uint64_t unitCategoryId);
    // The optional keeps "no category" apart from every id, 0 included.
    std::optional<uint64_t> GetSelectedFilterUnitCategoryId() const;
    void Shutdown();

    // Refers to the controller's own vector, so a later filter shows through it; copy it to keep a
    // result.
    const Units& FilteredUnits() const { return _filteredUnitDefs; }
    int SelectedFilterIndex() const { return _selectedFilterIndex; }
    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DUnitListFilterSortRequestAction action) override;
    void HandleDispatchAction(DFilterSortViewClosedAction action) override;
    void HandleDispatchAction(UI::DViewAction action) override;

    void FilterUnits(int index);
    void ViewLoaded(const Ref<FilterSortView>& view, const Action& finished);

    Inject<UI::ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<LocalizationManager> _lm{this};

    Ref<FilterSortView> _view;
    std::shared_ptr<Units> _allUnitDefs;
    // Kept apart from _allUnitDefs because a category erases units in place.
    Units _filteredUnitDefs;
    std::vector<std::shared_ptr<SortCategory>> _unitCategories;
    // -1 is no valid index into _unitCategories, so it stands for no choice.
    int _selectedFilterIndex = -1;
    bool _isShutdown = false;
};

}  // namespace Taviolo
