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
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;
class PlayerProfileEditPopupView;
class ProfanityFilter;
class SystemDialogManager;
class UnansweredCallGuard;

/// The local player's name, avatar and frame: it keeps the choices, checks the name and sends them in one
/// update, which is written into the record and announced once the server accepts it.
class PlayerProfileEditPopupController final
    : public APopupController,
      public Handles<DPlayerProfileEditUsernameAction, DPlayerProfileEditAvatarAction,
                     DPlayerProfileEditFrameAction, DPlayerProfileApplyChangesAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;

private:
    void HandleDispatchAction(DPlayerProfileEditUsernameAction action) override;
    void HandleDispatchAction(DPlayerProfileEditAvatarAction action) override;
    void HandleDispatchAction(DPlayerProfileEditFrameAction action) override;
    void HandleDispatchAction(DPlayerProfileApplyChangesAction action) override;

    bool IsPendingUsernameValid() const;
    void RefreshPreview();
    /// Hides the scrims and closes, unless the popup has gone meanwhile.
    void Finish();
    /// Tells what the record read again holds otherwise than the profile did before a change whose answer
    /// never came, as an answered change does.
    void AnnounceWhatTheRecordChanged(const std::string& username, uint64_t avatarId, uint64_t frameId);

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<InventoryUtility> _inventoryUtility{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<ProfanityFilter> _profanityFilter{this};
    Inject<SystemDialogManager> _dialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Procrastinator> _procrastinator{this};
    Ref<PlayerProfileEditPopupView> _editView;
    Ref<UnansweredCallGuard> _guard;
    std::optional<std::string> _pendingUsername;
    uint64_t _pendingAvatarId = 0;
    uint64_t _pendingFrameId = 0;
    /// Holds the player's taps from the change's tap to its answer, whatever opens meanwhile.
    ScrimHold _updateScrim;
};

}  // namespace Taviolo
