/*
 * Works out the flat list that the emote tab shows and the full deck that an equip sends, keeping
 * no state between calls. Both lay the deck out as five fixed slots, so a slot number equals its
 * index in either result.
 */
#include "social/emotes/model/emote_deck_rules.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "framework/tessark.h"

namespace Taviolo::EmoteDeckRules {

Items ListEmotes(const Items& deck, const Items& allEmotes, const CountOf& countOf) {
    Items list;
    std::vector<uint64_t> deckIds;
    // A short deck is padded with nulls and a longer one cut, so the other emotes start at index
    // 5, on a new row.
    for (size_t slot = 0; slot < DECK_SIZE; ++slot) {
        const Gamedata::InventoryItem* entry = slot < deck.size() ? deck[slot] : nullptr;
        list.push_back(entry);
        if (entry) {
            deckIds.push_back(entry->Id());
        }
    }
    const auto owned = [&](const Gamedata::InventoryItem* item) { return countOf(item->Id()) >= 1; };
    Items others;
    for (const Gamedata::InventoryItem* item : allEmotes) {
        const auto* emote = item ? item->SubData_as<Gamedata::EmoteSubData>() : nullptr;
        // An owned emote is listed even if it is not meant to show, and one from the deck is left
        // out so that it doesn't appear twice.
        if (emote && (emote->ShowInInventory() || owned(item)) && !Lists::Contains(deckIds, item->Id())) {
            others.push_back(item);
        }
    }
    // Emotes with equal ownership and name key keep their order from the game data.
    std::ranges::stable_sort(others, [&](const Gamedata::InventoryItem* a, const Gamedata::InventoryItem* b) {
        const bool aOwned = owned(a);
        const bool bOwned = owned(b);
        if (aOwned != bOwned) {
            return aOwned;
        }
        return Gamedata::Str(a->NameKey()) < Gamedata::Str(b->NameKey());
    });
    list.insert(list.end(), others.begin(), others.end());
    return list;
}

std::vector<uint64_t> DeckWithEmote(const std::vector<uint64_t>& deck, int slotIndex, uint64_t emoteId) {
    std::vector<uint64_t> ids;
    for (int slot = 0; slot < DECK_SIZE; ++slot) {
        const auto index = static_cast<size_t>(slot);
        // Emote 9 put into slot 3 of the deck {7, 8} gives {7, 8, 0, 9, 0}. A slot index outside 0
        // to 4 matches no slot and changes nothing.
        ids.push_back(slot == slotIndex ? emoteId : (index < deck.size() ? deck[index] : 0));
    }
    return ids;
}

}  // namespace Taviolo::EmoteDeckRules
