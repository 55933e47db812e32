/*
 * Logs a gap in the game data the first time its table and id are reported, then stays silent on
 * repeats until the set of reported pairs is cleared.
 */
#include "gamedata/missing_records.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/app_static.h"
#include "framework/logging/log.h"

namespace Taviolo {
namespace {

AppStatic<std::set<std::pair<std::string, std::optional<uint64_t>>>> s_reported;

}  // namespace

void MissingRecords::Report(std::string_view table, std::optional<uint64_t> id) {
    // A table reported without an id is a pair of its own, apart from the same table with an id.
    if (!s_reported->emplace(std::string(table), id).second) {
        return;
    }
    if (id) {
        Log::Error(LogCategory::Gamedata, "Could not find Gamedata.{0} with ContentId: {1}", table, *id);
    } else {
        Log::Error(LogCategory::Gamedata, "Could not find Gamedata.{0}", table);
    }
}

void MissingRecords::Forget() {
    s_reported->clear();
}

}  // namespace Taviolo
