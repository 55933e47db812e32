#pragma once

#include "app/model/settings_actions.h"
#include "framework/popups/popup_controller.h"

namespace Taviolo {

class OutsideLinks;

class GamedataDomainController;

/// Shows the game data's attribution, and opens it in the browser.
class AboutGameController final : public APopupController, public Handles<DAboutGameViewAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DAboutGameViewAction action) override;
    std::string AttributionUrl() const;

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<OutsideLinks> _outsideLinks{this};
};

}  // namespace Taviolo
