#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "gamedata/missing_records.h"
#include "gamedata/tables.h"

namespace Taviolo {

/// Finds the tables of one kind by their content id, and keeps them in the order in which the ids first came.
template <class Table>
class GamedataIdMapping final {
public:
    using IdField = uint64_t (Table::*)() const;

    /// Adds the tables. One whose id is taken replaces the earlier table, in its place.
    void Initialize(bool clearExisting, Gamedata::TableList<Table> tables, IdField idField = &Table::Id) {
        if (clearExisting) {
            _positionById.clear();
            _positionById.reserve(tables.size());
            _tables.clear();
        }
        for (const Table* table : tables) {
            const auto [entry, isNew] = _positionById.try_emplace((table->*idField)(), _tables.size());
            if (isNew) {
                _tables.push_back(table);
            } else {
                _tables[entry->second] = table;
            }
        }
    }

    /// Null for a miss, which is reported unless `logError` is false: for a record that may be absent.
    const Table* GetData(uint64_t contentId, bool logError = true) const {
        if (const auto found = _positionById.find(contentId); found != _positionById.end()) {
            return _tables[found->second];
        }
        if (logError) {
            MissingRecords::Report(TypeOf<Table>().Name(), contentId);
        }
        return nullptr;
    }

    const std::vector<const Table*>& All() const { return _tables; }
    bool Exists(uint64_t contentId) const { return _positionById.contains(contentId); }
    int Count() const { return static_cast<int>(_tables.size()); }

private:
    std::unordered_map<uint64_t, size_t> _positionById;
    std::vector<const Table*> _tables;
};

}  // namespace Taviolo
