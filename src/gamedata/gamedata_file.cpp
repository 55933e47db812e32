#include "gamedata/gamedata_file.h"

#include <flatbuffers/reflection_generated.h>

#include <cstring>
#include <list>
#include <optional>
#include <unordered_map>

#include "engine/core/app_static.h"
#include "gamedata/gamedata_bfbs_generated.h"

namespace Gamedata {

namespace {

constexpr flatbuffers::uoffset_t MAX_TABLE_DEPTH = 64;
/// How many steps the check of a file may take for each of its bytes, and besides. A file in which no table
/// is reached twice takes at most one for each of its bytes.
constexpr uint64_t STEPS_PER_BYTE = 8;
constexpr uint64_t SPARE_STEPS = 4096;

Engine::AppStatic<std::list<std::string>> s_openFiles;

/// Counts the steps that the library's check of a file takes, without taking them. The library checks a table
/// again wherever it is reached, so a file whose tables are reached many times over (a list of thousands of
/// entries that all lead to one table that holds a list of thousands of texts) would keep it busy for hours.
/// This walk counts each table's steps once and remembers them, stops as soon as the count is past the
/// budget, and reads nothing past the file's end; what it cannot read costs a step, and the library's check
/// refuses it.
class StepCount {
public:
    StepCount(std::string_view bytes, uint64_t budget)
        : _bytes(bytes),
          _budget(budget),
          _schema(*reflection::GetSchema(StaticGamedataBinarySchema::data())) {}

    /// False when the check would take more steps than the budget.
    bool IsWithinBudget() {
        const auto& objects = *_schema.objects();
        for (uint32_t index = 0; index < objects.size(); ++index) {
            if (objects.Get(index) == _schema.root_table()) {
                const std::optional<uint64_t> root = Follow(0);
                return !root || Table(index, *root, 0).has_value();
            }
        }
        return true;
    }

private:
    template <class T>
    bool Read(uint64_t position, T& value) const {
        if (position > _bytes.size() || _bytes.size() - position < sizeof(T)) {
            return false;
        }
        std::memcpy(&value, _bytes.data() + position, sizeof(T));
        return true;
    }

    /// Where the offset stored at `position` leads, or nothing where it cannot be read.
    std::optional<uint64_t> Follow(uint64_t position) const {
        uint32_t offset = 0;
        return Read(position, offset) ? std::optional<uint64_t>(position + offset) : std::nullopt;
    }

    /// Where the field of the table at `table` lies, by its vtable entry; nothing for an absent field.
    std::optional<uint64_t> FieldAt(uint64_t table, uint16_t vtableEntry) const {
        int32_t back = 0;
        uint16_t vtableSize = 0;
        uint16_t entry = 0;
        if (!Read(table, back)) {
            return std::nullopt;
        }
        const int64_t vtable = static_cast<int64_t>(table) - back;
        if (vtable < 0 || !Read(static_cast<uint64_t>(vtable), vtableSize) ||
            vtableEntry + sizeof(entry) > vtableSize ||
            !Read(static_cast<uint64_t>(vtable) + vtableEntry, entry) || entry == 0) {
            return std::nullopt;
        }
        return table + entry;
    }

    /// Adds `more` to `steps`; false once the sum is past the budget, which the whole file's count then is.
    bool Add(uint64_t& steps, uint64_t more) const {
        steps += more;
        return steps <= _budget;
    }

    /// The steps of checking the table of type `typeIndex` at `position`, whatever lies below it included.
    std::optional<uint64_t> Table(uint32_t typeIndex, uint64_t position, uint32_t depth) {
        if (depth > MAX_TABLE_DEPTH) {
            return 1;
        }
        const uint64_t key = position * _schema.objects()->size() + typeIndex;
        if (const auto known = _known.find(key); known != _known.end()) {
            return known->second;
        }
        const reflection::Object& type = *_schema.objects()->Get(typeIndex);
        uint64_t steps = 1;
        for (const reflection::Field* field : *type.fields()) {
            const std::optional<uint64_t> at =
                field->deprecated() ? std::nullopt : FieldAt(position, field->offset());
            if (!at) {
                continue;
            }
            const std::optional<uint64_t> fieldSteps = Field(*field, position, *at, depth);
            if (!fieldSteps || !Add(steps, *fieldSteps)) {
                return std::nullopt;
            }
        }
        _known.emplace(key, steps);
        return steps;
    }

    std::optional<uint64_t> Field(const reflection::Field& field, uint64_t table, uint64_t position,
                                  uint32_t depth) {
        const reflection::Type& type = *field.type();
        switch (type.base_type()) {
            case reflection::Obj: {
                const std::optional<uint64_t> target = Follow(position);
                return target ? Table(static_cast<uint32_t>(type.index()), *target, depth + 1) : 1;
            }
            case reflection::Union: {
                const std::optional<uint64_t> target = Follow(position);
                const std::optional<uint32_t> member = MemberOf(field, table);
                return target && member ? Table(*member, *target, depth + 1) : 1;
            }
            case reflection::Vector:
                return Vector(type, position, depth);
            default:
                return 1;
        }
    }

    std::optional<uint64_t> Vector(const reflection::Type& type, uint64_t position, uint32_t depth) {
        const std::optional<uint64_t> vector = Follow(position);
        uint32_t count = 0;
        if (!vector || !Read(*vector, count)) {
            return 1;
        }
        if (type.element() == reflection::String) {
            return uint64_t{count} + 1;
        }
        if (type.element() != reflection::Obj) {
            return 1;
        }
        uint64_t steps = 1;
        for (uint64_t index = 0; index < count; ++index) {
            const std::optional<uint64_t> element = Follow(*vector + sizeof(uint32_t) * (index + 1));
            if (!element) {
                return steps;
            }
            const std::optional<uint64_t> elementSteps =
                Table(static_cast<uint32_t>(type.index()), *element, depth + 1);
            if (!elementSteps || !Add(steps, *elementSteps)) {
                return std::nullopt;
            }
        }
        return steps;
    }

    /// The type of the table that a union holds: its kind is the field before it, one vtable entry earlier.
    std::optional<uint32_t> MemberOf(const reflection::Field& field, uint64_t table) const {
        uint8_t kind = 0;
        const std::optional<uint64_t> kindAt = FieldAt(table, static_cast<uint16_t>(field.offset() - 2));
        if (!kindAt || !Read(*kindAt, kind) || kind == 0) {
            return std::nullopt;
        }
        for (const reflection::EnumVal* value : *_schema.enums()->Get(field.type()->index())->values()) {
            if (value->value() == kind && value->union_type() != nullptr) {
                return static_cast<uint32_t>(value->union_type()->index());
            }
        }
        return std::nullopt;
    }

    std::string_view _bytes;
    uint64_t _budget;
    const reflection::Schema& _schema;
    std::unordered_map<uint64_t, uint64_t> _known;
};

}  // namespace

bool IsSoundFile(std::string_view bytes) {
    if (bytes.size() < sizeof(flatbuffers::uoffset_t) || bytes.size() >= FLATBUFFERS_MAX_BUFFER_SIZE) {
        return false;
    }
    if (!StepCount(bytes, bytes.size() * STEPS_PER_BYTE + SPARE_STEPS).IsWithinBudget()) {
        return false;
    }
    // The library's own limit of a million tables would refuse a large file that is sound.
    const auto maxTables = static_cast<flatbuffers::uoffset_t>(bytes.size());
    flatbuffers::Verifier verifier(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                                   MAX_TABLE_DEPTH, maxTables);
    return VerifyStaticGamedataBuffer(verifier);
}

const StaticGamedata* OpenFile(std::string bytes) {
    // A forced reload brings the same bytes again, and needs no second copy.
    auto file = std::ranges::find(*s_openFiles, bytes);
    if (file == s_openFiles->end()) {
        if (!IsSoundFile(bytes)) {
            throw DamagedFileError("The game data file is damaged.");
        }
        file = s_openFiles->insert(file, std::move(bytes));
    }
    return GetStaticGamedata(file->data());
}

}  // namespace Gamedata
