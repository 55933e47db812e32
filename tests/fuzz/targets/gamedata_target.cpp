#include <flatbuffers/reflection.h>
#include <flatbuffers/reflection_generated.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/targets/fuzz_targets.h"
#include "gamedata/gamedata_bfbs_generated.h"
#include "gamedata/gamedata_file.h"
#include "gamedata/tables.h"

namespace Taviolo::Fuzz {

namespace {

/// Reads every field of every table that the file reaches, by the schema, as the game's lookups would read
/// them: texts, numbers, tables below and lists of either. A table reached many times over is read again each
/// time, up to a budget of tables for each input, so that a file of one table that a thousand lists name
/// stays fast to search.
class EveryTable {
public:
    EveryTable() : _schema(*reflection::GetSchema(Gamedata::StaticGamedataBinarySchema::data())) {}

    size_t Read(const flatbuffers::Table& root) {
        _tables = 0;
        _length = 0;
        ReadTable(*_schema.root_table(), root, 0);
        return _length;
    }

private:
    static constexpr int MAX_DEPTH = 32;
    static constexpr size_t MAX_TABLES = 20000;

    void ReadTable(const reflection::Object& type, const flatbuffers::Table& table, int depth) {
        if (depth > MAX_DEPTH || ++_tables > MAX_TABLES || type.is_struct()) {
            return;
        }
        for (const reflection::Field* field : *type.fields()) {
            ReadField(*field, table, depth);
        }
    }

    void ReadField(const reflection::Field& field, const flatbuffers::Table& table, int depth) {
        const reflection::Type& type = *field.type();
        switch (type.base_type()) {
            case reflection::String:
                _length += flatbuffers::GetAnyFieldS(table, field, &_schema).size();
                break;
            case reflection::Obj: {
                const reflection::Object& object = *_schema.objects()->Get(type.index());
                if (const flatbuffers::Table* below = flatbuffers::GetFieldT(table, field);
                    below != nullptr && !object.is_struct()) {
                    ReadTable(object, *below, depth + 1);
                }
                break;
            }
            case reflection::Vector:
                ReadVector(field, table, depth);
                break;
            case reflection::Union:
                break;
            default:
                _length += static_cast<size_t>(flatbuffers::GetAnyFieldI(table, field)) & 1;
                break;
        }
    }

    void ReadVector(const reflection::Field& field, const flatbuffers::Table& table, int depth) {
        const flatbuffers::VectorOfAny* vector = flatbuffers::GetFieldAnyV(table, field);
        if (vector == nullptr) {
            return;
        }
        const reflection::Type& type = *field.type();
        for (flatbuffers::uoffset_t index = 0; index < vector->size() && _tables <= MAX_TABLES; ++index) {
            if (type.element() == reflection::String) {
                _length += flatbuffers::GetAnyVectorElemS(vector, reflection::String, index).size();
            } else if (type.element() == reflection::Obj) {
                const reflection::Object& object = *_schema.objects()->Get(type.index());
                if (!object.is_struct()) {
                    ReadTable(object,
                              *flatbuffers::GetAnyVectorElemPointer<const flatbuffers::Table>(vector, index),
                              depth + 1);
                }
            } else {
                _length +=
                    static_cast<size_t>(flatbuffers::GetAnyVectorElemI(vector, type.element(), index)) & 1;
            }
        }
    }

    const reflection::Schema& _schema;
    size_t _tables = 0;
    size_t _length = 0;
};

}  // namespace

// A downloaded game data file. Whatever the verifier lets through must read without a fault: every table
// that it reaches, by the schema, and the lookups of the game's own helpers.
void GamedataFile(std::string_view input) {
    if (!Gamedata::IsSoundFile(input)) {
        return;
    }
    // A copy that is aligned as the file would be once opened.
    const std::string bytes(input);
    const Gamedata::StaticGamedata* root = Gamedata::GetStaticGamedata(bytes.data());
    size_t length = 0;
    for (const Gamedata::Unit* unit : Gamedata::List(root->Unit())) {
        const Gamedata::Unit& one = Gamedata::OrEmpty(unit);
        length += Gamedata::Str(one.NameKey()).size() + Gamedata::Str(one.Template()).size();
        length += Gamedata::List(one.GearTiers()).size();
    }
    length += Gamedata::List(root->InventoryItem()).size() + Gamedata::List(root->Campaign()).size();
    static EveryTable s_reader;
    length += s_reader.Read(*reinterpret_cast<const flatbuffers::Table*>(root));
    // Kept, so that the reads are not optimized away.
    asm volatile("" : : "r"(length));
}

}  // namespace Taviolo::Fuzz
