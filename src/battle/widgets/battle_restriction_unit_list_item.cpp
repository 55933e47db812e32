/*
 * Shows one unit against a battle's rules, whether the player owns it or not. SetAllowedUnit works
 * out whether the unit is required and allowed, colours the item, and hands the unit to the base
 * class. The override of SetUnitInstanceData switches between the owned and the locked look.
 */
#include "battle/widgets/battle_restriction_unit_list_item.h"

#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/lists.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"

namespace Taviolo {

REGISTER_TYPE(BattleRestrictionUnitListItem);

void BattleRestrictionUnitListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                               Ref<Object> ownerIdentifier) {
    UnitListItem::Initialize(dependencies, ownerIdentifier);
    _requiredLabel->SetText(dependencies->LocManager()->Localize("EVENT_UNIT_REQUIRED"));
}

// The mark and the colour are independent: a required unit that the player lacks is marked, in the
// colour for rules not met.
void BattleRestrictionUnitListItem::SetRestrictionState(bool isRequired, bool passesRestrictions) {
    const Color color = passesRestrictions ? _restrictionsMetColor : _restrictionsNotMetColor;
    _requiredContainer->SetActive(isRequired);
    _requiredIndicator->SetColor(color);
    _rarityLabel->SetColor(color);
}

void BattleRestrictionUnitListItem::SetAllowedUnit(const Gamedata::Unit& definition,
                                                   const Message<Serverproto::Unit>& owned,
                                                   const Gamedata::BattleRestriction* restriction) {
    bool required = false;
    if (restriction != nullptr) {
        if (const Gamedata::SquadRequirement* requirement = restriction->SquadRequirement()) {
            required = Lists::Contains(List(requirement->Units()), definition.Id());
        }
    }
    // Ownership is tested first, so the evaluator is not asked about an absent unit.
    const bool allowed = owned && BattleRestrictionEvaluator::IsUnitAllowed(owned, restriction);
    SetRestrictionState(required, allowed);
    if (owned) {
        SetUnit(owned);
    } else {
        SetUnit(&definition);
    }
    SetEligible(allowed);
}

void BattleRestrictionUnitListItem::SetUnitInstanceData(const Serverproto::Unit* unit,
                                                        const Gamedata::Unit& unitDef) {
    UnitListItem::SetUnitInstanceData(unit, unitDef);
    _unitLockedContainer->SetActive(unit == nullptr);
    _rarityContainer->SetActive(unit != nullptr);
    // Without an instance there is no current rarity, so the one at which the unit unlocks is
    // used.
    TextUtil::SetNumber(_rarityLabel, unit != nullptr ? unit->rarity() : unitDef.UnlockRarity());
}

}  // namespace Taviolo
