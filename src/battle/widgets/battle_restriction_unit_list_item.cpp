#include "battle/widgets/battle_restriction_unit_list_item.h"

#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"

namespace Taviolo {

REGISTER_TYPE(BattleRestrictionUnitListItem);

void BattleRestrictionUnitListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                               Ref<Object> ownerIdentifier) {
    UnitListItem::Initialize(dependencies, ownerIdentifier);
    _requiredLabel->SetText(dependencies->LocManager()->Localize("EVENT_UNIT_REQUIRED"));
}

void BattleRestrictionUnitListItem::SetRestrictionState(bool isRequired, bool passesRestrictions) {
    const Color color = passesRestrictions ? _restrictionsMetColor : _restrictionsNotMetColor;
    _requiredContainer->SetActive(isRequired);
    _requiredIndicator->SetColor(color);
    _rarityLabel->SetColor(color);
}

void BattleRestrictionUnitListItem::SetUnitInstanceData(const Serverproto::Unit* unit,
                                                        const Gamedata::Unit& unitDef) {
    UnitListItem::SetUnitInstanceData(unit, unitDef);
    _unitLockedContainer->SetActive(unit == nullptr);
    _rarityContainer->SetActive(unit != nullptr);
    TextUtil::SetNumber(_rarityLabel, unit != nullptr ? unit->rarity() : unitDef.UnlockRarity());
}

}  // namespace Taviolo
