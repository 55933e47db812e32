#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/dispatch/dispatch_system.h"
#include "framework/tessark.h"
#include "framework/views/view_actions.h"
#include "gamedata/tables.h"
#include "social/pins/model/pin_actions.h"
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

/// Narrows the pin book to one collection, through the shared filter popup. Each collection is a category of
/// its own, named by its title.
class PinInventoryFilterSortController final
    : public Object,
      public Handles<DPinInventoryFilterSortRequestAction, DFilterSortViewClosedAction, UI::DViewAction> {
public:
    using Collections = std::vector<const Gamedata::PinPageCollection*>;

    struct CustomFilter {
        std::string NameKey;
        std::function<bool(const Gamedata::PinPageCollection*)> FilterPassCondition;
    };

    /// Without `specificPinDefs` it works on every collection of the game data.
    void Initialize(Action finished, int selectedFilterIndex,
                    std::optional<Collections> specificPinDefs = std::nullopt);
    void Shutdown();

    /// -1 lets every collection through, and so does an index past the last category.
    void FilterPins(int filterIndex);
    const Collections& FilteredPins() const { return _filteredPinDefs; }
    int SelectedFilterIndex() const { return _selectedFilterIndex; }
    /// Empty without a filter; otherwise a text key.
    std::string GetSelectedFilterNameKey() const;
    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DPinInventoryFilterSortRequestAction action) override;
    void HandleDispatchAction(DFilterSortViewClosedAction action) override;
    void HandleDispatchAction(UI::DViewAction action) override;
    void ViewLoaded(const Ref<FilterSortView>& view, const Action& finished);

    Inject<UI::ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<LocalizationManager> _lm{this};

    Ref<FilterSortView> _view;
    Collections _allPinDefs;
    Collections _filteredPinDefs;
    std::vector<std::string> _pinCategories;
    std::vector<CustomFilter> _customFilters;
    int _selectedFilterIndex = -1;
    bool _isShutdown = false;
};

}  // namespace Taviolo
