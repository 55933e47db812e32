/*
 * Declares the popup view for an arena's units and spells, together with the row that shows one
 * unit. The view is filled in one SetData call, keeps the definitions in its own lists, and has
 * its rows prepared once and then bound by index. A bound unit row gets its arena marks through
 * separate setters, on top of what the inventory row it extends already shows.
 */
#pragma once

#include <set>
#include <string>
#include <vector>

#include "events/arena/model/lta_units_rewards_tab_rules.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "units/model/card_list_actions.h"
#include "units/widgets/unit_inventory_list_item.h"

namespace Tessark::UI {
// A forward declaration is enough because the header holds just a Ref to it; a source file that
// creates or ticks the label needs the full header.
class TimerLabel;
}

namespace Taviolo {

class EventDomainController;
class GamedataDomainController;
class PlayerDomainController;
class SpellListItem;

/// A unit of the arena's collection: the collection's card, with the unit's rest and refreshes, the bonus
/// and equalized marks, and a mark when the arena's requirement turns it away.
class LtaUnitInventoryListItem final : public UnitInventoryListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier) override;
    void SetLtaRequirementMet(bool met);
    void SetStaminaCooldown(uint64_t cooldownTime, bool refreshCountVisible, uint64_t refreshesRemaining,
                            uint64_t totalRefreshCount, bool isRefreshed);
    void HideStamina();
    // The object keeps its last state until the next call, so a caller has to pass false as well
    // as true. The container must already be filled from the asset, as there is no check here.
    void SetLtaIsBonus(bool isBonus) { _isBonusContainer->SetActive(isBonus); }
    void SetEqualizationCallOutVisible(bool visible) { _equalizationCallOutContainer->SetActive(visible); }
    void TickUpdate() override;

private:
    SERIALIZED(Ref<Label>, _requirementNotMetLabel);
    // A list, unlike the other containers, so several objects of the row can mark the same unmet
    // requirement.
    SERIALIZED(std::vector<Ref<SceneObject>>, _requirementNotMetContainers);
    SERIALIZED(Ref<SceneObject>, _staminaContainer);
    SERIALIZED(Ref<Label>, _staminaCooldownLabel);
    SERIALIZED(Ref<Label>, _staminaRefreshCountLabel);
    SERIALIZED(Ref<SceneObject>, _equalizationCallOutContainer);
    SERIALIZED(Ref<SceneObject>, _noStaminaRefreshesContainer);
    SERIALIZED(Ref<Label>, _noStaminaRefreshesLabel);
    SERIALIZED(Ref<SceneObject>, _isBonusContainer);
    SERIALIZED(Ref<Label>, _outOfStaminaLabel);
    // Not a serialized field, so the asset doesn't fill it and code has to create it before use.
    Ref<TimerLabel> _staminaCooldownTimerLabel;
    Ref<LocalizationManager> _lm;
};

/// The two lists of the arena's collection, one shown at a time, and the line that states the arena's
/// squad requirement.
class LtaUnitsSpellsCollectionView final : public APopupView, public Handles<DUnitListItemAction> {
public:
    using UnitsCategory = LtaUnitsCategory;
    using UnitDefs = std::vector<const Gamedata::Unit*>;
    using SpellDefs = std::vector<const Gamedata::Spell*>;

    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<SceneObject>, UnitListCanvas);
        SERIALIZED(Ref<WrappedScrollRect>, UnitListScrollRect);
        SERIALIZED(Ref<SceneObject>, SpellListCanvas);
        SERIALIZED(Ref<WrappedScrollRect>, SpellListScrollRect);
        SERIALIZED(Ref<Label>, RequirementLabel);
    };

    // The ineligible units come as ids beside the list, since the row has a mark of its own for
    // them. The restriction is a pointer because an arena can have none.
    void SetData(const UnitDefs& units, const std::set<uint64_t>& ineligibleUnits, const SpellDefs& spells,
                 UnitsCategory category, const Gamedata::BattleRestriction* battleRestriction,
                 const Message<Serverproto::LimitedTimeArena>& arena);
    void TickUpdate();

    /// Empty without a restriction.
    std::string GetRequirementString(const Gamedata::BattleRestriction* battleRestriction) const;

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

private:
    void HandleDispatchAction(DUnitListItemAction action) override;

    void InitializeUnitListItem(const Ref<LtaUnitInventoryListItem>& row);
    // What depends on the unit belongs here and not in the initialize step, which gets the row
    // without an index.
    void BindUnitListItem(const Ref<LtaUnitInventoryListItem>& row, int index);
    void InitializeSpellListItem(const Ref<SpellListItem>& row);
    void BindSpellListItem(const Ref<SpellListItem>& row, int index);

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<EventDomainController> _eventDc{this};
    // Plain pointers that own nothing: the gamedata behind them has to outlive this list.
    UnitDefs _unitDefinitionList;
    std::set<uint64_t> _ineligibleUnits;
    SpellDefs _spellDefinitionList;
    Message<Serverproto::LimitedTimeArena> _ltaData;
    UnitsCategory _currentCategory = UnitsCategory::Units;
    std::set<uint64_t> _bonusUnits;
};

}  // namespace Taviolo
