#pragma once

#include <cstdint>

#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

/// One ability that a booster raises: its icon, and its name and type with the level it reaches.
class UnitAbilityUpgradeListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;
    /// Nothing happens without both the ability and the unit.
    void SetAbility(const Gamedata::UnitAbility* ability, uint64_t level,
                    const Gamedata::Unit* unitDefinition);

private:
    Ref<LocalizationManager> _lm;
    Ref<SingleAssetRegistry> _registry;

    SERIALIZED(Ref<RawImage>, _abilityImage);
    SERIALIZED(Ref<Label>, _abilityUnlockLabel);
};

}  // namespace Taviolo
