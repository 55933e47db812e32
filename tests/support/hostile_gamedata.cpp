/*
 * Damages the sample game data in one chosen way and compiles the result to a binary file. A
 * typical maker hands a small edit to `SampleGamedataEdited`, which parses the sample JSON, walks
 * it beside the FlatBuffers schema with `EditRow` and compiles it. The schema tells ids, choices,
 * texts and counts apart where the JSON alone cannot. The variant makers put their rows into
 * `variant_static` and leave the base rows as they were, while the broken texts are written into
 * the compiled bytes. `HostileGamedataKinds` pairs makers with names, and `HostileSampleGamedata`
 * runs them. Each maker parses the sample afresh, so no damage carries over to another file.
 */
#include "support/hostile_gamedata.h"

#include <flatbuffers/idl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <utility>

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

// A true result also promises that `struct_def` can be dereferenced, which `EditRow` does without
// a check of its own. The base type matters because a list of tables has a `struct_def` too.
bool IsSubTable(const flatbuffers::Type& type) {
    return type.base_type == flatbuffers::BASE_TYPE_STRUCT && type.struct_def != nullptr;
}

// The list's own type says only "vector"; what it holds is in `element`. As with `IsSubTable`, a
// true result promises a `struct_def` to dereference.
bool IsListOfTables(const flatbuffers::Type& type) {
    return type.base_type == flatbuffers::BASE_TYPE_VECTOR && type.element == flatbuffers::BASE_TYPE_STRUCT &&
           type.struct_def != nullptr;
}

/// The table that a union's value holds, by the union's type field beside it; null for none.
const flatbuffers::StructDef* UnionMember(const Json& row, const flatbuffers::FieldDef& field) {
    // FlatBuffers keeps a union in two fields: a union `prize` has its member's name in
    // `prize_type`. Without that name, the value alone does not say which table's fields it has.
    const auto type = row.find(field.name + flatbuffers::UnionTypeFieldSuffix());
    if (type == row.end() || !type->is_string() || field.value.type.enum_def == nullptr) {
        return nullptr;
    }
    // `Lookup` gives null for a name that the union lacks. `EditRow` then leaves the inside of the
    // value unwalked but still hands the field itself to the edit.
    const flatbuffers::EnumVal* member = field.value.type.enum_def->Lookup(type->get<std::string>());
    return member != nullptr ? member->union_type.struct_def : nullptr;
}

/// Applies `edit` to every field of `row` and of the rows below it, the deepest first.
void EditRow(Json& row, const flatbuffers::StructDef& table, const FieldEdit& edit) {
    if (!row.is_object()) {
        return;
    }
    // The walk follows the schema's fields, not the row's keys, so an edit sees only fields that
    // the row has: a missing field is skipped, never added.
    for (const flatbuffers::FieldDef* field : table.fields.vec) {
        const auto found = row.find(field->name);
        if (found == row.end()) {
            continue;
        }
        // A reference into `row`, so what an edit assigns lands in the document. An edit must not
        // add or erase keys of the row being walked; the makers that erase columns do it from the
        // field of the list that holds the rows, once the walk of those rows is done.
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
        // Called after the rows below are finished, so an edit of a list sees elements that are
        // already edited. An edit that copies or drops elements relies on this order.
        edit(table, row, *field, value);
    }
}

/// The sample data with `edit` applied to the fields of every row, the root's own fields last.
Json SampleGamedataJsonEdited(const FieldEdit& edit) {
    // The parser owns the definitions that `EditRow` follows by pointer, so it has to live until
    // the walk ends. The returned JSON holds nothing of it.
    flatbuffers::Parser schema;
    ParseGamedataSchema(schema);
    Json root = Json::parse(SampleGamedataJson());
    EditRow(root, *schema.root_struct_def_, edit);
    return root;
}

std::string SampleGamedataEdited(const FieldEdit& edit) {
    return CompileGamedata(SampleGamedataJsonEdited(edit).dump());
}

// Takes an unsigned 64-bit field, or a list of them, as naming other rows, by type alone. A row's
// own `id` is left out, so that rows can still be found by it after their references change.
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
        // Reached only for an unsigned number other than 0. The JSON library reads a whole number
        // without a minus sign as unsigned, and assigning a `uint64_t` keeps it so. A list [5, 0,
        // 9] set to 7 becomes [7, 0, 7].
        value = id;
    }
}

// Tells the root from the rows below it by its list of constants, as an edit is given no depth. An
// edit that asks this must leave `constants` an array, or the root's later fields would no longer
// be recognised.
bool IsRootList(const Json& row) {
    return row.contains("constants") && row["constants"].is_array();
}

}  // namespace

namespace {

Json SampleGamedataJsonWithDanglingIds() {
    return SampleGamedataJsonEdited(
        [](const flatbuffers::StructDef&, const Json&, const flatbuffers::FieldDef& field, Json& value) {
            if (IsReference(field)) {
                SetIds(value, ID_OF_NOTHING);
            }
        });
}

Json SampleGamedataJsonWithoutSubTables() {
    return SampleGamedataJsonEdited(
        [](const flatbuffers::StructDef&, const Json& row, const flatbuffers::FieldDef& field, Json& rows) {
            // The type is tested before the loop below uses `struct_def`. As only the root's lists
            // pass, the sub-tables deeper down, such as those in a list inside a row, stay.
            if (!IsRootList(row) || !IsListOfTables(field.value.type) || field.name == "constants" ||
                field.name == "variant_static") {
                return;
            }
            for (Json& each : rows) {
                for (const flatbuffers::FieldDef* column : field.value.type.struct_def->fields.vec) {
                    // Judges the columns by the schema, so a union or a list of tables stays.
                    // Erasing a key that the row lacks does nothing.
                    if (IsSubTable(column->value.type)) {
                        each.erase(column->name);
                    }
                }
            }
        });
}

/// The sample data with the player's variant holding `variants`, as the root's list of variants.
std::string SampleGamedataWithVariants(Json variants) {
    Json root = Json::parse(SampleGamedataJson());
    // Replaces the whole list, so the variants given here are the only ones in the file.
    root["variant_static"] = std::move(variants);
    return CompileGamedata(root.dump());
}

/// The sample data whose variant holds the rows of `damaged`'s tables: every one of the base's rows
/// replaced by its damaged form. The constants stay the base's.
std::string SampleGamedataWithVariantOf(const Json& damaged) {
    Json data = Json::object();
    for (const auto& [name, value] : damaged.items()) {
        // Keeps the root's lists of rows. The constants would replace the base's, the variants
        // would nest in a variant, and the script is no table of rows.
        if (value.is_array() && name != "constants" && name != "variant_static" && name != "battle_script") {
            data[name] = value;
        }
    }
    // The JSON library reads a braced list of pairs that start with a text as an object. This is
    // thus a list of one object with the keys `id` and `data`.
    return SampleGamedataWithVariants(Json::array({{{"id", HOSTILE_VARIANT}, {"data", std::move(data)}}}));
}

}  // namespace

std::string SampleGamedataWithDanglingIds() {
    return CompileGamedata(SampleGamedataJsonWithDanglingIds().dump());
}

std::string SampleGamedataWithSelfReferences() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json& row, const flatbuffers::FieldDef& field, Json& value) {
            // The id is that of the row that holds the field, not of the root's row above it. A
            // row in a nested list without an id of its own therefore keeps its references.
            const auto id = row.find("id");
            if (IsReference(field) && id != row.end() && id->is_number_unsigned()) {
                SetIds(value, id->get<uint64_t>());
            }
        });
}

std::string SampleGamedataWithEmptyLists() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json& row, const flatbuffers::FieldDef& field, Json& value) {
            // Takes lists of plain numbers and texts as well as lists of tables, the constants'
            // own lists included. The root is spared, as emptying its lists would leave no rows to
            // be without entries.
            if (field.value.type.base_type == flatbuffers::BASE_TYPE_VECTOR && !IsRootList(row)) {
                value = Json::array();
            }
        });
}

std::string SampleGamedataWithoutSubTables() {
    return CompileGamedata(SampleGamedataJsonWithoutSubTables().dump());
}

std::string SampleGamedataWithAVariantWithoutConstantTables() {
    // The inner braces around one empty object make a list of one, which is the shape that
    // `constants` has at the root: [{}], a single row of constants with no field set.
    return SampleGamedataWithVariants(
        Json::array({{{"id", HOSTILE_VARIANT}, {"data", {{"constants", {Json::object()}}}}}}));
}

std::string SampleGamedataWithAVariantOfDanglingIds() {
    return SampleGamedataWithVariantOf(SampleGamedataJsonWithDanglingIds());
}

std::string SampleGamedataWithAVariantWithoutSubTables() {
    return SampleGamedataWithVariantOf(SampleGamedataJsonWithoutSubTables());
}

std::string SampleGamedataWithAVariantWithoutData() {
    // Both entries carry the same id. The first has no `data` key, the second has one with an
    // empty object, so a reader meets a missing table and an empty one under a single id.
    return SampleGamedataWithVariants(
        Json::array({{{"id", HOSTILE_VARIANT}}, {{"id", HOSTILE_VARIANT}, {"data", Json::object()}}}));
}

// Walks the root's lists itself because a `FieldEdit` is told the row but not its position, and
// the partner follows from the position.
std::string SampleGamedataWithPairedReferences() {
    flatbuffers::Parser schema;
    ParseGamedataSchema(schema);
    Json root = Json::parse(SampleGamedataJson());
    for (const flatbuffers::FieldDef* table : schema.root_struct_def_->fields.vec) {
        const auto found = root.find(table->name);
        if (!IsListOfTables(table->value.type) || found == root.end() || !found->is_array() ||
            table->name == "constants" || table->name == "variant_static") {
            continue;
        }
        Json& rows = *found;
        // Flipping the lowest bit of the position pairs 0 with 1 and 2 with 3. In a table of five
        // rows, row 4 would get partner 5, which is out of range, and so is paired with itself.
        for (size_t at = 0; at < rows.size(); ++at) {
            // The last of an odd number of rows is a pair of its own.
            const size_t partner = (at ^ 1) < rows.size() ? (at ^ 1) : at;
            // Row 1 reads the id of row 0 after row 0 was edited. That works because `IsReference`
            // leaves `id` out, so an edited row still has its own id.
            const auto id = rows[partner].find("id");
            if (id == rows[partner].end() || !id->is_number_unsigned()) {
                continue;
            }
            const uint64_t partnerId = id->get<uint64_t>();
            // The edit reaches the rows nested in this one too, and they get the id of the outer
            // row's partner, whatever ids they have themselves.
            EditRow(rows[at], *table->value.type.struct_def,
                    [partnerId](const flatbuffers::StructDef&, const Json&,
                                const flatbuffers::FieldDef& field, Json& value) {
                        if (IsReference(field)) {
                            SetIds(value, partnerId);
                        }
                    });
        }
    }
    return CompileGamedata(root.dump());
}

namespace {

/// The largest or the smallest value of a scalar type that counts: a whole number or a real one, but no flag,
/// no choice among names and no id.
std::optional<Json> EndOf(const flatbuffers::Type& type, bool largest) {
    // Enumerations are stored as plain integers, so the base type alone would take a choice among
    // names for a number.
    if (type.enum_def != nullptr) {
        return std::nullopt;
    }
    // The argument only selects the type `T`. `lowest` is used since `min` of a real type is its
    // smallest positive value, not its most negative one.
    const auto end = [largest]<class T>(T) -> Json {
        return largest ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
    };
    switch (type.base_type) {
        case flatbuffers::BASE_TYPE_CHAR:
            return end(int8_t{});
        case flatbuffers::BASE_TYPE_UCHAR:
            return end(uint8_t{});
        case flatbuffers::BASE_TYPE_SHORT:
            return end(int16_t{});
        case flatbuffers::BASE_TYPE_USHORT:
            return end(uint16_t{});
        case flatbuffers::BASE_TYPE_INT:
            return end(int32_t{});
        case flatbuffers::BASE_TYPE_UINT:
            return end(uint32_t{});
        case flatbuffers::BASE_TYPE_LONG:
            return end(int64_t{});
        case flatbuffers::BASE_TYPE_FLOAT:
            return end(float{});
        case flatbuffers::BASE_TYPE_DOUBLE:
            return end(double{});
        // Flags end here, and so do unsigned 64-bit fields, which `IsReference` treats as ids.
        // Lists end here as well; the caller asks again with the type of their elements.
        default:
            return std::nullopt;
    }
}

/// The sample data with every number that counts at one end of its type.
std::string SampleGamedataWithNumbersAtTheirEnd(bool largest) {
    return SampleGamedataEdited([largest](const flatbuffers::StructDef&, const Json&,
                                          const flatbuffers::FieldDef& field, Json& value) {
        const flatbuffers::Type& type = field.value.type;
        if (const auto end = EndOf(type, largest); end && value.is_number()) {
            value = *end;
        } else if (type.base_type == flatbuffers::BASE_TYPE_VECTOR && value.is_array()) {
            // The end is worked out once from the element's type and then written to each element,
            // so a list keeps its length: three bytes [1, 2, 3] become [255, 255, 255].
            if (const auto endElement = EndOf(type.VectorType(), largest)) {
                for (Json& each : value) {
                    each = *endElement;
                }
            }
        }
    });
}

}  // namespace

std::string SampleGamedataWithLargestNumbers() {
    return SampleGamedataWithNumbersAtTheirEnd(true);
}

std::string SampleGamedataWithSmallestNumbers() {
    return SampleGamedataWithNumbersAtTheirEnd(false);
}

std::string SampleGamedataWithUnnamedChoices() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json&, const flatbuffers::FieldDef& field, Json& value) {
            const flatbuffers::Type& type = field.value.type;
            const auto isChoice = [](const flatbuffers::Type& scalar) {
                // A union's type field is an integer with an `enum_def` as well. It is left as it
                // is, since it says which table the union's value holds and the value could not be
                // compiled without it.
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
            // Keeping `constants` also keeps `IsRootList` true while the remaining fields of the
            // root are visited.
            if (IsRootList(row) && field.name != "constants" && field.name != "battle_script") {
                value = Json::array();
            }
        });
}

namespace {

/// Each text of `json` that is long enough to be found in a file, with the texts below it.
void CollectTexts(const Json& json, std::set<std::string>& texts) {
    // The length is counted in bytes, as the file stores it. A shorter text is left out and so
    // stays whole in the file.
    if (json.is_string() && json.get<std::string>().size() >= MIN_FOUND_TEXT) {
        texts.insert(json.get<std::string>());
    }
    if (json.is_structured()) {
        // Iterating over an object gives its values and not its keys, so field names are not
        // collected. The names of choices are, though the file holds those as numbers and not as
        // texts.
        for (const Json& each : json) {
            CollectTexts(each, texts);
        }
    }
}

}  // namespace

std::string SampleGamedataWithBrokenTexts() {
    const Json sample = Json::parse(SampleGamedataJson());
    // The bytes are broken after compiling because the JSON library refuses to write a text that
    // is not UTF-8.
    std::string file = CompileGamedata(sample.dump());
    std::set<std::string> texts;
    CollectTexts(sample, texts);
    // A string is stored as its length and its bytes: only those are found, not a longer text's middle.
    for (const std::string& text : texts) {
        const auto length = static_cast<uint32_t>(text.size());
        std::string stored(sizeof(length), '\0');
        // The length is copied in the byte order of the machine, which matches the file's
        // little-endian numbers on a little-endian one.
        std::memcpy(stored.data(), &length, sizeof(length));
        stored += text;
        // The set holds a text once, but the file may store it several times, so the search goes
        // on after each find until none is left.
        for (size_t at = file.find(stored); at != std::string::npos; at = file.find(stored, at + 1)) {
            // Skips the four bytes of the length and goes to the middle: in a text of 9 bytes the
            // one at index 4 changes. The length stays the same, so the offsets in the file still
            // hold.
            file[at + sizeof(length) + text.size() / 2] = BROKEN_BYTE;
        }
    }
    return file;
}

// The table holds names and function pointers, so listing it compiles no file. It is static, which
// keeps the returned span valid after the call.
std::span<const HostileGamedataKind> HostileGamedataKinds() {
    static constexpr HostileGamedataKind KINDS[] = {
        {"every reference names nothing", &SampleGamedataWithDanglingIds},
        {"every reference names its own row", &SampleGamedataWithSelfReferences},
        {"every reference names the other row of its pair", &SampleGamedataWithPairedReferences},
        {"every list inside a row is empty", &SampleGamedataWithEmptyLists},
        {"every row lacks its sub-tables", &SampleGamedataWithoutSubTables},
        {"every table of the root is empty", &SampleGamedataWithEmptyTables},
        {"every text is broken", &SampleGamedataWithBrokenTexts},
        {"every text is empty", &SampleGamedataWithEmptyTexts},
        {"every number is the largest of its type", &SampleGamedataWithLargestNumbers},
        {"every number is the smallest of its type", &SampleGamedataWithSmallestNumbers},
        {"every choice among names names none", &SampleGamedataWithUnnamedChoices},
        {"every cap is below its values", &SampleGamedataWithCapsBelowValues},
        {"every column falls down its list", &SampleGamedataWithFallingColumns},
        {"the constants lack their tables", &SampleGamedataWithoutConstantTables},
        {"the ids of the currencies and energies are empty", &SampleGamedataWithEmptyIdTables},
        {"every number is zero", &SampleGamedataWithZeroNumbers},
        {"every row comes twice", &SampleGamedataWithRepeatedRows},
        {"every list runs backwards", &SampleGamedataWithRowsReversed},
        {"every list inside a row has gaps", &SampleGamedataWithGaps},
        {"the player's variant has constants without tables",
         &SampleGamedataWithAVariantWithoutConstantTables},
        {"the player's variant has rows whose references name nothing",
         &SampleGamedataWithAVariantOfDanglingIds},
        {"the player's variant has rows without their sub-tables",
         &SampleGamedataWithAVariantWithoutSubTables},
        {"the player's variant comes twice without data", &SampleGamedataWithAVariantWithoutData},
    };
    return KINDS;
}

namespace {

/// Whether a field is a number that counts (not an id, a flag or a choice among names).
bool IsCountingNumber(const flatbuffers::FieldDef& field) {
    const flatbuffers::Type& type = field.value.type;
    // The name `id` is tested on its own because `IsReference` answers false for it. The flags are
    // tested too, since `IsInteger` counts a boolean as an integer.
    return type.enum_def == nullptr && field.name != "id" && !IsReference(field) &&
           (flatbuffers::IsInteger(type.base_type) || flatbuffers::IsFloat(type.base_type)) &&
           type.base_type != flatbuffers::BASE_TYPE_BOOL;
}

/// The words of a field's name: "currency_range_max" is "currency", "range" and "max".
std::vector<std::string> WordsOf(const std::string& name) {
    std::vector<std::string> words;
    std::string word;
    // The underscore added at the end closes the last word, which would otherwise never be pushed.
    for (const char letter : name + "_") {
        if (letter == '_') {
            words.push_back(std::exchange(word, {}));
        } else {
            word += letter;
        }
    }
    return words;
}

/// Whether a field is a list of numbers that count: thresholds, costs by level. The battle script is bytes.
bool IsListOfCountingNumbers(const flatbuffers::FieldDef& field) {
    const flatbuffers::Type& type = field.value.type;
    // Taken before the field is known to be a list, which does no harm: it only copies the
    // element's type, and the test of the base type below decides.
    const flatbuffers::Type element = type.VectorType();
    return type.base_type == flatbuffers::BASE_TYPE_VECTOR && element.enum_def == nullptr &&
           !IsReference(field) && field.name != "battle_script" &&
           (flatbuffers::IsInteger(element.base_type) || flatbuffers::IsFloat(element.base_type)) &&
           element.base_type != flatbuffers::BASE_TYPE_BOOL;
}

// Compares whole words, so `max_level` is a cap while `capacity` is not. Ids never are, whatever
// their name, since the field must first be a number that counts.
bool IsCap(const flatbuffers::FieldDef& field) {
    static const std::set<std::string> CAP_WORDS{"cap", "max", "limit", "threshold", "most"};
    return IsCountingNumber(field) && std::ranges::any_of(WordsOf(field.name), [](const std::string& word) {
               return CAP_WORDS.contains(word);
           });
}

/// The other end of the range that a field's name says it ends: "currency_range_min" and
/// "currency_range_max"; `first` tells whether the field is the lower end.
std::optional<std::string> OtherEndOf(const std::string& name, bool& first) {
    static const std::pair<std::string, std::string> ENDS[]{
        {"min", "max"}, {"start", "end"}, {"low", "high"}};
    const std::vector<std::string> words = WordsOf(name);
    for (size_t at = 0; at < words.size(); ++at) {
        for (const auto& [low, high] : ENDS) {
            if (words[at] != low && words[at] != high) {
                continue;
            }
            // The first word that is an end decides. For "currency_range_min" that is the word at
            // index 2: `first` becomes true and the result is "currency_range_max". With no such
            // word `first` is left as the caller set it.
            first = words[at] == low;
            std::string other;
            for (size_t each = 0; each < words.size(); ++each) {
                other += (each == 0 ? "" : "_") + (each == at ? (first ? high : low) : words[each]);
            }
            return other;
        }
    }
    return std::nullopt;
}

/// Reverses, down a list of rows, the values of each of its counting columns.
void ReverseColumns(Json& rows, const flatbuffers::StructDef& table) {
    for (const flatbuffers::FieldDef* column : table.fields.vec) {
        if (!IsCountingNumber(*column)) {
            continue;
        }
        std::vector<Json*> values;
        for (Json& row : rows) {
            // The row is asked whether it has the column first, because `[]` on a missing key
            // would add it with a null.
            if (row.is_object() && row.contains(column->name) && row[column->name].is_number()) {
                values.push_back(&row[column->name]);
            }
        }
        // Swaps from both ends inwards: costs 10, 20, 30 become 30, 20, 10. Rows without the
        // column are not in `values`, so they stay without it and the others trade past them. No
        // values or a single one means no swap.
        for (size_t low = 0, high = values.size(); low + 1 < high; ++low, --high) {
            std::swap(*values[low], *values[high - 1]);
        }
    }
}

}  // namespace

std::string SampleGamedataWithCapsBelowValues() {
    return SampleGamedataEdited([](const flatbuffers::StructDef& table, const Json& row,
                                   const flatbuffers::FieldDef& field, Json& value) {
        if (!IsCountingNumber(field) || !value.is_number()) {
            return;
        }
        bool first = false;
        const auto other = OtherEndOf(field.name, first);
        // Asks the schema and not the row whether the other end exists. A field such as
        // `level_max` in a table without `level_min` is thus no range and goes on to the test for
        // a cap.
        if (other && table.fields.Lookup(*other) != nullptr) {
            // The lower end trades places with the upper one, where the row has both.
            const auto end = row.find(*other);
            if (first && end != row.end() && end->is_number()) {
                // The swap is made on the visit to the lower end alone; a second one at the upper
                // end would undo it. A range of 2 to 5 becomes 5 to 2. The cast is allowed since
                // `EditRow` holds the row as a changeable object.
                std::swap(value, const_cast<Json&>(*end));
            }
        } else if (IsCap(field)) {
            value = 1;
        }
    });
}

std::string SampleGamedataWithFallingColumns() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json&, const flatbuffers::FieldDef& field, Json& value) {
            // Reverses the columns and not the rows, so each row keeps its id, texts and choices
            // and gets the number of the row opposite.
            if (IsListOfTables(field.value.type) && value.is_array()) {
                ReverseColumns(value, *field.value.type.struct_def);
            } else if (IsListOfCountingNumbers(field) && value.is_array()) {
                std::ranges::reverse(value);
            }
        });
}

/// What no player record can be read without: the ids of its currencies and energies.
const std::set<std::string> KEPT_CONSTANT_TABLES{"currency_ids", "energy_ids"};

std::string SampleGamedataWithoutConstantTables() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json& row, const flatbuffers::FieldDef& field, Json& rows) {
            if (field.name != "constants" || !IsRootList(row) || !IsListOfTables(field.value.type)) {
                return;
            }
            for (Json& each : rows) {
                for (const flatbuffers::FieldDef* column : field.value.type.struct_def->fields.vec) {
                    // Unlike `IsSubTable` alone, this takes the lists of tables too. Plain
                    // numbers, texts and lists of them stay in the constants.
                    const bool isTable = IsSubTable(column->value.type) || IsListOfTables(column->value.type);
                    if (isTable && !KEPT_CONSTANT_TABLES.contains(column->name)) {
                        each.erase(column->name);
                    }
                }
            }
        });
}

std::string SampleGamedataWithEmptyTexts() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json&, const flatbuffers::FieldDef& field, Json& value) {
            const flatbuffers::Type& type = field.value.type;
            // The schema's type is what counts here: a choice among names is also a text in the
            // JSON, but emptying it would leave a name that the schema does not have.
            if (type.base_type == flatbuffers::BASE_TYPE_STRING && value.is_string()) {
                value = "";
            } else if (type.base_type == flatbuffers::BASE_TYPE_VECTOR &&
                       type.element == flatbuffers::BASE_TYPE_STRING && value.is_array()) {
                for (Json& each : value) {
                    each = "";
                }
            }
        });
}

std::string SampleGamedataWithEmptyIdTables() {
    Json root = Json::parse(SampleGamedataJson());
    for (Json& constants : root["constants"]) {
        // An empty object still compiles to a table that is present, unlike an erased key.
        // Assigning it adds the table even to constants that had none.
        constants["currency_ids"] = Json::object();
        constants["energy_ids"] = Json::object();
    }
    return CompileGamedata(root.dump());
}

std::string SampleGamedataWithZeroNumbers() {
    return SampleGamedataEdited(
        [](const flatbuffers::StructDef&, const Json&, const flatbuffers::FieldDef& field, Json& value) {
            // Shares its two tests with the other makers of numbers, so ids, flags, choices and
            // the battle script keep their values.
            if (IsCountingNumber(field) && value.is_number()) {
                value = 0;
            } else if (IsListOfCountingNumbers(field) && value.is_array()) {
                for (Json& each : value) {
                    each = 0;
                }
            }
        });
}

namespace {

/// The sample data with `edit` applied to every list of rows, the root's own tables too unless `rootToo` is
/// false. The constants and the variants stay as they are: a file has one of each.
std::string SampleGamedataWithListsEdited(bool rootToo, const std::function<void(Json& rows)>& edit) {
    return SampleGamedataEdited([rootToo, edit](const flatbuffers::StructDef&, const Json& row,
                                                const flatbuffers::FieldDef& field, Json& value) {
        if (!IsListOfTables(field.value.type) || !value.is_array()) {
            return;
        }
        const bool isRoot = IsRootList(row);
        // Spares the two lists themselves, not what is in them: a list of tables inside a row of
        // the constants is edited like one in another row.
        if ((isRoot && !rootToo) ||
            (isRoot && (field.name == "constants" || field.name == "variant_static"))) {
            return;
        }
        edit(value);
    });
}

}  // namespace

std::string SampleGamedataWithRepeatedRows() {
    return SampleGamedataWithListsEdited(true, [](Json& rows) {
        // Built beside the old list, as adding to a list while looping over it would invalidate
        // the loop. Nested lists were doubled before, so two rows with three levels each become
        // four rows with six levels each.
        Json twice = Json::array();
        for (const Json& row : rows) {
            twice.push_back(row);
            twice.push_back(row);
        }
        rows = std::move(twice);
    });
}

std::string SampleGamedataWithRowsReversed() {
    return SampleGamedataWithListsEdited(true, [](Json& rows) { std::ranges::reverse(rows); });
}

std::string SampleGamedataWithGaps() {
    return SampleGamedataWithListsEdited(false, [](Json& rows) {
        Json kept = Json::array();
        // Takes the positions 0, 2 and 4 of a list of five. The first element is always kept, so a
        // list that had rows never ends up empty.
        for (size_t at = 0; at < rows.size(); at += 2) {
            kept.push_back(rows[at]);
        }
        rows = std::move(kept);
    });
}

std::string CaseNameOf(const HostileGamedataKind& kind) {
    std::string name;
    for (const char letter : kind.Name) {
        // The cast is needed because `isalnum` is undefined for negative values, which a plain
        // `char` can have. Names that differ only in blanks or punctuation would give the same
        // case name.
        if (std::isalnum(static_cast<unsigned char>(letter)) != 0) {
            name += letter;
        }
    }
    return name;
}

std::vector<HostileGamedata> HostileSampleGamedata() {
    std::vector<HostileGamedata> files;
    for (const HostileGamedataKind& kind : HostileGamedataKinds()) {
        // Compiles a whole file for each kind, so the cost grows with the table, and the result
        // holds them in memory together in the table's order.
        files.push_back({std::string(kind.Name), kind.File()});
    }
    return files;
}

}  // namespace Taviolo
