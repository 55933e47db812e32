#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/lists.h"

/// The steps from which the orders of units and spells are made. Each is negative when `left` goes first.
namespace Taviolo::CardOrder {

/// The higher value first; also true before false.
template <class T>
int HigherFirst(const T& left, const T& right) {
    return Engine::Lists::Compare(right, left);
}

/// Those in `selected` first, in its order.
template <class Card>
int SelectedFirst(const std::vector<Card>& selected, const Card& left, const Card& right) {
    const auto place = [&](const Card& card) { return std::ranges::find(selected, card) - selected.begin(); };
    return Engine::Lists::Compare(place(left), place(right));
}

}  // namespace Taviolo::CardOrder
