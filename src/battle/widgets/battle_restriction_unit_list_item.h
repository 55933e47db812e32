#pragma once

#include "units/widgets/unit_list_item.h"

namespace Taviolo {

/// A unit in the list of those that a battle allows, marked when it is required and coloured by whether the
/// player's own meets the rules.
class BattleRestrictionUnitListItem final : public UnitListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier) override;
    void SetRestrictionState(bool isRequired, bool passesRestrictions);
    /// Shows a unit that the battle's rules allow, marked when they require it: the player's own, `owned`,
    /// eligible and coloured by whether it meets the rules; or, where the player has none, its definition,
    /// locked and not eligible. The rules may be absent.
    void SetAllowedUnit(const Gamedata::Unit& definition, const Message<Serverproto::Unit>& owned,
                        const Gamedata::BattleRestriction* restriction);

private:
    void SetUnitInstanceData(const Serverproto::Unit* unit, const Gamedata::Unit& unitDef) override;

    SERIALIZED(Color, _restrictionsMetColor);
    SERIALIZED(Color, _restrictionsNotMetColor);
    SERIALIZED(Ref<SceneObject>, _requiredContainer);
    SERIALIZED(Ref<Graphic>, _requiredIndicator);
    SERIALIZED(Ref<SceneObject>, _rarityContainer);
    SERIALIZED(Ref<Label>, _rarityLabel);
    SERIALIZED(Ref<SceneObject>, _unitLockedContainer);
    SERIALIZED(Ref<Label>, _requiredLabel);
};

}  // namespace Taviolo
