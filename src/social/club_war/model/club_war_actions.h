#pragma once

#include <string>

namespace Taviolo {

/// The war that is held has been patched, so the map is out of date.
struct DClubWarRefreshedAction {};

/// The details of one node have changed.
struct DClubWarNodeDirtyAction {
    std::string NodeId{};
};

/// A leader has marked a node for attack. An empty id clears the mark.
struct DClubWarNodeTargetChangedAction {
    std::string NodeId{};
};

/// The player has opened a chest of the war's rewards.
struct DClubRewardOpenedAction {};

}  // namespace Taviolo
