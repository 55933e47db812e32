#pragma once

#include <optional>
#include <set>
#include <vector>

#include "events/arena/model/lta_units_rewards_tab_rules.h"
#include "events/arena/widgets/lta_footer_view.h"
#include "framework/popups/popup_controller.h"
#include "gamedata/tables.h"
#include "units/model/card_list_actions.h"

namespace Taviolo {

class EventDomainController;
class GamedataDomainController;
class LtaUnitsSpellsCollectionView;
class PlayerDomainController;
class SpellInventoryFilterSortController;
class UnitInventoryFilterSortController;
class UnitSorter;

/// The arena's units and spells under the Units tab of its tabbed popup: every whitelisted unit and spell,
/// owned or not, leading to their details. It follows the tab bar: it switches lists with the sub-tabs and
/// closes when a board is chosen or the bar closes.
class LtaUnitsSpellsCollectionController final
    : public APopupController,
      public Handles<DLtaUnitsRewardsTabViewAction, DUnitInventoryViewUnitAction, DSpellListItemAction> {
public:
    using UnitsCategory = LtaUnitsCategory;
    using UnitDefs = std::vector<const Gamedata::Unit*>;
    using SpellDefs = std::vector<const Gamedata::Spell*>;

    struct Context : GameStateTransitionContext {
        /// The footer context and the preview flag are those of the tabbed popup; the list needs neither.
        Context(UnitsCategory category, Message<Serverproto::LimitedTimeArena> limitedTimeArena,
                const Gamedata::BattleRestriction* battleRestriction, UnitDefs units, SpellDefs spells,
                [[maybe_unused]] const std::optional<LtaFooterView::Context>& footerContext,
                [[maybe_unused]] bool previewMode)
            : Category(category),
              LimitedTimeArena(std::move(limitedTimeArena)),
              BattleRestriction(battleRestriction),
              Units(std::move(units)),
              Spells(std::move(spells)) {}

        UnitsCategory Category;
        Message<Serverproto::LimitedTimeArena> LimitedTimeArena;
        const Gamedata::BattleRestriction* BattleRestriction = nullptr;
        UnitDefs Units;
        SpellDefs Spells;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    bool ShouldBeRestoredFromHistory() const override { return false; }
    Ref<ITransitionContext> GetCurrentContext() override { return _currentContext; }

    void SwitchCategory(UnitsCategory category);

private:
    void HandleDispatchAction(DLtaUnitsRewardsTabViewAction action) override;
    void HandleDispatchAction(DUnitInventoryViewUnitAction action) override;
    void HandleDispatchAction(DSpellListItemAction action) override;

    void CollectIneligibleUnits();
    void Ready(const Action& completed);
    void SetViewData();

    Inject<UnitInventoryFilterSortController> _unitFilterSortController{this};
    Inject<SpellInventoryFilterSortController> _spellFilterSortController{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gameDC{this};
    Inject<EventDomainController> _eventDC{this};
    Inject<UnitSorter> _unitSorter{this};
    Ref<Context> _currentContext;
    Ref<LtaUnitsSpellsCollectionView> _collectionView;
    std::set<uint64_t> _ineligibleUnits;
};

}  // namespace Taviolo
