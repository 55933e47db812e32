/*
 * Makes a sample of every registered class that can be created alone, walks each field's value
 * down through lists and records, and gathers the paths of the scalars that cannot be parsed.
 */
#include "support/unwritable_fields.h"

#include <fmt/format.h>

#include "engine/core/reflection.h"

namespace Taviolo {
namespace {

using namespace Engine;

constexpr int MAX_NESTING = 6;

void Collect(const Value& value, const std::string& path, int depth, std::vector<std::string>& found) {
    // The depth is 0 at a class's own field, and a value at depth 7 is dropped, which ends the
    // walk for a record that holds a list of its own kind.
    if (depth > MAX_NESTING) {
        return;
    }
    switch (value.Kind()) {
        case ValueKind::Reference:
            return;
        case ValueKind::List:
            // The list of a new sample may be empty, so an element is added to look into.
            Collect(value.Append(), path + "[]", depth + 1, found);
            return;
        case ValueKind::Record:
            for (const Field& field : value.Fields()) {
                Collect(field.value, fmt::format("{}.{}", path, field.name), depth + 1, found);
            }
            return;
        case ValueKind::Scalar:
            if (!value.CanParse()) {
                found.push_back(fmt::format("{} ({})", path, value.GetType().Name()));
            }
            return;
    }
}

}  // namespace

std::vector<std::string> UnwritableFields() {
    std::vector<std::string> found;
    for (const Type type : Type::Registered()) {
        Ref<Object> sample;
        // A class that needs its container's services cannot be made alone; templates do not make those.
        try {
            sample = type.Create();
        } catch (const std::exception&) {
            continue;
        }
        for (const Field& field : FieldsOf(*sample)) {
            Collect(field.value, fmt::format("{}.{}", type.Name(), field.name), 0, found);
        }
    }
    return found;
}

}  // namespace Taviolo
