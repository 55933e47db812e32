/*
 * Works out which collections the pin book shows and lays their pins out as one flat list of
 * cells. These are plain functions without state: counts come in through a callback, and the
 * results point into the caller's game data instead of owning it. The same owned sets should go to
 * CollectionsShown and Cells, as both match them to collections by id.
 */
#include "social/pins/model/pin_book_rules.h"

#include <algorithm>

#include "engine/core/lists.h"
#include "framework/tessark.h"

namespace Taviolo::PinBookRules {

namespace {

bool HasAnyPin(const Gamedata::PinPageCollection& collection) {
    // Null pages and pages without items don't count, so a collection made up of those is left
    // out.
    return Lists::Any(List(collection.Pages()),
                      [](const Gamedata::PinPage* page) { return page && !List(page->PinItems()).empty(); });
}

}  // namespace

std::vector<const Gamedata::InventoryItem*> OwnedPins(const std::vector<const Gamedata::InventoryItem*>& pins,
                                                      const CountOf& countOf) {
    return Lists::Filter(pins,
                         [&](const Gamedata::InventoryItem* pin) { return pin && countOf(pin->Id()) >= 1; });
}

const OwnedSetPinPageCollection* FindOwnedSet(const OwnedSets& ownedSets, uint64_t pinPageId) {
    return Lists::FindOrNull(
        ownedSets, [&](const OwnedSetPinPageCollection& set) { return set.PinPageId == pinPageId; });
}

Collections CollectionsShown(const Collections& all, const OwnedSets& ownedSets) {
    Collections ordinary;
    for (const Gamedata::PinPageCollection* collection : all) {
        // A collection with an owned set is skipped here even if it has pages; the loop below
        // decides about it.
        if (collection && !FindOwnedSet(ownedSets, collection->Id()) && HasAnyPin(*collection)) {
            ordinary.push_back(collection);
        }
    }
    // Stable, so equal sort orders keep their order in the game data: A(2), B(1), C(2) becomes B,
    // A, C.
    std::ranges::stable_sort(ordinary, {}, &Gamedata::PinPageCollection::SortOrder);
    for (const OwnedSetPinPageCollection& set : ownedSets) {
        if (set.OwnedPins.empty()) {
            continue;
        }
        // A set whose id matches no collection adds nothing.
        if (const auto* collection = Lists::FindOrNull(all, [&](const Gamedata::PinPageCollection* each) {
                return each && each->Id() == set.PinPageId;
            })) {
            ordinary.push_back(*collection);
        }
    }
    return ordinary;
}

std::vector<Cell> Cells(const Collections& collections, const OwnedSets& ownedSets) {
    std::vector<Cell> cells;
    for (const Gamedata::PinPageCollection* collection : collections) {
        if (!collection) {
            continue;
        }
        for (const Gamedata::PinPage* page : List(collection->Pages())) {
            // A null page is read as an empty list.
            for (const Gamedata::PinPageItem* pageItem : List(page ? page->PinItems() : nullptr)) {
                cells.push_back({.PageItem = pageItem});
            }
        }
        // Pages of 2 and 3 pins with a set of 1 owned pin give 6 cells, the owned one last.
        if (const OwnedSetPinPageCollection* set = FindOwnedSet(ownedSets, collection->Id())) {
            for (const Gamedata::InventoryItem* pin : set->OwnedPins) {
                cells.push_back({.OwnedPin = pin});
            }
        }
    }
    return cells;
}

}  // namespace Taviolo::PinBookRules
