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
class SpellSorter;

/// Narrows the collection's spell definitions, owned or not, by one filter, in the one order of spells.
///
/// Filter -1 is every spell, 0 and 1 the unlocked and locked spells, and from 2 on the categories.
class SpellInventoryFilterSortController final
    : public Object,
      public Loggable<LogCategory::Ui>,
      public Handles<DSpellInventoryFilterSortRequestAction, DFilterSortViewClosedAction, UI::DViewAction> {
public:
    using SpellDef = const Gamedata::Spell*;
    using SpellDefs = std::vector<SpellDef>;
    /// Shared with the screen, which sees the hidden spells that are not owned removed from its list.
    using SharedSpellDefs = std::shared_ptr<SpellDefs>;

    struct CustomFilter {
        std::string NameKey;
        std::function<bool(SpellDef)> FilterPassCondition;
    };

    static constexpr int CUSTOM_FILTER_COUNT = 2;

    /// Without `specificSpellDefs` it works on every obtainable spell.
    void Initialize(Action finished, int selectedFilterIndex, SharedSpellDefs specificSpellDefs = nullptr);
    void Shutdown();

    const SpellDefs& FilteredSpells() const { return _filteredSpellDefs; }
    int SelectedFilterIndex() const { return _selectedFilterIndex; }
    /// Empty for "all".
    std::string GetSelectedFilterNameKey() const;

    bool IsShutdown() const { return _isShutdown; }

private:
    void HandleDispatchAction(DSpellInventoryFilterSortRequestAction action) override;
    void HandleDispatchAction(DFilterSortViewClosedAction action) override;
    void HandleDispatchAction(UI::DViewAction action) override;

    void BuildCategories();
    void FilterSpells(int filterIndex);
    void SortSpells();
    void ViewLoaded(const Ref<FilterSortView>& view, const Action& finished);

    Inject<UI::ViewController> _viewController{this};
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<LocalizationManager> _lm{this};
    Inject<SpellSorter> _spellSorter{this};

    Ref<FilterSortView> _view;
    SharedSpellDefs _allSpellDefs;
    SpellDefs _filteredSpellDefs;
    std::vector<const Gamedata::SpellCategory*> _spellCategories;
    std::vector<CustomFilter> _customFilters;
    int _selectedFilterIndex = -1;
    bool _isShutdown = false;
};

}  // namespace Taviolo
