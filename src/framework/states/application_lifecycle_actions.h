#pragma once

namespace Tessark {

struct DApplicationFocusAction {
    bool Focus = false;
};

/// The app was paused or, with false, resumed.
struct DApplicationPauseAction {
    bool Pause = false;
};

}  // namespace Tessark
