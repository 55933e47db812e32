/*
 * Declares the list row that shows one avatar, marks the selected one and reports taps; the
 * selection lives in the border object, not in a field.
 */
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

/// One owned avatar of the edit popup; a tap picks it.
class PlayerProfileAvatarListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// `avatar` may be null.
    void SetData(const Gamedata::InventoryItem* avatar, bool isSelected);
    void Shutdown() override;

    const Gamedata::InventoryItem* Avatar() const { return _avatar; }
    // Reads the border's own active flag, so it answers for the last `SetData` and needs
    // `_selectionBorder` assigned.
    bool IsSelected() const { return _selectionBorder->GetSceneObject()->IsActiveSelf(); }

private:
    Ref<DispatchSystem> _dispatchSystem;
    Ref<SingleAssetRegistry> _assetRegistry;
    // A borrowed pointer, not freed here; null until `SetData` binds an avatar and again after
    // `Shutdown`.
    const Gamedata::InventoryItem* _avatar = nullptr;

    SERIALIZED(Ref<RawImage>, _avatarImage);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<Image>, _selectionBorder);
};

}  // namespace Taviolo
