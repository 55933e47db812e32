#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/reflection.h"

/// Finds fields by the paths that templates write: "Title", "Header.Title", "Tabs[2].Button",
/// "Tabs[].Button".
namespace Engine::FieldPath {

enum class Match {
    Exact,
    /// Whatever the case, hyphens and underscores, and with or without a leading "is".
    Loose,
};

/// The object's fields, with those of a view's record (one named "Fields" or "SerializedFields") among them.
std::vector<Field> Reachable(Object& object);

/// None when the first step names none of `fields`; throws when a later step is wrong. Lists grow to hold an
/// index, and "[]" is the last element, or a new one once that has the reference in question.
std::optional<Value> Resolve(const std::vector<Field>& fields, std::string_view path,
                             Match match = Match::Loose);

/// As above, for the `Reachable` fields of an object of class `holder`: which of them a first step names is
/// looked for once for each class.
std::optional<Value> Resolve(Type holder, const std::vector<Field>& fields, std::string_view path,
                             Match match = Match::Loose);

/// The type of a list's elements, or of any other value itself.
Type ItemTypeOf(const Value& value);

bool NamesMatch(std::string_view fieldName, std::string_view written);

}  // namespace Engine::FieldPath
