#pragma once

// The game data tables (see schema/), and the helpers that read them safely.
//
// Tables are plain pointers into a file that stays loaded while the app runs. An absent scalar reads as zero,
// but an absent string, vector or table is null, so those are read through a helper:
//
//     Str(unit->NameKey())                          a string, empty when absent
//     for (const auto* skin : List(unit->Skins()))  a vector, empty when absent
//     OrEmpty(unit->BaseStats()).Health()           a table, all defaults when absent
//     Require(constants->CurrencyIds()).Grind()     a table that must be there; throws when absent
//     item->SubData_as<EmoteSubData>()              a union's member; null when it holds another

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/errors.h"
#include "gamedata/all_tables.h"

namespace Gamedata {

/// The text of a string field; empty when the field is absent.
inline std::string_view Str(const flatbuffers::String* text) {
    return text != nullptr ? std::string_view(text->c_str(), text->size()) : std::string_view("");
}

namespace Detail {
const void* EmptyTable();
}

/// `*table`, or for null a table in which every field is absent.
template <class Table>
const Table& OrEmpty(const Table* table) {
    return table != nullptr ? *table : *static_cast<const Table*>(Detail::EmptyTable());
}

/// A view of a vector field, empty when the field is absent. Its elements are scalars, `std::string_view`s
/// or pointers to tables, which are never null. It works with range-for and the standard algorithms.
template <class Stored>
class ListView {
    using Vector = flatbuffers::Vector<Stored>;
    static constexpr bool HOLDS_STRINGS = std::is_same_v<Stored, flatbuffers::Offset<flatbuffers::String>>;

public:
    using value_type = std::conditional_t<HOLDS_STRINGS, std::string_view, typename Vector::return_type>;

    class const_iterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using difference_type = std::ptrdiff_t;
        using value_type = ListView::value_type;
        using reference = value_type;
        using pointer = void;

        const_iterator() = default;
        const_iterator(const Vector* vector, int index) : _vector(vector), _index(index) {}

        value_type operator*() const { return ListView(_vector)[_index]; }
        const_iterator& operator++() { return *this = {_vector, _index + 1}; }
        const_iterator& operator--() { return *this = {_vector, _index - 1}; }
        const_iterator operator++(int) { return {_vector, _index++}; }
        const_iterator operator--(int) { return {_vector, _index--}; }
        bool operator==(const const_iterator&) const = default;

    private:
        const Vector* _vector = nullptr;
        int _index = 0;
    };

    ListView() = default;
    explicit ListView(const Vector* vector) : _vector(vector) {}

    int size() const { return _vector != nullptr ? static_cast<int>(_vector->size()) : 0; }
    bool empty() const { return size() == 0; }
    const_iterator begin() const { return {_vector, 0}; }
    const_iterator end() const { return {_vector, size()}; }

    /// Throws `std::out_of_range` for an index outside the list, as do `front` and `back` of an empty one.
    value_type operator[](int64_t index) const {
        if (!Engine::IsValidIndex(*this, index)) {
            Engine::ThrowOutOfRange(index, size());
        }
        const auto element = _vector->Get(static_cast<flatbuffers::uoffset_t>(index));
        if constexpr (HOLDS_STRINGS) {
            return Str(element);
        } else {
            return element;
        }
    }

    value_type front() const { return (*this)[0]; }
    value_type back() const { return (*this)[size() - 1]; }

    /// The element, or null (0, empty text) for an index outside the list.
    value_type AtOrDefault(int64_t index) const {
        return Engine::IsValidIndex(*this, index) ? (*this)[index] : value_type{};
    }

    /// The element nearest to `index`, so that the last one repeats; null (0, empty text) for an empty list.
    /// An unsigned index, such as a player's level, is never taken for a negative one, however large.
    template <std::integral Index>
    value_type AtClamped(Index index) const {
        if (empty()) {
            return value_type{};
        }
        if constexpr (std::is_signed_v<Index>) {
            if (index < 0) {
                return front();
            }
        }
        const auto last = static_cast<uint64_t>(size() - 1);
        return (*this)[static_cast<int64_t>(std::min(static_cast<uint64_t>(index), last))];
    }

    bool Contains(const value_type& value) const { return std::find(begin(), end(), value) != end(); }

    /// The first element that passes `test`, or null.
    template <class Test>
    value_type FindIf(Test test) const {
        const const_iterator found = std::find_if(begin(), end(), test);
        return found != end() ? *found : value_type{};
    }

    /// The first table whose `field` has `value`, or null: `Find(&UnitSkin::SkinItemId, id)`.
    template <class Table, class Field>
    value_type Find(Field (Table::*field)() const, std::type_identity_t<Field> value) const {
        return FindIf([&](const Table* table) { return (table->*field)() == value; });
    }

    std::vector<value_type> ToVector() const { return {begin(), end()}; }

private:
    const Vector* _vector = nullptr;
};

/// What `List` gives for a vector of tables: `TableList<ItemCount>`.
template <class Table>
using TableList = ListView<flatbuffers::Offset<Table>>;

template <class Stored>
ListView<Stored> List(const flatbuffers::Vector<Stored>* vector) {
    return ListView<Stored>(vector);
}

}  // namespace Gamedata

namespace Taviolo {

using Gamedata::List;
using Gamedata::OrEmpty;
using Gamedata::Str;

}  // namespace Taviolo
