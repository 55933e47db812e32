#pragma once

#include "app/model/settings_actions.h"
#include "framework/popups/popup_controller.h"

namespace Tessark {
class GameLanguageManager;
}

namespace Taviolo {

class KelvoSdkController;

/// Switches the game to another language, whose texts come with a fetch of all content on the way home.
class LanguageSelectController final : public APopupController, public Handles<DLanguageSelectAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;

private:
    void HandleDispatchAction(DLanguageSelectAction action) override;

    Inject<GameLanguageManager> _gameLanguageManager{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
};

}  // namespace Taviolo
