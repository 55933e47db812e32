#pragma once

#include <cstdint>

#include "home/profile/player_profile_controller.h"

namespace Taviolo {

class PlayerDomainController;

/// The local player's own profile: the name, avatar and frame can be edited, and the benefits shown or
/// hidden from others.
class LocalPlayerProfileController final : public APlayerProfileController {
protected:
    void HandleDispatchAction(DPlayerProfileAction action) override;
    void LoadProfileInfo(Loaded success, Callback<void(int64_t)> failure) override;
    void InitializeView() override;

private:
    void SendActiveBenefitsVisibility();

    Inject<PlayerDomainController> _playerDC{this};
    /// What the server is known to hold, for taking the toggle back when the latest change fails.
    bool _serverBenefitsVisible = true;
    uint64_t _benefitsRequestsSent = 0;
};

}  // namespace Taviolo
