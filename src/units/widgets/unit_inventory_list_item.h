#pragma once

#include <functional>
#include <vector>

#include "framework/badges/badge.h"
#include "framework/badges/row_badge.h"
#include "framework/widgets/animated_gradient_effect.h"
#include "units/widgets/unit_gear_slot_state_helper.h"
#include "units/widgets/unit_list_item.h"

namespace Tessark {
class ABadgingController;
}

namespace Taviolo {

class InventoryUtility;
class PlayerDomainController;

/// A unit of the collection: besides the card, how far it is from its next promotion or unlock, its gear,
/// a lock while it cannot be unlocked, a glow when it can be promoted, and the favourite mark.
class UnitInventoryListItem : public UnitListItem {
public:
    /// Writes a text into the label for a unit, and tells whether it did.
    using CustomLabelFunc = std::function<bool(uint64_t, const Ref<TextGraphic>&)>;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier) override;
    void Shutdown() override;
    void SetVisible(bool visible) override;
    void SetCustomLabel(const CustomLabelFunc& customLabelFunc);

protected:
    void SetUnitInstanceData(const Serverproto::Unit* unit, const Gamedata::Unit& unitDef) override;
    void SetUnitDefinitionData(const Gamedata::Unit& unitDef) override;

private:
    Ref<ABadgingController> _badgingController;
    RowBadge _rowBadge;
    Ref<InventoryUtility> _inventoryUtility;
    Ref<PlayerDomainController> _playerDC;

    SERIALIZED_OPTIONAL(Ref<Badge>, _badge);
    SERIALIZED(Ref<Image>, _promotionProgressFill);
    SERIALIZED(Ref<Label>, _promotionProgressLabel);
    SERIALIZED(Ref<Label>, _customLabel);
    SERIALIZED(Ref<SceneObject>, _gearContainerBG);
    SERIALIZED(std::vector<Ref<Image>>, _gearIcons);
    SERIALIZED(Ref<SceneObject>, _lockedContainer);
    SERIALIZED(UnitGearSlotStateData, _gearSlotStateData);
    SERIALIZED_OPTIONAL(Ref<AnimatedGradientEffect>, _animatedGradientEffect);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _favoriteIcon);
};

}  // namespace Taviolo
