#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/type.h"

namespace Taviolo {

/// Says in the log that the game data lacks a record that a screen needs, once for each table and id, so that
/// bad content is found from the log without flooding it. A new load of the game data may lack it anew.
class MissingRecords {
public:
    /// A record of a table that the data holds many of, by its id; or, without one, a table that it holds
    /// once.
    static void Report(std::string_view table, std::optional<uint64_t> id = std::nullopt);
    static void Forget();
};

/// The table, after saying that it is missing when it is null: `OrEmpty(ReportIfMissing(perks))`.
template <class Table>
const Table* ReportIfMissing(const Table* table, std::optional<uint64_t> id = std::nullopt) {
    if (table == nullptr) {
        MissingRecords::Report(Engine::TypeOf<Table>().Name(), id);
    }
    return table;
}

}  // namespace Taviolo
