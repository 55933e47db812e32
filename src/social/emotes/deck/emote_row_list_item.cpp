/*
 * Builds a row of cells from one serialized cell and fills them from a slice of the flat emote
 * list. The row keeps no entries itself: SetRowData passes each cell its entry, ownership, mode
 * and list index, and can be called again for another slice.
 */
#include "social/emotes/deck/emote_row_list_item.h"

#include "framework/views/widget_dependency_container.h"
#include "player/model/player_domain_controller.h"
#include "social/emotes/deck/emote_inventory_list_item.h"
#include "social/emotes/model/emote_deck_rules.h"

namespace Taviolo {

REGISTER_TYPE(EmoteRowListItem);

void EmoteRowListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    // The serialized cell is the first of the row, so the loop adds four clones to make five.
    // Cloning comes before the cells are initialized, so that no clone is made from a cell already
    // set up.
    _emotesInRow = {_emoteListItem};
    const Ref<Transform> parent = _emoteListItem->GetTransform()->Parent();
    for (int copy = 1; copy < EmoteDeckRules::DECK_SIZE; ++copy) {
        _emotesInRow.push_back(Clone(_emoteListItem, parent));
    }
    for (const Ref<EmoteInventoryListItem>& cell : _emotesInRow) {
        cell->Initialize(dependencies);
    }
}

void EmoteRowListItem::SetRowData(const Entries& emotes, int startIndex, bool pickingSlot) {
    const bool isDeck = startIndex == 0;
    _deckBackground->SetActive(isDeck);
    using Mode = EmoteInventoryListItem::ButtonMode;
    for (size_t i = 0; i < _emotesInRow.size(); ++i) {
        const int index = startIndex + static_cast<int>(i);
        // With 12 entries and a start of 10, the first two cells get entries 10 and 11 and the
        // other three get null. An empty deck slot is null as well and counts as not owned.
        const Gamedata::InventoryItem* entry = index >= 0 && index < static_cast<int>(emotes.size())
                                                   ? emotes[static_cast<size_t>(index)]
                                                   : nullptr;
        const bool owned = entry && _playerDc->GetItemCount(entry->Id()) >= 1;
        _emotesInRow[i]->SetEmote(entry, owned, isDeck ? Mode::Equipped : Mode::Selectable, index,
                                  pickingSlot);
    }
}

void EmoteRowListItem::TickUpdate() {
    for (const Ref<EmoteInventoryListItem>& cell : _emotesInRow) {
        cell->TickUpdate();
    }
}

void EmoteRowListItem::Shutdown() {
    for (size_t i = 0; i < _emotesInRow.size(); ++i) {
        _emotesInRow[i]->Shutdown();
        // The first cell is the serialized one, which the next Initialize would clone from again,
        // so just the clones are destroyed.
        if (i > 0) {
            _emotesInRow[i]->GetSceneObject()->Destroy();
        }
    }
    _emotesInRow.clear();
}

}  // namespace Taviolo
