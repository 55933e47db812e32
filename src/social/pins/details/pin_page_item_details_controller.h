#pragma once

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "social/pins/model/pin_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class PinPageItemData;
class PinPageItemDetailsView;
class PlayerDomainController;
class UnansweredCallGuard;

/// The details of one pin: its name, description and picture, the way to the activity that awards it, and
/// the button that makes an owned pin the player's avatar.
class PinPageItemDetailsController final : public APopupController,
                                           public Handles<DPinPageItemDetailsViewAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(Ref<PinPageItemData> data) : Data(std::move(data)) {}

        Ref<PinPageItemData> Data;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

private:
    void HandleDispatchAction(DPinPageItemDetailsViewAction action) override;
    void FollowAchievementLink();
    void SetProfileIcon();

    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<LocalizationManager> _lm{this};
    Ref<Context> _context;
    Ref<PinPageItemDetailsView> _view;
    /// Holds the player's taps from the avatar's change to its answer, whatever opens meanwhile.
    ScrimHold _avatarScrim;
    /// A change whose answer never came may have been made: the player's record is read again before the
    /// next.
    Ref<UnansweredCallGuard> _guard;
};

}  // namespace Taviolo
