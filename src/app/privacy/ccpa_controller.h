#pragma once

#include "app/privacy/ccpa_view.h"
#include "framework/popups/popup_controller.h"

namespace Taviolo {

class OutsideLinks;

class GamedataDomainController;
class KelvoSdkController;

/// Opens the policy and the agreement, and gives the view the player's identity PIN.
class CCPAController final : public APopupController, public Handles<DCCPAViewAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DCCPAViewAction action) override;

    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<OutsideLinks> _outsideLinks{this};
};

}  // namespace Taviolo
