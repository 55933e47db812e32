#pragma once

#include <string>
#include "gamedata/tables.h"

namespace Taviolo {

/// Goes to a place in the game, unless its feature is locked.
struct DDeepLinkAction {
    Gamedata::DeepLinkLocation Location{};
    /// What to show there, such as the id of a unit or of a store tab.
    std::string SubLocation{};
    bool ShowLockedMessage = false;
};

/// Follows a link into the game that came from outside.
struct DDeepLinkUriAction {
    std::string DeepLinkUri{};
};

/// Whether links are looked for when the app gets the focus back. An ad takes the focus while it plays.
struct DEnableAppFocusLinkProcessingAction {
    bool Enable = false;
};

}  // namespace Taviolo
