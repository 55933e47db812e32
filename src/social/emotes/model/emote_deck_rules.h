#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gamedata/tables.h"

namespace Taviolo {

/// What the emote tab of the collection lists, and the decks that it asks the server for.
namespace EmoteDeckRules {

using Items = std::vector<const Gamedata::InventoryItem*>;
using CountOf = std::function<int64_t(uint64_t itemId)>;

/// The battle deck has this many slots, which the tab shows as its first row.
inline constexpr int DECK_SIZE = 5;

/// The five deck entries by slot (null for an empty slot), then the other emotes that the player owns or
/// that are always shown: owned ones first, each part in the order of the names' keys.
Items ListEmotes(const Items& deck, const Items& allEmotes, const CountOf& countOf);

/// The whole deck with `emoteId` in `slotIndex`: always five ids, 0 for a slot past a short deck.
std::vector<uint64_t> DeckWithEmote(const std::vector<uint64_t>& deck, int slotIndex, uint64_t emoteId);

}  // namespace EmoteDeckRules

}  // namespace Taviolo
