#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "gamedata/tables.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

/// One line of what an arena battle earned: the kind of points, their number and the milestone points' icon.
class LtaCombatPointsListItem final : public WrappedScrollRectListItem {
public:
    static constexpr const char* COMBAT_POINT_LOC_KEY_PREFIX = "COMBAT_POINT_TYPE_";

    /// The text key of a kind of points: the kind's name in capitals, or its number when it has no name.
    static std::string TypeKey(int32_t type);

    void Initialize(Ref<SingleAssetRegistry> registry, Ref<LocalizationManager> lm);
    /// `pointItem` may be null: then no icon.
    void SetData(uint64_t points, int32_t type, const Gamedata::InventoryItem* pointItem);
    void Shutdown() override;

private:
    Ref<SingleAssetRegistry> _pointsImageAssetRegistry;
    Ref<LocalizationManager> _lm;

    SERIALIZED(Ref<RawImage>, _pointsImage);
    SERIALIZED(Ref<Label>, _pointsLabel);
    SERIALIZED(Ref<Label>, _pointsTypeLabel);
    SERIALIZED(Ref<SceneObject>, _progressionContainer);
};

}  // namespace Taviolo
