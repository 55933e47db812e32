#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/fresh_look.h"

namespace Taviolo {

/// Plays one account on the device, then lets another take the device over in the same run of the app, as
/// the settings' account link does, and finds what the second account is still shown of the first. Each
/// leftover leaves something of the first account in one place and tells, once the second account is at
/// home, what of it still shows there.
class AccountTakeover : public FreshLook {
protected:
    struct Leftover {
        /// The screen, sign or holder that would show it, and what the first account leaves there.
        std::string Where;
        std::string What;
        /// Runs while the first account is signed in and at home, and ends there.
        std::function<void()> Leave;
        /// Runs once the second account is at home: what of the first account's still shows, or nothing.
        std::function<std::string()> StillShown;
    };

    /// From home, the settings' account link takes the account that the other device's code hands over, and
    /// the game starts again with it, up to its home.
    void TakeOverTheOtherDevicesAccount();

    /// Starts at home with the first account, leaves each leftover, lets the other device's account, a fresh
    /// player, take over, and fails for each leftover that still shows, naming where and what.
    void ExpectNoneLeftForTheNextAccount(const std::vector<Leftover>& leftovers);
};

}  // namespace Taviolo
