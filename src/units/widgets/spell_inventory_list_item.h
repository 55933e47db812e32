#pragma once

#include "framework/badges/badge.h"
#include "framework/badges/row_badge.h"
#include "framework/widgets/animated_gradient_effect.h"
#include "units/widgets/spell_list_item.h"

namespace Tessark {
class ABadgingController;
}

namespace Taviolo {

class InventoryUtility;
class PlayerDomainController;

/// A spell of the collection: besides the card, how far it is from its next level or unlock, a lock while
/// it cannot be unlocked, and a glow when it can be upgraded.
class SpellInventoryListItem final : public SpellListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier) override;
    void Shutdown() override;
    void SetVisible(bool visible) override;

protected:
    void SetSpellInstanceData(const Serverproto::Spell* spell, const Gamedata::Spell& spellDef) override;
    void SetSpellDefinitionData(const Gamedata::Spell& spellDef) override;

private:
    Ref<InventoryUtility> _inventoryUtility;
    Ref<ABadgingController> _badgingController;
    RowBadge _rowBadge;
    Ref<PlayerDomainController> _playerDC;

    SERIALIZED(Ref<SceneObject>, _lockedOverlay);
    SERIALIZED_OPTIONAL(Ref<AnimatedGradientEffect>, _animatedGradientEffect);
    SERIALIZED_OPTIONAL(Ref<Badge>, _badge);
    SERIALIZED(Ref<Label>, _promotionProgressLabel);
};

}  // namespace Taviolo
