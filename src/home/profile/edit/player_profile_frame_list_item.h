#pragma once

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

/// One owned frame of the edit popup, or the entry without a frame; a tap picks it.
class PlayerProfileFrameListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// Null is the entry without a frame.
    void SetData(const Gamedata::InventoryItem* frame, bool isSelected);
    void Shutdown() override;

    bool IsSelected() const { return _selectionBorder->GetSceneObject()->IsActiveSelf(); }
    bool IsNoFrame() const { return _isEmpty; }

private:
    Ref<DispatchSystem> _dispatchSystem;
    Ref<SingleAssetRegistry> _iconAssetRegistry;
    Ref<SingleAssetRegistry> _effectAssetRegistry;
    const Gamedata::InventoryItem* _frame = nullptr;
    bool _isEmpty = false;
    bool _hasData = false;

    SERIALIZED(Ref<RawImage>, _frameImage);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<Image>, _selectionBorder);
    SERIALIZED(Ref<SceneObject>, _noSelectionState);
    SERIALIZED(float, _effectScaleAdjustment, 1.0f);
};

}  // namespace Taviolo
