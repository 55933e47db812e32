#include "support/hostile_gamedata.h"

#include <flatbuffers/idl.h>

#include <cstring>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "support/sample_gamedata.h"

namespace Taviolo {

namespace {

using Json = nlohmann::json;

/// Shorter texts could stand for other bytes of the file by chance.
constexpr size_t MIN_FOUND_TEXT = 4;
/// A value that no enumeration of the schema names: its types are 8 bits wide or wider.
constexpr int UNNAMED_CHOICE = 101;
/// A byte that no UTF-8 text holds.
constexpr char BROKEN_BYTE = '\xff';

/// Changes one field of a row: given the row, the field's schema and its value, which it may change.
using FieldEdit = std::function<void(const flatbuffers::StructDef& table, const Json& row,
                                     const flatbuffers::FieldDef& field, Json& value)>;

bool IsSubTable(const flatbuffers::Type& type) {
    return type.base_type == flatbuffers::BASE_TYPE_STRUCT && type.struct_def != nullptr;
}

bool IsListOfTables(const flatbuffers::Type& type) {
    return type.base_type == flatbuffers::BASE_TYPE_VECTOR && type.element == flatbuffers::BASE_TYPE_STRUCT &&
           type.struct_def != nullptr;
}

/// The table that a union's value holds, by the union's type field beside it; null for none.
const flatbuffers::StructDef* UnionMember(const Json& row, const flatbuffers::FieldDef& field) {
    const auto type = row.find(field.name + flatbuffers::UnionTypeFieldSuffix());
    if (type == row.end() || !type->is_string() || field.value.type.enum_def == nullptr) {
        return nullptr;
    }
    const flatbuffers::EnumVal* member = field.value.type.enum_def->Lookup(type->get<std::string>());
    return member != nullptr ? member->union_type.struct_def : nullptr;
}

/// Applies `edit` to every field of `row` and of the rows below it, the deepest first.
void EditRow(Json& row, const flatbuffers::StructDef& table, const FieldEdit& edit) {
    if (!row.is_object()) {
        return;
    }
    for (const flatbuffers::FieldDef* field : table.fields.vec) {
        const auto found = row.find(field->name);
        if (found == row.end()) {
            continue;
        }
        Json& value = *found;
        const flatbuffers::Type& type = field->value.type;
        if (IsSubTable(type)) {
            EditRow(value, *type.struct_def, edit);
        } else if (IsListOfTables(type) && value.is_array()) {
            for (Json& element : value) {
                EditRow(element, *type.struct_def, edit);
            }
        } else if (type.base_type == flatbuffers::BASE_TYPE_UNION) {
            if (const flatbuffers::StructDef* member = UnionMember(row, *field)) {
                EditRow(value, *member, edit);
            }
        }
        edit(table, row, *field, value);
    }
}

/// The sample data with `edit` applied to the fields of every row, the root's own fields last.
std::string SampleGamedataEdited(const FieldEdit& edit) {
    flatbuffers::Parser schema;
    ParseGamedataSchema(schema);
    Json root = Json::parse(SampleGamedataJson());
    EditRow(root, *schema.root_struct_def_, edit);
    return CompileGamedata(root.dump());
}

bool IsReference(const flatbuffers::FieldDef& field) {
    const flatbuffers::Type& type = field.value.type;
    const bool isId =
        type.base_type == flatbuffers::BASE_TYPE_ULONG ||
        (type.base_type == flatbuffers::BASE_TYPE_VECTOR && type.element == flatbuffers::BASE_TYPE_ULONG);
    return isId && field.name != "id";
}

/// Sets each id that names a row to `id`; 0 still names none.
void SetIds(Json& value, uint64_t id) {
    if (value.is_array()) {
        for (Json& each : value) {
            SetIds(each, id);
        }
    } else if (value.is_number_unsigned() && value.get<uint64_t>() != 0) {
        value = id;
    }
}

bool IsRootList(const Json& row) {
    return row.contains("constants") && row["constants"].is_array();
}

}  // namespace

std::string SampleGamedataWithDanglingIds() {
    return SampleGamedataEdited([](const flatbuffers::StructDef& table, const Json&,
                                   const flatbuffers::FieldDef& field, Json& value) {
        // A first battle that names nothing is one that the server cannot start, and its refusal is
        // all that a player could be shown: the player starts past it.
        if (IsReference(field) && table.name != "TutorialBattle") {
            SetIds(value, ID_OF_NOTHING);
        }
    });
}

std::string SampleGamedataWithSelfReferences() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json& row, const flatbuffers::FieldDef& field, Json& value) {
            const auto id = row.find("id");
            if (IsReference(field) && id != row.end() && id->is_number_unsigned()) {
                SetIds(value, id->get<uint64_t>());
            }
        });
}

std::string SampleGamedataWithEmptyLists() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json& row, const flatbuffers::FieldDef& field, Json& value) {
            if (field.value.type.base_type == flatbuffers::BASE_TYPE_VECTOR && !IsRootList(row)) {
                value = Json::array();
            }
        });
}

std::string SampleGamedataWithoutSubTables() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json& row, const flatbuffers::FieldDef& field, Json& rows) {
            if (!IsRootList(row) || !IsListOfTables(field.value.type) || field.name == "constants" ||
                field.name == "variant_static") {
                return;
            }
            for (Json& each : rows) {
                for (const flatbuffers::FieldDef* column : field.value.type.struct_def->fields.vec) {
                    if (IsSubTable(column->value.type)) {
                        each.erase(column->name);
                    }
                }
            }
        });
}

namespace {

/// The largest value of a scalar type that counts: a whole number or a real one, but no flag, no choice
/// among names and no id.
std::optional<Json> LargestOf(const flatbuffers::Type& type) {
    if (type.enum_def != nullptr) {
        return std::nullopt;
    }
    switch (type.base_type) {
        case flatbuffers::BASE_TYPE_CHAR:
            return std::numeric_limits<int8_t>::max();
        case flatbuffers::BASE_TYPE_UCHAR:
            return std::numeric_limits<uint8_t>::max();
        case flatbuffers::BASE_TYPE_SHORT:
            return std::numeric_limits<int16_t>::max();
        case flatbuffers::BASE_TYPE_USHORT:
            return std::numeric_limits<uint16_t>::max();
        case flatbuffers::BASE_TYPE_INT:
            return std::numeric_limits<int32_t>::max();
        case flatbuffers::BASE_TYPE_UINT:
            return std::numeric_limits<uint32_t>::max();
        case flatbuffers::BASE_TYPE_LONG:
            return std::numeric_limits<int64_t>::max();
        case flatbuffers::BASE_TYPE_FLOAT:
            return std::numeric_limits<float>::max();
        case flatbuffers::BASE_TYPE_DOUBLE:
            return std::numeric_limits<double>::max();
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string SampleGamedataWithLargestNumbers() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json&, const flatbuffers::FieldDef& field, Json& value) {
            const flatbuffers::Type& type = field.value.type;
            if (const auto largest = LargestOf(type); largest && value.is_number()) {
                value = *largest;
            } else if (type.base_type == flatbuffers::BASE_TYPE_VECTOR && value.is_array()) {
                if (const auto largestElement = LargestOf(type.VectorType())) {
                    for (Json& each : value) {
                        each = *largestElement;
                    }
                }
            }
        });
}

std::string SampleGamedataWithUnnamedChoices() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json&, const flatbuffers::FieldDef& field, Json& value) {
            const flatbuffers::Type& type = field.value.type;
            const auto isChoice = [](const flatbuffers::Type& scalar) {
                return scalar.enum_def != nullptr && !scalar.enum_def->is_union &&
                       flatbuffers::IsInteger(scalar.base_type);
            };
            if (isChoice(type)) {
                value = UNNAMED_CHOICE;
            } else if (type.base_type == flatbuffers::BASE_TYPE_VECTOR && isChoice(type.VectorType()) &&
                       value.is_array()) {
                for (Json& each : value) {
                    each = UNNAMED_CHOICE;
                }
            }
        });
}

std::string SampleGamedataWithEmptyTables() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json& row, const flatbuffers::FieldDef& field, Json& value) {
            if (IsRootList(row) && field.name != "constants" && field.name != "battle_script") {
                value = Json::array();
            }
        });
}

namespace {

/// Each text of `json` that is long enough to be found in a file, with the texts below it.
void CollectTexts(const Json& json, std::set<std::string>& texts) {
    if (json.is_string() && json.get<std::string>().size() >= MIN_FOUND_TEXT) {
        texts.insert(json.get<std::string>());
    }
    if (json.is_structured()) {
        for (const Json& each : json) {
            CollectTexts(each, texts);
        }
    }
}

}  // namespace

std::string SampleGamedataWithBrokenTexts() {
    const Json sample = Json::parse(SampleGamedataJson());
    std::string file = CompileGamedata(sample.dump());
    std::set<std::string> texts;
    CollectTexts(sample, texts);
    // A string is stored as its length and its bytes: only those are found, not a longer text's middle.
    for (const std::string& text : texts) {
        const auto length = static_cast<uint32_t>(text.size());
        std::string stored(sizeof(length), '\0');
        std::memcpy(stored.data(), &length, sizeof(length));
        stored += text;
        for (size_t at = file.find(stored); at != std::string::npos; at = file.find(stored, at + 1)) {
            file[at + sizeof(length) + text.size() / 2] = BROKEN_BYTE;
        }
    }
    return file;
}

std::span<const HostileGamedataKind> HostileGamedataKinds() {
    static constexpr HostileGamedataKind KINDS[] = {
        {"every reference names nothing", &SampleGamedataWithDanglingIds},
        {"every reference names its own row", &SampleGamedataWithSelfReferences},
        {"every list inside a row is empty", &SampleGamedataWithEmptyLists},
        {"every row lacks its sub-tables", &SampleGamedataWithoutSubTables},
        {"every table of the root is empty", &SampleGamedataWithEmptyTables},
        {"every text is broken", &SampleGamedataWithBrokenTexts},
        {"every number is the largest of its type", &SampleGamedataWithLargestNumbers},
        {"every choice among names names none", &SampleGamedataWithUnnamedChoices},
    };
    return KINDS;
}

std::vector<HostileGamedata> HostileSampleGamedata() {
    std::vector<HostileGamedata> files;
    for (const HostileGamedataKind& kind : HostileGamedataKinds()) {
        files.push_back({std::string(kind.Name), kind.File()});
    }
    return files;
}

}  // namespace Taviolo
