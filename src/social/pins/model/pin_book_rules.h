#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gamedata/tables.h"

namespace Taviolo {

/// The owned pins of a kind that has no fixed pages, shown in the collection with that id.
struct OwnedSetPinPageCollection {
    std::vector<const Gamedata::InventoryItem*> OwnedPins;
    uint64_t PinPageId = 0;
};

/// What the pin book shows, and in which order.
namespace PinBookRules {

using Collections = std::vector<const Gamedata::PinPageCollection*>;
using OwnedSets = std::vector<OwnedSetPinPageCollection>;
using CountOf = std::function<int64_t(uint64_t itemId)>;

/// One cell: the book's place of a pin, or the pin of an owned set.
struct Cell {
    const Gamedata::PinPageItem* PageItem = nullptr;
    const Gamedata::InventoryItem* OwnedPin = nullptr;

    uint64_t PinId() const { return PageItem ? PageItem->Pin() : (OwnedPin ? OwnedPin->Id() : 0); }
};

/// The pins of `pins` that the player owns, in their order.
std::vector<const Gamedata::InventoryItem*> OwnedPins(const std::vector<const Gamedata::InventoryItem*>& pins,
                                                      const CountOf& countOf);

/// Leaves out an owned set's collection while the set is empty, and an ordinary collection without a single
/// pin. The ordinary ones go by their sort order, and the owned sets' ones follow, in the sets' order.
Collections CollectionsShown(const Collections& all, const OwnedSets& ownedSets);

/// The set that fills the collection, or null.
const OwnedSetPinPageCollection* FindOwnedSet(const OwnedSets& ownedSets, uint64_t pinPageId);

/// Every pin of every page in order, and after the pages of an owned set's collection, its owned pins.
std::vector<Cell> Cells(const Collections& collections, const OwnedSets& ownedSets);

}  // namespace PinBookRules

}  // namespace Taviolo
