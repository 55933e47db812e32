#pragma once

#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/ordered_table.h"

namespace Engine {

/// A hash map that is walked in the order of insertion, spelled like the standard maps. References to values
/// stay good until their key is erased, and changing the map during a walk is never undefined.
template <class Key, class Value, class Hash = std::hash<Key>>
class OrderedMap : public Detail::OrderedTable<Key, std::pair<const Key, Value>, Hash> {
public:
    using mapped_type = Value;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<std::pair<const Key, Value>> entries) {
        for (const auto& [key, value] : entries) {
            insert_or_assign(key, value);
        }
    }

    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    /// Throws `std::out_of_range` for a missing key.
    Value& at(const Key& key) { return this->find(key)->second; }
    const Value& at(const Key& key) const { return this->find(key)->second; }

    /// Adds the key unless it is there. Gives its entry, and whether it is new.
    template <class... Args>
    auto try_emplace(const Key& key, Args&&... args) {
        return this->Emplace(key, std::piecewise_construct, std::forward_as_tuple(key),
                             std::forward_as_tuple(std::forward<Args>(args)...));
    }

    /// A key that is there keeps its place.
    void insert_or_assign(const Key& key, Value value) {
        if (const auto entry = this->find(key); entry != this->end()) {
            entry->second = std::move(value);
            return;
        }
        try_emplace(key, std::move(value));
    }

    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& entry : *this) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const auto& entry : *this) {
            values.push_back(entry.second);
        }
        return values;
    }
};

}  // namespace Engine
