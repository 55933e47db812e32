#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/ordered_table.h"

namespace Engine {

/// A hash set that is walked in the order of insertion, spelled like the standard sets. Changing it during a
/// walk is never undefined.
template <class Key, class Hash = std::hash<Key>>
class OrderedSet : public Detail::OrderedTable<Key, const Key, Hash> {
public:
    OrderedSet() = default;
    OrderedSet(std::initializer_list<Key> keys) {
        for (const Key& key : keys) {
            insert(key);
        }
    }

    /// Gives the key's entry, and whether it is new.
    auto insert(const Key& key) { return this->Emplace(key, key); }

    std::vector<Key> ToVector() const { return std::vector<Key>(this->begin(), this->end()); }
};

}  // namespace Engine
