#pragma once

#include <string>

namespace serverproto {
class BattleLib_UpdateResult;
}

namespace Taviolo::Sandbox {

/// The battle library's next update of a running battle fails with `error`, as one of its own faults would.
/// Safe from any thread: the battle takes it up in its own update.
void FailLibraryBattles(std::string error);

/// The battle library's next update of a running battle also reports `result`, as the battle's own script
/// would, also once the battle has ended. Safe from any thread.
void ReportFromLibraryBattles(const serverproto::BattleLib_UpdateResult& result);

}  // namespace Taviolo::Sandbox
