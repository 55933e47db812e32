#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Tessark {
class SingleAssetRegistry;
namespace UI {
class Label;
class WidgetDependencyContainer;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

class EmoteWidget;
class GamedataDomainController;
class InventoryItemIconWidget;
class InventoryUtility;
class StoreItemData;

/// One small picture of what an offer holds: the item's icon or its emote, how many, whether it is only a
/// chance, and whether an owned unit could wear it. A tap opens the item's details.
class StoreItemContentPreview final : public Component {
public:
    struct CustomImageScale {
        SERIALIZED(Gamedata::InventoryItemType, ItemType, Gamedata::InventoryItemType::Currency);
        SERIALIZED(float, Scale, 1.0f);
    };

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void SetData(const StoreItemData& data, uint64_t itemId);
    void TickUpdate();
    void Shutdown();

    uint64_t ItemId() const { return _itemId; }

private:
    void Clicked();

    Ref<SingleAssetRegistry> _assetRegistry;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<DispatchSystem> _dispatch;
    Ref<InventoryUtility> _inventoryUtility;
    uint64_t _itemId = 0;

    SERIALIZED_OPTIONAL(Ref<InventoryItemIconWidget>, _iconWidget);
    SERIALIZED(Ref<EmoteWidget>, _emoteWidget);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _emoteBackground);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _talismanBackground);
    SERIALIZED(Ref<Label>, _quantityLabel);
    SERIALIZED_OPTIONAL(Ref<Button>, _button);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _chanceContainer);
    SERIALIZED_OPTIONAL(Ref<Label>, _chanceLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _canBeUsedIndicator);
    SERIALIZED(std::vector<CustomImageScale>, _customImageScales);
};

}  // namespace Taviolo
