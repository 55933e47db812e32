/*
 * Declares a list row that Initialize sets up, each SetData call refills and Shutdown releases.
 * Its members hold what must outlast a SetData call: the id that a tap reports, and the state that
 * the icon callback reads when its texture arrives.
 */
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

/// One stone of a collection: its icon and bonus, how many the player holds, and whether it can be crafted.
/// A tap selects it.
class ThaumarStoneListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;
    void SetData(const Gamedata::InventoryItem* item, int64_t ownedCount, bool selected, bool canCraft);
    void ButtonClicked();
    uint64_t ThaumarStoneId() const { return _thaumarStoneId; }

private:
    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<SingleAssetRegistry> _iconAssetRegistry;
    uint64_t _thaumarStoneId = 0;
    // Compared by address in SetData to tell a new item from a refresh.
    const Gamedata::InventoryItem* _shownItem = nullptr;
    // Read when the icon arrives, so a count that changed during the load still decides the alpha.
    bool _owned = false;

    SERIALIZED(Ref<RawImage>, _icon);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<SceneObject>, _selectedState);
    SERIALIZED(Ref<Label>, _ownedCountLabel);
    SERIALIZED(Ref<Label>, _statChangeLabel);
    SERIALIZED_OPTIONAL(Ref<Label>, _nameLabel);
    SERIALIZED(Ref<SceneObject>, _canCraftIndicator);
    SERIALIZED_OPTIONAL(Ref<Material>, _unownedMaterial);
    SERIALIZED(float, _unownedAlpha, 0.5f);
};

}  // namespace Taviolo
