#pragma once

#include "framework/popups/popup_controller.h"

namespace Taviolo {

class FeatureLockController;
class PlayerDomainController;

/// Celebrates the player's new level: its card, its rewards, the energy caps that grew and the features that
/// opened. Closing it clears the pending level-up.
class PlayerLevelUpController final : public APopupController {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    bool ShouldBeRestoredFromHistory() const override { return false; }

private:
    Inject<PlayerDomainController> _playerDomainController{this};
    Inject<FeatureLockController> _featureLockController{this};
};

}  // namespace Taviolo
