#pragma once

#include <cstdint>

namespace Tessark::UI {

/// How many views have been built from their templates since the program started. A screen that keeps
/// building them while the player does nothing shows in it, whatever the speed of the machine.
class ViewCensus {
public:
    static uint64_t Built();
    static void NoteBuilt();
};

}  // namespace Tessark::UI
