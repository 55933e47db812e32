#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <functional>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

/// Short forms of what is done with lists and maps all the time. They take anything that can be walked,
/// repeated fields and game data vectors included. A test or a key may be a lambda or a pointer to a member.
namespace Engine::Lists {

/// The position of the first element that passes `test`, or -1.
template <class List, class Test>
int FindIndex(const List& list, Test test) {
    int index = 0;
    for (const auto& element : list) {
        if (std::invoke(test, element)) {
            return index;
        }
        ++index;
    }
    return -1;
}

/// The position of the first element that equals `value`, or -1.
template <class List, class Value>
int IndexOf(const List& list, const Value& value) {
    return Lists::FindIndex(list, [&](const auto& element) { return element == value; });
}

template <class List, class Value>
bool Contains(const List& list, const Value& value) {
    return Lists::IndexOf(list, value) >= 0;
}

template <class List, class Test>
bool Any(const List& list, Test test) {
    return Lists::FindIndex(list, test) >= 0;
}

template <class List, class Test>
bool All(const List& list, Test test) {
    return !Lists::Any(list, [&](const auto& element) { return !std::invoke(test, element); });
}

template <class List, class Test>
int Count(const List& list, Test test) {
    int count = 0;
    for (const auto& element : list) {
        count += std::invoke(test, element) ? 1 : 0;
    }
    return count;
}

/// The address of the first element that passes `test`, or null. For lists of values.
template <class List, class Test>
auto FindOrNull(List& list, Test test) -> decltype(&*std::begin(list)) {
    for (auto& element : list) {
        if (std::invoke(test, element)) {
            return &element;
        }
    }
    return nullptr;
}

template <class List>
using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<const List&>()))>;

/// A copy of the first element that passes `test`, or a default one. For lists of pointers and handles.
template <class List, class Test>
ElementOf<List> FindOrDefault(const List& list, Test test) {
    for (const auto& element : list) {
        if (std::invoke(test, element)) {
            return element;
        }
    }
    return {};
}

/// The address of the value that a map holds for `key`, or null.
template <class Map>
auto ValueOrNull(Map& map, const typename Map::key_type& key) -> decltype(&map.begin()->second) {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

/// A copy of the value that a map holds for `key`, or `fallback`.
template <class Map>
typename Map::mapped_type ValueOr(const Map& map, const typename Map::key_type& key,
                                  typename Map::mapped_type fallback = {}) {
    const auto found = map.find(key);
    return found == map.end() ? std::move(fallback) : found->second;
}

template <class List>
std::vector<ElementOf<List>> ToVector(const List& list) {
    return std::vector<ElementOf<List>>(std::begin(list), std::end(list));
}

/// Copies of the elements that pass `test`.
template <class List, class Test>
std::vector<ElementOf<List>> Filter(const List& list, Test test) {
    std::vector<ElementOf<List>> passed;
    for (const auto& element : list) {
        if (std::invoke(test, element)) {
            passed.push_back(element);
        }
    }
    return passed;
}

/// What `convert` makes of each element.
template <class List, class Convert>
auto Transform(const List& list, Convert convert) {
    std::vector<std::remove_cvref_t<std::invoke_result_t<Convert&, const ElementOf<List>&>>> converted;
    for (const auto& element : list) {
        converted.push_back(std::invoke(convert, element));
    }
    return converted;
}

template <class T, class List>
void Append(std::vector<T>& list, const List& more) {
    list.insert(list.end(), std::begin(more), std::end(more));
}

/// Appends `value` unless it is there, and tells whether it did.
template <class T>
bool AddUnique(std::vector<T>& list, const std::type_identity_t<T>& value) {
    if (Lists::Contains(list, value)) {
        return false;
    }
    list.push_back(value);
    return true;
}

/// Removes the first element that equals `value`, and tells whether there was one. `std::erase_if` removes
/// many.
template <class List, class Value>
bool Remove(List& list, const Value& value) {
    const int index = Lists::IndexOf(list, value);
    if (index >= 0) {
        list.erase(std::next(list.begin(), index));
    }
    return index >= 0;
}

/// -1, 0 or 1, for writing comparers.
template <class T>
int Compare(const T& left, const std::type_identity_t<T>& right) {
    return left < right ? -1 : (right < left ? 1 : 0);
}

/// Sorts `order`, which holds the positions 0 to its size - 1, with `scratch` as long beside it: the part of
/// `Sort` that needs no template.
void SortPositions(std::span<size_t> order, std::span<size_t> scratch,
                   const std::function<bool(size_t, size_t)>& isAfter);

/// A stable sort by a comparer whose result is below, at or above zero (an `int`, or that of `<=>`). A
/// comparer that contradicts itself gives some order, and one that throws leaves the list as it was. A short
/// list, as most are, sorts without allocating.
template <class List, class Comparer>
void Sort(List& list, Comparer compare) {
    const auto isAfter = [&](size_t left, size_t right) {
        static_assert(!std::is_same_v<decltype(compare(list[left], list[right])), bool>, "not a less-than");
        return compare(list[left], list[right]) > 0;
    };
    constexpr size_t SHORT_LIST = 64;
    const auto count = static_cast<size_t>(std::size(list));
    std::array<size_t, SHORT_LIST> shortOrder;
    std::array<size_t, SHORT_LIST> shortScratch;
    std::vector<size_t> longOrder;
    std::vector<size_t> longScratch;
    if (count > SHORT_LIST) {
        longOrder.resize(count);
        longScratch.resize(count);
    }
    const std::span<size_t> order =
        count > SHORT_LIST ? std::span(longOrder) : std::span(shortOrder).first(count);
    SortPositions(order, count > SHORT_LIST ? std::span(longScratch) : std::span(shortScratch).first(count),
                  isAfter);
    // Each cycle of the permutation moves round through one held element; a finished place points at itself.
    for (size_t start = 0; start < count; ++start) {
        if (order[start] == start) {
            continue;
        }
        ElementOf<List> held = std::move(list[start]);
        size_t to = start;
        while (order[to] != start) {
            const size_t from = order[to];
            list[to] = std::move(list[from]);
            order[to] = to;
            to = from;
        }
        list[to] = std::move(held);
        order[to] = to;
    }
}

/// A stable sort by ascending key. A tuple makes a key of several.
template <class List, class KeyOf>
void SortBy(List& list, KeyOf keyOf) {
    Lists::Sort(list, [&](const auto& left, const auto& right) {
        return Lists::Compare(std::invoke(keyOf, left), std::invoke(keyOf, right));
    });
}

template <class List, class KeyOf>
void SortByDescending(List& list, KeyOf keyOf) {
    Lists::Sort(list, [&](const auto& left, const auto& right) {
        return Lists::Compare(std::invoke(keyOf, right), std::invoke(keyOf, left));
    });
}

}  // namespace Engine::Lists
