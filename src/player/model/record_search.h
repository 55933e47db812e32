#pragma once

#include <type_traits>

#include "engine/core/lists.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

/// Searches in the lists of the player's record. The first match counts, and no match gives null.
namespace Taviolo::RecordSearch {

template <class T, class Test>
Message<T> FindIf(const google::protobuf::RepeatedPtrField<T>& list, Test test) {
    const T* found = Lists::FindOrNull(list, test);
    return found != nullptr ? Share(*found) : nullptr;
}

/// `Find(units, &Unit::definition_id, id)`
template <class T, class Field>
Message<T> Find(const google::protobuf::RepeatedPtrField<T>& list, Field (T::*field)() const,
                std::type_identity_t<Field> value) {
    return FindIf(list, [&](const T& entry) { return (entry.*field)() == value; });
}

/// Puts `record` itself in place of the first entry that has its key, or at the end.
template <class T, class KeyOf>
void Store(google::protobuf::RepeatedPtrField<T>* list, const Message<T>& record, KeyOf keyOf) {
    const auto key = std::invoke(keyOf, *record);
    const int index =
        Lists::FindIndex(*list, [&](const T& entry) { return std::invoke(keyOf, entry) == key; });
    if (index >= 0) {
        AdoptAt(list, index, record);
    } else {
        Adopt(list, record);
    }
}

/// Takes out, in place, every entry that `keep` refuses; the others keep their order.
template <class T, class Keep>
void EraseUnless(google::protobuf::RepeatedPtrField<T>* list, Keep keep) {
    for (int index = 0; index < list->size();) {
        if (keep(list->Get(index))) {
            ++index;
        } else {
            list->erase(list->begin() + index);
        }
    }
}

}  // namespace Taviolo::RecordSearch
