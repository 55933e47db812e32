/*
 * Describes a list cell that keeps one emote's id beside the callback that takes such an id.
 */
#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/tables.h"

namespace Engine {
// A forward declaration is enough, since the header names the class just inside a Ref field.
class RawImage;
}

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

/// A cell of the emote keyboard.
class EmoteListItem final : public WrappedScrollRectListItem {
public:
    using ClickCallback = Callback<void(uint64_t emoteId)>;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, ClickCallback clickCallback);
    void SetData(const Gamedata::InventoryItem* emote);
    void Shutdown() override;

    uint64_t EmoteId() const { return _emoteId; }

private:
    void ListItemClicked();

    SERIALIZED(Ref<Button>, _clickHandler);
    SERIALIZED(Ref<RawImage>, _icon);

    Ref<SingleAssetRegistry> _assetRegistry;
    ClickCallback _clickCallback;
    // Starts at 0, so EmoteId answers 0 on a cell that has not yet been given an id.
    uint64_t _emoteId = 0;
};

}  // namespace Taviolo
