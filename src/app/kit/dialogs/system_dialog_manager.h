#pragma once

#include <string>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/model/account_actions.h"
#include "framework/dialogs/i_system_dialog_manager.h"
#include "framework/rpc/service_actions.h"
#include "framework/states/game_state_actions.h"

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class ServerMaintenanceUtil;
struct DServerMaintenance;
struct DTitleViewAction;

/// The app's own dialogs, above the scrims and in any state. It answers fatal errors, network failures and
/// maintenance by itself.
class SystemDialogManager final : public ADialogManager,
                                  public ISystemDialogManager,
                                  public Handles<DServiceNetworkFailureAction, DFatalAction, DTitleViewAction,
                                                 DServerInMaintenanceModeAction> {
public:
    static constexpr const char* CONNECTION_FAILURE_DIALOG_ID = "CONNECTION_FAILURE_DIALOG_ID";
    static constexpr const char* FATAL_ERROR_DIALOG_ID = "FATAL_ERROR_DIALOG_ID";
    static constexpr const char* UPDATE_REQUIRED_DIALOG_ID = "UPDATE_REQUIRED_DIALOG_ID";
    static constexpr const char* PLAYER_BANNED_DIALOG_ID = "PLAYER_BANNED_DIALOG_ID";
    static constexpr const char* INVALID_AUTH_TOKEN_DIALOG_ID = "INVALID_AUTH_TOKEN_DIALOG_ID";
    static constexpr const char* SERVER_MAINTENANCE_ID = "SERVER_MAINTENANCE_ID";
    static constexpr const char* DISK_FULL_DIALOG_ID = "DISK_FULL_DIALOG_ID";
    static constexpr const char* ASSET_BUNDLE_FAIL_DIALOG_ID = "ASSET_BUNDLE_FAIL_DIALOG_ID";
    static constexpr const char* AUTO_AUTH_TIMED_OUT_DIALOG_ID = "AUTO_AUTH_TIMED_OUT_DIALOG_ID";
    static constexpr const char* ACCOUNT_DELETED_DIALOG_ID = "ACCOUNT_DELETED_DIALOG_ID";

    static constexpr const char* GOOGLE_PLAY_STORE_APP_URL = "https://store.example.com/android/taviolo";
    static constexpr const char* IOS_APP_STORE_APP_URL = "https://store.example.com/ios/taviolo";

    bool IsAnyDialogShowing() const override { return ADialogManager::IsAnyDialogShowing(); }
    void Show(const Ref<DialogContext>& context) override { ADialogManager::Show(context); }

    /// The text is the raw override, else that of the override key, else the standard one, with the duration
    /// filled in. When `fatal`, play stops and the button starts the app's flow again.
    void ServerUnderMaintenance(const std::string& rawMessageOverride, const std::string& messageOverride,
                                const std::string& maintenanceDuration, bool fatal);

private:
    void LoadView(Action finished) override;

    void HandleDispatchAction(DServiceNetworkFailureAction action) override;
    void HandleDispatchAction(DFatalAction action) override;
    void HandleDispatchAction(DTitleViewAction action) override;
    void HandleDispatchAction(DServerInMaintenanceModeAction action) override;

    void RetryNetwork();
    /// The button of a fatal error that the app can recover from.
    void Recover();
    /// Whether the dialog of a `DFatalAction` waits on the stack, on top or under a later dialog.
    bool IsFatalErrorPending() const;
    void ExplainNetworkFailure(const DServerMaintenance& maintenance, const std::string& reason);
    void ShowMaintenance(const DServerMaintenance& maintenance, Action retry);
    /// A dialog with one button and no other way out. It is skipped when the one on top has the same id. Each
    /// holds up the game (a fatal error, maintenance, a lost connection): it replaces the others of its kind,
    /// and persists under later dialogs, to show again when they close, since its button is the way on.
    void ShowSystemDialog(const char* id, const std::string& text, const char* buttonKey, Action clicked,
                          bool neverClose = false);

    /// A button's callback that dispatches an empty `TAction`.
    template <class TAction>
    Action Dispatching() {
        return {Weak{this}, [this] { _dispatchSystem->Dispatch(TAction{}); }};
    }

    Inject<LocalizationManager> _lm{this};
    Inject<ServerMaintenanceUtil> _serverMaintenanceUtil{this};
    /// A network failure has been reported, and the network not retried since.
    bool _isNetworkRetryDue = false;
};

}  // namespace Taviolo
