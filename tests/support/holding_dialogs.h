#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

/// A dialog that holds the game up until its button is tapped, and what raises it, for tests that raise it
/// where another dialog can come up and check that the player is still offered it, and with it a way on.
struct HoldingDialog {
    std::string Name;
    /// The system dialog's id.
    const char* Id;
    /// Raises it as the game does. A lost connection is only told of once the server has been asked about
    /// maintenance, so its dialog comes a few frames later.
    std::function<void(DispatchSystem&)> Raise;
    /// Whether its button takes it away (a recovery, a retry), rather than leaving it in place (the store
    /// page of an update, support after a ban) or quitting.
    bool ClosesOnTap = true;
};

/// Every dialog that holds the game up: each fatal error's, maintenance's and the lost connection's.
std::vector<HoldingDialog> HoldingDialogs();

/// The one of `HoldingDialogs` with that name.
HoldingDialog HoldingDialogNamed(const std::string& name);

}  // namespace Taviolo
