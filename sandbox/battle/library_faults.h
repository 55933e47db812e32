#pragma once

#include <string>

namespace Taviolo::Sandbox {

/// The battle library's next update of a running battle fails with `error`, as one of its own faults would.
/// Safe from any thread: the battle takes it up in its own update.
void FailLibraryBattles(std::string error);

}  // namespace Taviolo::Sandbox
