/*
 * Lists the places of a sound FlatBuffers file where its bytes can be broken, and breaks a copy
 * there. The walk starts at the root table and follows the offsets with the binary schema, which
 * tells tables, texts, unions and lists apart. Each step notes its position and a kind of damage
 * in one ordered set, which becomes the result. Applying a damage is a separate step that needs
 * only the noted position, so it must run on the same bytes that were walked.
 */
#include "support/damaged_gamedata.h"

#include <flatbuffers/reflection_generated.h>
#include <fmt/format.h>

#include <array>
#include <cstring>
#include <optional>
#include <set>
#include <stdexcept>

#include "gamedata/gamedata_bfbs_generated.h"
#include "support/kind_names.h"

namespace Taviolo {
namespace {

using Kind = ByteDamage::Kind;

/// Further than any file reaches.
constexpr uint32_t FAR = 0x7fff'fff0;
/// A union kind past every union's names.
constexpr uint8_t UNKNOWN_KIND = 250;
/// Of a list of texts, the texts walked: they lie alike, and a long list would only add cases of one kind.
constexpr uint32_t TEXTS_WALKED = 2;

/// Walks a sound file by its schema and notes every place that each kind of damage suits.
class Places {
public:
    explicit Places(std::string_view file)
        : _file(file), _schema(*reflection::GetSchema(Gamedata::StaticGamedataBinarySchema::data())) {}

    // The schema gives its root as a pointer to one of its objects, while fields name their types
    // by index. The loop finds the root's index, so that the root is walked like the tables below
    // it.
    std::vector<ByteDamage> Walk() {
        const auto& objects = *_schema.objects();
        for (uint32_t index = 0; index < objects.size(); ++index) {
            if (objects.Get(index) == _schema.root_table()) {
                Table(index, Follow(0));
            }
        }
        return {_damages.begin(), _damages.end()};
    }

private:
    // One offset takes two kinds of damage at the same position, so the kind breaks the tie. A
    // place reached twice, such as a shared text, is still listed once.
    struct Less {
        bool operator()(const ByteDamage& left, const ByteDamage& right) const {
            return std::pair(left.At, left.What) < std::pair(right.At, right.What);
        }
    };

    template <class T>
    T Read(uint64_t position) const {
        T value{};
        // The position is compared first, since the unsigned subtraction would wrap if it lay past
        // the end. With 10 bytes, a 4-byte read at 8 finds 2 left and throws.
        if (position > _file.size() || _file.size() - position < sizeof(T)) {
            throw std::invalid_argument(fmt::format("the file is not sound at {}", position));
        }
        std::memcpy(&value, _file.data() + position, sizeof(T));
        return value;
    }

    // Offsets are relative to where they stand: a value of 12 at position 40 leads to 52.
    uint64_t Follow(uint64_t position) const { return position + Read<uint32_t>(position); }

    void Note(Kind kind, uint64_t at) { _damages.insert({kind, static_cast<size_t>(at)}); }

    void Offset(uint64_t at) {
        Note(Kind::OffsetPastTheEnd, at);
        Note(Kind::OffsetToItself, at);
    }

    void Count(uint64_t at) {
        Note(Kind::FarCount, at);
        Note(Kind::OneMore, at);
    }

    void Text(uint64_t at) {
        Count(at);
        // The closing zero comes after the 4-byte length and the text: a text of 5 bytes at 40 has
        // it at 49.
        Note(Kind::TextWithoutItsEnd, at + sizeof(uint32_t) + Read<uint32_t>(at));
    }

    void Table(uint32_t typeIndex, uint64_t position) {
        // Several offsets may lead to one table. Walking it once keeps the work small and ends the
        // recursion if a table leads back to itself.
        if (!_walked.insert(position).second) {
            return;
        }
        Note(Kind::TableWithoutItsFields, position);
        // The distance is signed and is subtracted. A negative one wraps in 64 bits to the right
        // sum: a table at 100 holding -20 has its vtable at 120.
        const uint64_t vtable = position - static_cast<uint64_t>(Read<int32_t>(position));
        const uint16_t vtableSize = Read<uint16_t>(vtable);
        for (const reflection::Field* field : *_schema.objects()->Get(typeIndex)->fields()) {
            // A vtable may be shorter than the schema's field list. With a size of 8, the field at
            // offset 6 is still read, while the one at 8 counts as absent, like an entry of 0.
            const uint16_t entry = field->offset() + sizeof(uint16_t) <= vtableSize
                                       ? Read<uint16_t>(vtable + field->offset())
                                       : uint16_t{0};
            if (entry != 0 && !field->deprecated()) {
                Field(*field, position + entry, position, vtable, vtableSize);
            }
        }
    }

    void Field(const reflection::Field& field, uint64_t at, uint64_t table, uint64_t vtable,
               uint16_t vtableSize) {
        const reflection::Type& type = *field.type();
        switch (type.base_type()) {
            case reflection::String:
                Offset(at);
                Text(Follow(at));
                break;
            case reflection::Obj:
                Offset(at);
                Table(static_cast<uint32_t>(type.index()), Follow(at));
                break;
            case reflection::Union: {
                // A union takes two neighbouring vtable slots, its kind just before its value. A
                // value at slot 10 has its kind at slot 8.
                const uint16_t kindEntry = field.offset() - sizeof(uint16_t);
                const uint16_t kindAt = kindEntry + sizeof(uint16_t) <= vtableSize
                                            ? Read<uint16_t>(vtable + kindEntry)
                                            : uint16_t{0};
                // The member's type must be known before the value can be walked as a table;
                // without one, nothing of the union is noted.
                const auto member =
                    kindAt != 0 ? MemberOf(type, Read<uint8_t>(table + kindAt)) : std::nullopt;
                if (member) {
                    Note(Kind::UnknownUnionKind, table + kindAt);
                    Offset(at);
                    Table(*member, Follow(at));
                }
                break;
            }
            case reflection::Vector:
                Offset(at);
                List(type, Follow(at));
                break;
            default:
                break;
        }
    }

    void List(const reflection::Type& type, uint64_t vector) {
        Count(vector);
        const uint32_t count = Read<uint32_t>(vector);
        for (uint32_t index = 0; index < count; ++index) {
            // The elements follow the 4-byte count, 4 bytes each: element 0 stands at the vector
            // plus 4, element 2 at plus 12. Other element types, such as numbers, get no damage
            // beyond the list's count.
            const uint64_t element = vector + sizeof(uint32_t) * (uint64_t{index} + 1);
            if (type.element() == reflection::String && index < TEXTS_WALKED) {
                Offset(element);
                Text(Follow(element));
            } else if (type.element() == reflection::Obj) {
                Offset(element);
                Table(static_cast<uint32_t>(type.index()), Follow(element));
            }
        }
    }

    std::optional<uint32_t> MemberOf(const reflection::Type& unionType, uint8_t kind) const {
        for (const reflection::EnumVal* value : *_schema.enums()->Get(unionType.index())->values()) {
            // Kind 0 means that the union is empty, so it never gives a member.
            if (kind != 0 && value->value() == kind && value->union_type() != nullptr) {
                return static_cast<uint32_t>(value->union_type()->index());
            }
        }
        return std::nullopt;
    }

    // Only a view, so the file's bytes must stay alive during the walk.
    std::string_view _file;
    const reflection::Schema& _schema;
    std::set<uint64_t> _walked;
    std::set<ByteDamage, Less> _damages;
};

void Write(std::string& file, size_t at, uint32_t value) {
    // A place too near the end is left as it is, so the file never grows.
    if (at + sizeof(value) <= file.size()) {
        std::memcpy(file.data() + at, &value, sizeof(value));
    }
}

uint32_t ReadAt(const std::string& file, size_t at) {
    uint32_t value = 0;
    if (at + sizeof(value) <= file.size()) {
        std::memcpy(&value, file.data() + at, sizeof(value));
    }
    return value;
}

}  // namespace

std::string NameOf(Kind kind) {
    static constexpr std::array NAMES = std::to_array<KindName<Kind>>({
        {Kind::TableWithoutItsFields, "TableWithoutItsFields"},
        {Kind::OffsetPastTheEnd, "OffsetPastTheEnd"},
        {Kind::OffsetToItself, "OffsetToItself"},
        {Kind::FarCount, "FarCount"},
        {Kind::OneMore, "OneMore"},
        {Kind::TextWithoutItsEnd, "TextWithoutItsEnd"},
        {Kind::UnknownUnionKind, "UnknownUnionKind"},
    });
    return std::string(NameIn(NAMES, kind, "Unnamed"));
}

std::string ByteDamage::Name() const {
    return fmt::format("{}_at_{}", NameOf(What), At);
}

// Changes the bytes in place and keeps the file's size. The positions were taken from the
// undamaged file, so each damage is meant for a fresh copy.
void ByteDamage::ApplyTo(std::string& file) const {
    switch (What) {
        case Kind::TableWithoutItsFields:
            // The vtable lies at the table's position minus this.
            Write(file, At, static_cast<uint32_t>(-static_cast<int32_t>(FAR)));
            break;
        case Kind::OffsetPastTheEnd:
        case Kind::FarCount:
            Write(file, At, FAR);
            break;
        case Kind::OffsetToItself:
            Write(file, At, 0);
            break;
        case Kind::OneMore:
            // A list of 3 then claims 4, so its last element is read from whatever bytes come
            // next.
            Write(file, At, ReadAt(file, At) + 1);
            break;
        case Kind::TextWithoutItsEnd:
            if (At < file.size()) {
                file[At] = 'x';
            }
            break;
        case Kind::UnknownUnionKind:
            if (At < file.size()) {
                file[At] = static_cast<char>(UNKNOWN_KIND);
            }
            break;
    }
}

std::vector<ByteDamage> DamagesOf(std::string_view file) {
    return Places(file).Walk();
}

}  // namespace Taviolo
