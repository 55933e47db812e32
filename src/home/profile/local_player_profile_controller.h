#pragma once

#include <cstdint>

#include "home/profile/player_profile_controller.h"

namespace Taviolo {

class PlayerDomainController;
class UnansweredCallGuard;

/// The local player's own profile: the name, avatar and frame can be edited, and the benefits shown or
/// hidden from others.
class LocalPlayerProfileController final : public APlayerProfileController {
protected:
    void HandleDispatchAction(DPlayerProfileAction action) override;
    void LoadProfileInfo(Loaded success, Callback<void(int64_t)> failure) override;
    void InitializeView() override;
    void Shutdown() override;

private:
    void SendActiveBenefitsVisibility();
    /// Shows the profile, and the benefits' switch, as the record read again holds them.
    void ShowTheBenefitsHeld();

    Inject<PlayerDomainController> _playerDC{this};
    /// What the server is known to hold, for taking the toggle back when the latest change fails.
    bool _serverBenefitsVisible = true;
    uint64_t _benefitsRequestsSent = 0;
    /// A change whose answer never came may have been saved: the record is read again, and tells.
    Ref<UnansweredCallGuard> _guard;
};

}  // namespace Taviolo
