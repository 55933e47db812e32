#pragma once

#include <utility>

#include "engine/core/errors.h"
#include "engine/core/lists.h"
#include "engine/core/random.h"
#include "framework/tessark.h"

namespace Tessark::CollectionsUtil {

template <class List>
void Swap(List& list, int leftIndex, int rightIndex) {
    std::swap(At(list, leftIndex), At(list, rightIndex));
}

/// A stable sort in place, quick for a list that is nearly in order. `comparison` gives a number below, at or
/// above zero.
template <class List, class Comparison>
void InsertionSort(List& list, Comparison comparison) {
    for (int next = 1; next < std::ssize(list); ++next) {
        for (int index = next; index > 0 && comparison(list[index - 1], list[index]) > 0; --index) {
            Swap(list, index - 1, index);
        }
    }
}

/// The generator of this class's shuffles, its own for a run of the app, so that the order that a shuffle
/// gives hangs on the shuffles before it and on nothing else that draws random numbers.
Random& ShuffleRandom();

template <class List>
void Shuffle(List& list) {
    ShuffleRandom().Shuffle(list);
}

/// The list's items in a fresh random order, to loop over.
template <class List>
std::vector<Lists::ElementOf<List>> RandomlyIterateThroughList(const List& list) {
    std::vector<Lists::ElementOf<List>> items = Lists::ToVector(list);
    Shuffle(items);
    return items;
}

}  // namespace Tessark::CollectionsUtil
