#pragma once

#include <optional>
#include <string>

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "home/model/profile_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;
class PlayerProfileEditPopupView;
class ProfanityFilter;
class SystemDialogManager;

/// The local player's name, avatar and frame: it keeps the choices, checks the name and sends them in one
/// update, which is written into the record and announced once the server accepts it.
class PlayerProfileEditPopupController final
    : public APopupController,
      public Handles<DPlayerProfileEditUsernameAction, DPlayerProfileEditAvatarAction,
                     DPlayerProfileEditFrameAction, DPlayerProfileApplyChangesAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override {
        // A change answered after the popup has gone never lifts the scrim.
        _updateScrim.Release();
        APopupController::Shutdown();
    }

private:
    void HandleDispatchAction(DPlayerProfileEditUsernameAction action) override;
    void HandleDispatchAction(DPlayerProfileEditAvatarAction action) override;
    void HandleDispatchAction(DPlayerProfileEditFrameAction action) override;
    void HandleDispatchAction(DPlayerProfileApplyChangesAction action) override;

    bool IsPendingUsernameValid() const;
    void RefreshPreview();
    /// Hides the scrims and closes, unless the popup has gone meanwhile.
    void Finish();

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<ProfanityFilter> _profanityFilter{this};
    Inject<SystemDialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Ref<PlayerProfileEditPopupView> _editView;
    std::optional<std::string> _pendingUsername;
    uint64_t _pendingAvatarId = 0;
    uint64_t _pendingFrameId = 0;
    /// Holds the player's taps from the change's tap to its answer, whatever opens meanwhile.
    ScrimHold _updateScrim;
};

}  // namespace Taviolo
