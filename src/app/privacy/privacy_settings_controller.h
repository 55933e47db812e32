#pragma once

#include "app/model/account_actions.h"
#include "framework/popups/popup_controller.h"

namespace Taviolo {

/// The player's consents, which live in the SDK's consent and analytics components.
class PrivacySettingsController final : public APopupController, public Handles<DPrivacySettingsViewAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DPrivacySettingsViewAction action) override;
};

}  // namespace Taviolo
