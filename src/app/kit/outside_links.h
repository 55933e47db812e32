#pragma once

#include <string>

#include "framework/tessark.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

/// Opens a page outside the game, and tells the player when the device has nothing to open it with, so
/// that the tap that asked for it never comes to nothing they can see.
class OutsideLinks final : public Object {
public:
    static constexpr const char* LINK_CANNOT_OPEN_KEY = "LINK_CANNOT_OPEN";

    /// Whether the page was handed to the device's browser. An empty address opens nothing and says so.
    bool Open(const std::string& url);

private:
    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<LocalizationManager> _lm{this};
};

}  // namespace Taviolo
