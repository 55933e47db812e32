/*
 * Walks from a set of reflected fields to one value inside them, step by step. Resolve cuts the
 * first step off the path and looks it up; Descend and DescendIntoList follow the rest, calling
 * each other and Resolve until no text is left. A miss on the first step comes back as none, while
 * one further on throws ContentError. Following a path can lengthen the lists on its way, so
 * resolving is more than a query.
 */
#include "engine/assets/templates/field_path.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "engine/assets/content_error.h"
#include "engine/core/lists.h"
#include "engine/core/strings.h"

namespace Engine::FieldPath {
namespace {

constexpr std::size_t MAX_INDEX = 999;

// Drops the fillers on both sides before each comparison, so "tab_button" equals "Tab-Button" and
// trailing fillers count for nothing. Both texts must run out together.
bool EqualLoosely(std::string_view left, std::string_view right) {
    constexpr std::string_view FILLERS = "_-";
    while (true) {
        left.remove_prefix(std::min(left.find_first_not_of(FILLERS), left.size()));
        right.remove_prefix(std::min(right.find_first_not_of(FILLERS), right.size()));
        if (left.empty() || right.empty()) {
            return left.empty() && right.empty();
        }
        if (std::tolower(static_cast<unsigned char>(left[0])) !=
            std::tolower(static_cast<unsigned char>(right[0]))) {
            return false;
        }
        left.remove_prefix(1);
        right.remove_prefix(1);
    }
}

// From the back, so that a class's own field hides an inherited one.
const Field* Find(const std::vector<Field>& fields, std::string_view name, Match match) {
    // An exact match anywhere beats a loose one: with the fields "Color" and "_color", the name
    // "Color" finds the former, though the latter comes first from the back.
    auto found =
        std::find_if(fields.rbegin(), fields.rend(), [&](const Field& field) { return field.name == name; });
    if (found == fields.rend() && match == Match::Loose) {
        found = std::find_if(fields.rbegin(), fields.rend(),
                             [&](const Field& field) { return NamesMatch(field.name, name); });
    }
    return found != fields.rend() ? &*found : nullptr;
}

Value Descend(const Value& value, std::string_view rest);

Value DescendIntoList(const Value& list, std::string_view rest) {
    const std::size_t close = rest.find(']');
    if (list.Kind() != ValueKind::List || close == std::string_view::npos) {
        throw ContentError(fmt::format("\"{}\" does not index a list", rest));
    }
    const std::string_view indexText = rest.substr(1, close - 1);
    rest.remove_prefix(close + 1);
    if (indexText.empty()) {
        // An empty list gets its first element here. The rest of the path is followed before the
        // choice is made, since what counts is the value at its end: "Tabs[].Button" reuses the
        // last tab while that tab's Button is null. A value that is no reference never counts as
        // taken.
        const Value last = Descend(list.Size() > 0 ? list.Element(list.Size() - 1) : list.Append(), rest);
        const bool isTaken = last.Kind() == ValueKind::Reference && last.GetReference() != nullptr;
        return isTaken ? Descend(list.Append(), rest) : last;
    }
    const std::optional<std::size_t> index = Strings::Parse<std::size_t>(indexText);
    if (!index || *index > MAX_INDEX) {
        throw ContentError(fmt::format("\"{}\" is no index", indexText));
    }
    // The max keeps a longer list from being cut: index 2 makes an empty list three long and
    // leaves one of five alone.
    list.Resize(std::max(list.Size(), *index + 1));
    return Descend(list.Element(*index), rest);
}

Value Descend(const Value& value, std::string_view rest) {
    if (rest.empty()) {
        return value;
    }
    if (rest.starts_with('[')) {
        return DescendIntoList(value, rest);
    }
    // An attribute's name cannot hold brackets, so there an index is a step of its own: "tiers.0.color".
    const std::string_view step = rest.substr(1, rest.find('.', 1) - 1);
    // For ".0.color" the step is "0", and the list is handed "[0].color".
    if (value.Kind() == ValueKind::List) {
        return DescendIntoList(value, fmt::format("[{}]{}", step, rest.substr(step.size() + 1)));
    }
    // The walk starts again on the record's own fields, and matches loosely even if the first step
    // had to be exact.
    const std::optional<Value> inner =
        value.Kind() == ValueKind::Record ? Resolve(value.Fields(), rest.substr(1)) : std::nullopt;
    if (!inner) {
        throw ContentError(fmt::format("{} has no field \"{}\"", value.GetType().Name(), step));
    }
    return *inner;
}

}  // namespace

// The fields of a view's record stand where the record stood, so a path reaches them without
// naming it. Their order matters: Find searches from the back, and the cached Resolve remembers
// positions.
std::vector<Field> Reachable(Object& object) {
    std::vector<Field> fields;
    for (const Field& field : FieldsOf(object)) {
        const bool isViewRecord =
            field.value.Kind() == ValueKind::Record &&
            (EqualLoosely(field.name, "Fields") || EqualLoosely(field.name, "SerializedFields"));
        if (isViewRecord) {
            std::ranges::copy(field.value.Fields(), std::back_inserter(fields));
        } else {
            fields.push_back(field);
        }
    }
    return fields;
}

std::optional<Value> Resolve(const std::vector<Field>& fields, std::string_view path, Match match) {
    const std::string_view first = path.substr(0, path.find_first_of(".["));
    const Field* field = Find(fields, first, match);
    return field != nullptr ? std::optional(Descend(field->value, path.substr(first.size()))) : std::nullopt;
}

std::optional<Value> Resolve(Type holder, const std::vector<Field>& fields, std::string_view path,
                             Match match) {
    // One remembered answer. It holds a position and not a pointer, because each call brings its
    // own vector, and so it relies on a class giving its fields in the same order each time.
    struct Named {
        Type Holder;
        Match How;
        std::string Step;
        // Into the fields; none when negative.
        std::ptrdiff_t Index;
    };
    // Classes register before main() runs, so an answer holds for good. Never destroyed: a thread may still
    // read a template while the program's statics go at its exit.
    static auto& named = *new std::unordered_multimap<std::size_t, Named>;
    const std::string_view first = path.substr(0, path.find_first_of(".["));
    // Hashing the view saves building a string for each lookup. Different steps may share a key,
    // hence the multimap and the full comparison below.
    const std::size_t key =
        holder.Hash() ^ (std::hash<std::string_view>{}(first) + static_cast<std::size_t>(match));
    auto [found, end] = named.equal_range(key);
    found = std::find_if(found, end, [&](const auto& entry) {
        return entry.second.Holder == holder && entry.second.How == match && entry.second.Step == first;
    });
    if (found == end) {
        const Field* field = Find(fields, first, match);
        found = named.emplace(
            key, Named{holder, match, std::string(first), field != nullptr ? field - fields.data() : -1});
    }
    const std::ptrdiff_t index = found->second.Index;
    if (index < 0) {
        return std::nullopt;
    }
    return Descend(At(fields, static_cast<std::size_t>(index)).value, path.substr(first.size()));
}

Type ItemTypeOf(const Value& value) {
    if (value.Kind() != ValueKind::List) {
        return value.GetType();
    }
    // The type is read off a real element, so an empty list has an answer too. The element goes
    // again at once.
    const Type type = value.Append().GetType();
    value.Resize(value.Size() - 1);
    return type;
}

// The capital after "is" tells a flag from a plain word: "_isOpen" matches "open", but "island"
// does not match "land".
bool NamesMatch(std::string_view fieldName, std::string_view written) {
    fieldName.remove_prefix(fieldName.starts_with('_') ? 1 : 0);
    const bool isFlag = fieldName.size() > 2 && EqualLoosely(fieldName.substr(0, 2), "is") &&
                        std::isupper(static_cast<unsigned char>(fieldName[2])) != 0;
    return EqualLoosely(fieldName, written) || (isFlag && EqualLoosely(fieldName.substr(2), written));
}

}  // namespace Engine::FieldPath
