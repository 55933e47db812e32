/*
 * Keeps entries in insertion order and finds them by key through a hash index. An insert appends
 * to `_slots` and records the slot's number in `_index`; an erase drops that record and empties
 * the slot; a later insert squeezes out the gaps once they outnumber the entries by enough.
 * Between calls the two must agree: an indexed number names a filled slot. An iterator points at
 * the table's own `_slots`, so it must not outlive the table.
 */
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine::Detail {

/// What `OrderedMap` and `OrderedSet` share: entries in a list of slots, and an index from key to slot.
/// Erasing leaves a gap, and iterators are slot numbers, so they cannot dangle.
template <class Key, class Entry, class Hash>
class OrderedTable {
    using Slots = std::vector<std::unique_ptr<Entry>>;
    // Stands both for an absent key and for the end of a walk, which is why `find` on an absent
    // key equals `end()`.
    static constexpr size_t END = SIZE_MAX;

    template <class Seen>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = std::remove_const_t<Seen>;
        using reference = Seen&;
        using pointer = Seen*;

        Iterator() = default;
        Iterator(const Slots& slots, size_t slot) : _slots(&slots), _slot(slot) { SkipGaps(); }

        Seen& operator*() const {
            if (_slot >= _slots->size() || !(*_slots)[_slot]) {
                throw std::out_of_range("There is no such entry");
            }
            return *(*_slots)[_slot];
        }
        Seen* operator->() const { return &**this; }
        bool operator==(const Iterator& other) const { return _slot == other._slot; }

        Iterator& operator++() {
            // `END` is the largest `size_t`: adding one would wrap round to slot 0 and start the
            // walk again.
            _slot += _slot != END;
            SkipGaps();
            return *this;
        }
        Iterator operator++(int) { return std::exchange(*this, ++Iterator(*this)); }

    private:
        void SkipGaps() {
            while (_slot < _slots->size() && !(*_slots)[_slot]) {
                ++_slot;
            }
            // Without this a finished walk would hold the slot count instead, and never compare
            // equal to `end()`.
            if (_slot >= _slots->size()) {
                _slot = END;
            }
        }

        const Slots* _slots = nullptr;
        size_t _slot = END;
    };

public:
    using key_type = Key;
    using value_type = std::remove_const_t<Entry>;
    using iterator = Iterator<Entry>;
    using const_iterator = Iterator<const Entry>;

    OrderedTable() = default;
    OrderedTable(OrderedTable&&) = default;
    OrderedTable& operator=(OrderedTable&&) = default;
    // The copy is complete before anything is replaced, so assigning a table to itself works.
    OrderedTable& operator=(const OrderedTable& other) { return *this = OrderedTable(other); }
    OrderedTable(const OrderedTable& other) {
        for (const Entry& entry : other) {
            Emplace(KeyOf(entry), entry);
        }
    }

    size_t size() const { return _index.size(); }
    bool empty() const { return _index.empty(); }
    bool contains(const Key& key) const { return _index.contains(key); }

    iterator begin() { return {_slots, 0}; }
    iterator end() { return {_slots, END}; }
    iterator find(const Key& key) { return {_slots, SlotOf(key)}; }
    const_iterator begin() const { return {_slots, 0}; }
    const_iterator end() const { return {_slots, END}; }
    const_iterator find(const Key& key) const { return {_slots, SlotOf(key)}; }

    /// Tells whether the key was there.
    bool erase(const Key& key) {
        const size_t slot = SlotOf(key);
        if (slot == END) {
            return false;
        }
        // The index goes first, since `key` may be a reference into the very entry that the next
        // line destroys.
        _index.erase(key);
        _slots[slot].reset();
        return true;
    }

    void clear() {
        _index.clear();
        _slots.clear();
    }

protected:
    template <class... Args>
    std::pair<iterator, bool> Emplace(const Key& key, Args&&... args) {
        if (const size_t slot = SlotOf(key); slot != END) {
            return {{_slots, slot}, false};
        }
        // With 10 entries, gaps are closed from 37 slots on. There are then more gaps than
        // entries, so the cost of a pass is spread over the erasures before it.
        if (_slots.size() > 2 * size() + GAPS_TOLERATED) {
            CloseGaps();
        }
        _slots.push_back(std::make_unique<Entry>(std::forward<Args>(args)...));
        _index.emplace(key, _slots.size() - 1);
        return {{_slots, _slots.size() - 1}, true};
    }

private:
    static constexpr size_t GAPS_TOLERATED = 16;

    static const Key& KeyOf(const Entry& entry) {
        if constexpr (std::is_same_v<Entry, const Key>) {
            return entry;
        } else {
            return entry.first;
        }
    }

    size_t SlotOf(const Key& key) const {
        const auto found = _index.find(key);
        return found == _index.end() ? END : found->second;
    }

    // Keeps the order and the entries' addresses, but lowers slot numbers: with A, gap, B, C, an
    // iterator at 2 meant B and now means C.
    void CloseGaps() {
        std::erase(_slots, nullptr);
        for (size_t slot = 0; slot < _slots.size(); ++slot) {
            _index[KeyOf(*_slots[slot])] = slot;
        }
    }

    Slots _slots;
    std::unordered_map<Key, size_t, Hash> _index;
};

}  // namespace Engine::Detail
