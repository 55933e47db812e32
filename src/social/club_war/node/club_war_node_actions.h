#pragma once

namespace Taviolo {

/// A tap in the node popup, or the end of the node's rebuild while it shows.
struct DClubWarNodePopupViewAction {
    enum class Type { CycleLeft, CycleRight, SetTarget, Capture, RebuildTimerExpired };

    Type ActionType = Type::CycleLeft;
};

}  // namespace Taviolo
