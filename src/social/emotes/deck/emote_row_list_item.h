#pragma once

#include <vector>

#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"

namespace Tessark::UI {
class WidgetDependencyContainer;
}

namespace Taviolo {

class EmoteInventoryListItem;
class PlayerDomainController;

/// A row of five emotes of the emote tab; the first row is the deck.
class EmoteRowListItem final : public WrappedScrollRectListItem {
public:
    using Entries = std::vector<const Gamedata::InventoryItem*>;

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    /// Shows the entries from `startIndex` on; past the end, the cells are hidden. `pickingSlot` while the
    /// player picks the deck's slot for an emote.
    void SetRowData(const Entries& emotes, int startIndex, bool pickingSlot);
    void TickUpdate() override;
    void Shutdown() override;

    const std::vector<Ref<EmoteInventoryListItem>>& Cells() const { return _emotesInRow; }

private:
    Ref<PlayerDomainController> _playerDc;
    SERIALIZED(Ref<EmoteInventoryListItem>, _emoteListItem);
    SERIALIZED(Ref<SceneObject>, _deckBackground);
    std::vector<Ref<EmoteInventoryListItem>> _emotesInRow;
};

}  // namespace Taviolo
