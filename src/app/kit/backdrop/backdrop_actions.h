#pragma once

namespace Taviolo {

/// Switches one of the backdrop's patterns. A screen that does so switches it back when it ends.
struct DBackdropViewShowPatternAction {
    static constexpr int DEFAULT_PATTERN = 0;
    static constexpr int ANIMATED_STARS = 1;
    static constexpr int ABILITY_UPGRADE = 2;

    int Index = DEFAULT_PATTERN;
    bool Show = false;
};

}  // namespace Taviolo
