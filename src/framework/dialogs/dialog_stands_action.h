#pragma once

#include <cstdint>

namespace Tessark {

/// A dialog of a screen has come up, or gone. Such a dialog stands below the scrims, so a scrim that was up
/// before it came gives way to it: the question is the player's way on, as a start that could not load asks
/// to try again. A scrim raised while it stands covers it, as the wait for its answer's call.
struct DDialogStandsAction {
    /// The one who shows it; each stands until its own `Stands = false`.
    uint64_t Dialog = 0;
    bool Stands = false;
};

}  // namespace Tessark
