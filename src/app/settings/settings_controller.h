#pragma once

#include <string>

#include "app/model/settings_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class IGameServiceTransport;
class LocalizationManager;
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

class FeatureLockController;
class HelpdeskController;
class IPlayerAuthenticator;
class KelvoSdkController;
class SettingsView;
class SystemDialogManager;
class UnansweredCallGuard;

/// The settings: device options, the friendly-battle options kept by the server, the account's functions and
/// the ways to support, credits and the intro. The view changes the device's options itself; the controller
/// opens the other popups and runs the flows that talk to the server or the account service.
class SettingsController final : public APopupController, public Handles<DSettingsViewAction> {
public:
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;

private:
    void HandleDispatchAction(DSettingsViewAction action) override;

    void OpenPopup(Type controller);
    void StartEmailConnect();
    void KeepRedemptionCode(const std::string& code);
    void Redeem();
    void RedemptionCodeRedeemed(const Message<Serverproto::RedeemRedemptionCodeResponse>& response);
    void RedemptionCodeFailed(const std::string& sentCode, int64_t code);
    void DeleteAccount();
    void AccountDeletionAnswered(const KelvoSdkController::AccountStatus& status);
    /// The game starts over as on a new device.
    void StartOverAsNewInstall();

    Inject<HelpdeskController> _helpdeskController{this};
    Inject<KelvoSdkController> _kelvoSdkController{this};
    Inject<FeatureLockController> _featureLockController{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<SystemDialogManager> _systemDialogManager{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<IGameServiceTransport> _gameServiceTransport{this};
    Inject<IPlayerAuthenticator> _playerAuthenticator{this};
    std::string _pendingRedemptionCode;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps while the platform checks the e-mail address, whatever opens meanwhile.
    ScrimHold _emailScrim;
    /// Hold the player's taps from a code's redemption, or the account's deletion, to its answer.
    ScrimHold _redeemScrim;
    ScrimHold _deletionScrim;
};

}  // namespace Taviolo
