#include "app/kit/dialogs/system_dialog_manager.h"

#include <algorithm>
#include <array>
#include <limits>

#include "app/kit/dialogs/dialog_view.h"
#include "app/model/cloud_services_actions.h"
#include "app/services/localization_extensions.h"
#include "app/services/server_maintenance_util.h"
#include "engine/device/application.h"
#include "engine/device/device.h"
#include "engine/scene/runtime.h"
#include "home/model/title_actions.h"
#include "proto/serverproto.h"

namespace Taviolo {
namespace {

constexpr const char* RETRY_KEY = "CONNECTION_FAILURE_DIALOG_RETRY";
constexpr const char* CONNECTION_FAILURE_KEY = "CONNECTION_FAILURE_DIALOG_TEXT";
constexpr const char* REFUSAL_KEY = "RPC_ERROR_GENERIC";

enum class Remedy { Recover, Update, Support, Quit };

using Ids = SystemDialogManager;

constexpr std::array FATAL_DIALOG_IDS{Ids::FATAL_ERROR_DIALOG_ID,         Ids::UPDATE_REQUIRED_DIALOG_ID,
                                      Ids::PLAYER_BANNED_DIALOG_ID,       Ids::INVALID_AUTH_TOKEN_DIALOG_ID,
                                      Ids::DISK_FULL_DIALOG_ID,           Ids::ASSET_BUNDLE_FAIL_DIALOG_ID,
                                      Ids::AUTO_AUTH_TIMED_OUT_DIALOG_ID, Ids::ACCOUNT_DELETED_DIALOG_ID};

/// The dialogs that the game cannot go on past until their button is tapped, all that this manager builds. A
/// later question, such as the sign-in's, must not drop one: the game would wait for ever for a tap that
/// nothing offers.
constexpr std::array HOLDING_DIALOG_IDS{
    Ids::FATAL_ERROR_DIALOG_ID,         Ids::UPDATE_REQUIRED_DIALOG_ID, Ids::PLAYER_BANNED_DIALOG_ID,
    Ids::INVALID_AUTH_TOKEN_DIALOG_ID,  Ids::DISK_FULL_DIALOG_ID,       Ids::ASSET_BUNDLE_FAIL_DIALOG_ID,
    Ids::AUTO_AUTH_TIMED_OUT_DIALOG_ID, Ids::ACCOUNT_DELETED_DIALOG_ID, Ids::SERVER_MAINTENANCE_ID,
    Ids::CONNECTION_FAILURE_DIALOG_ID};

/// What the player is told about a fatal error, and what its button does.
struct FatalDialog {
    const char* Id;
    const char* TextKey;
    const char* ButtonKey;
    Taviolo::Remedy Remedy = Remedy::Recover;
};

/// The failures of content on the device or from the server, which the network's text would misname.
bool IsContentFailure(const DFatalAction& action) {
    return action.Reason == DFatalAction::ReasonType::GeneralFailure &&
           (action.ReasonDetail == "parse_gamedata" || action.ReasonDetail == "parse_loc");
}

/// Whether the failed call behind a general failure was answered, with a server's code, rather than lost on
/// the way: the server was reached, and refused.
bool IsRefusal(const DFatalAction& action) {
    const int64_t code = action.ErrorCode;
    return action.Reason == DFatalAction::ReasonType::GeneralFailure && code != Serverproto::OK &&
           code >= std::numeric_limits<int>::min() && code <= std::numeric_limits<int>::max() &&
           Serverproto::ResponseCode_IsValid(static_cast<int>(code));
}

FatalDialog DialogFor(const DFatalAction& action) {
    using enum DFatalAction::ReasonType;
    if (IsContentFailure(action)) {
        return {Ids::ASSET_BUNDLE_FAIL_DIALOG_ID, "SYSTEM_ERROR_ASSET_BUNDLE_FAIL_DIALOG",
                "SYSTEM_ERROR_ASSET_BUNDLE_FAIL_BUTTON"};
    }
    switch (action.Reason) {
        case InvalidClientVersion:
            return {Ids::UPDATE_REQUIRED_DIALOG_ID, "CLIENT_UPDATE_REQUIRED_TEXT",
                    "CLIENT_UDPATE_REQUIRED_BUTTON", Remedy::Update};
        case TemporaryBan:
            return {Ids::PLAYER_BANNED_DIALOG_ID, "RPC_ERROR_TEMPORARY_BAN", "SETTINGS_SUPPORT",
                    Remedy::Support};
        case PermanentBan:
            return {Ids::PLAYER_BANNED_DIALOG_ID, "RPC_ERROR_PERMANENT_BAN", "SETTINGS_SUPPORT",
                    Remedy::Support};
        case InvalidAuthToken:
            return {Ids::INVALID_AUTH_TOKEN_DIALOG_ID, "RPC_ERROR_INVALID_AUTH_TOKEN",
                    "RPC_ERROR_INVALID_AUTH_TOKEN_RECONNECT"};
        case DiskFull:
            return {Ids::DISK_FULL_DIALOG_ID, "SYSTEM_ERROR_DISK_FULL_DIALOG",
                    "SYSTEM_ERROR_DISK_FULL_BUTTON"};
        case AssetBundleFail:
            return {Ids::ASSET_BUNDLE_FAIL_DIALOG_ID, "SYSTEM_ERROR_ASSET_BUNDLE_FAIL_DIALOG",
                    "SYSTEM_ERROR_ASSET_BUNDLE_FAIL_BUTTON"};
        case AutoAuthenticateTimedOutIos:
            return {Ids::AUTO_AUTH_TIMED_OUT_DIALOG_ID, "AUTH_GAME_CENTER_DIALOG_TEXT", "DIALOG_OK"};
        case AutoAuthenticateTimedOutAndroid:
            return {Ids::AUTO_AUTH_TIMED_OUT_DIALOG_ID, "AUTH_GOOGLE_PLAY_GAMES_DIALOG_TEXT", "DIALOG_OK"};
        case AccountDeletedOrPendingDeletion:
            return {Ids::ACCOUNT_DELETED_DIALOG_ID, "PLAYER_ACCOUNT_DELETED_OR_IN_PROGRESS", "DIALOG_OK",
                    Remedy::Quit};
        default:
            return {Ids::FATAL_ERROR_DIALOG_ID, CONNECTION_FAILURE_KEY, RETRY_KEY};
    }
}

void OpenStorePage() {
    if (Application::Platform() == PlatformKind::Android) {
        Device::Browser().OpenUrl(SystemDialogManager::GOOGLE_PLAY_STORE_APP_URL);
    } else if (Application::Platform() == PlatformKind::Ios) {
        Device::Browser().OpenUrl(SystemDialogManager::IOS_APP_STORE_APP_URL);
    }
}

}  // namespace

void SystemDialogManager::ServerUnderMaintenance(const std::string& rawMessageOverride,
                                                 const std::string& messageOverride,
                                                 const std::string& maintenanceDuration, bool fatal) {
    if (fatal) {
        // This also shows the dialog of a fatal error, which the one below replaces.
        _dispatchSystem->Dispatch(DFatalAction{});
    }
    ShowMaintenance({.MaintenanceDuration = maintenanceDuration,
                     .MessageOverride = messageOverride,
                     .RawMessageOverride = rawMessageOverride},
                    fatal ? Action{Weak{this}, &SystemDialogManager::Recover}
                          : Dispatching<DServerMaintenanceRetryAction>());
}

void SystemDialogManager::LoadView(Action finished) {
    LoadViewOf<SystemDialogView>(finished);
}

bool SystemDialogManager::IsFatalErrorPending() const {
    return std::ranges::any_of(FATAL_DIALOG_IDS, [this](const char* id) { return IsPending(id); });
}

void SystemDialogManager::HandleDispatchAction(DServiceNetworkFailureAction action) {
    _isNetworkRetryDue = true;
    // A fatal error's button is the player's only way back into the game, since no screen opens until it is
    // tapped: a failure of the network, which that way back retries too, must not cover it.
    if (IsPending(SERVER_MAINTENANCE_ID) || IsPending(CONNECTION_FAILURE_DIALOG_ID) ||
        IsFatalErrorPending()) {
        return;
    }
    const auto explain = [this, reason = action.Reason](const DServerMaintenance& maintenance) {
        ExplainNetworkFailure(maintenance, reason);
    };
    _serverMaintenanceUtil->CheckForMaintenanceMode({Weak{this}, explain});
}

void SystemDialogManager::HandleDispatchAction(DFatalAction action) {
    const FatalDialog dialog = DialogFor(action);
    // A failed load is reported by its own service first, and then in general by the job that ran it: the
    // general text would cover the one that says what went wrong, such as a full disk or damaged content.
    if (dialog.Id == FATAL_ERROR_DIALOG_ID && IsFatalErrorPending()) {
        return;
    }
    // A load that the server refused says so, in the words of its code: the network's text would send the
    // player to check a connection that works.
    const std::string text = IsRefusal(action)
                                 ? LocalizationExtensions::LocalizeError(*_lm, action.ErrorCode, REFUSAL_KEY)
                                 : _lm->Localize(dialog.TextKey);
    const auto show = [&](Action clicked, bool neverClose) {
        ShowSystemDialog(dialog.Id, text, dialog.ButtonKey, clicked, neverClose);
    };
    switch (dialog.Remedy) {
        case Remedy::Recover:
            return show({Weak{this}, &SystemDialogManager::Recover}, false);
        case Remedy::Update:
            return show(&OpenStorePage, true);
        case Remedy::Support:
            return show(Dispatching<DHelpdeskShowAction>(), true);
        case Remedy::Quit:
            return show(&Runtime::Quit, false);
    }
}

void SystemDialogManager::HandleDispatchAction(DTitleViewAction action) {
    if (!_view) {
        return;
    }
    if (action.ActionType == DTitleViewAction::Type::IntroCinematicBeganPlaying) {
        _view->Suppress(true);
    } else if (action.ActionType == DTitleViewAction::Type::PreCaseOpeningStateReached ||
               action.ActionType == DTitleViewAction::Type::IntroCinematicLeft) {
        _view->Suppress(false);
    }
}

void SystemDialogManager::HandleDispatchAction(DServerInMaintenanceModeAction action) {
    if (action.UnderMaintenance) {
        ServerUnderMaintenance(action.RawMessageOverride, action.MessageOverride, action.MaintenanceDuration,
                               true);
    }
}

void SystemDialogManager::RetryNetwork() {
    _isNetworkRetryDue = false;
    _dispatchSystem->Dispatch(DServiceNetworkRetryAction{});
}

/// What waits for the network's retry, such as a call over HTTP, would otherwise hold up the way back in,
/// when this dialog has covered or replaced the one that offered the retry.
void SystemDialogManager::Recover() {
    if (_isNetworkRetryDue) {
        RetryNetwork();
    }
    _dispatchSystem->Dispatch(DAttemptFatalRecoveryAction{});
}

void SystemDialogManager::ExplainNetworkFailure(const DServerMaintenance& maintenance,
                                                const std::string& reason) {
    const Action retry{Weak{this}, &SystemDialogManager::RetryNetwork};
    if (IsFatalErrorPending()) {
        // One came while the server was asked about maintenance.
        return;
    }
    if (maintenance.UnderMaintenance) {
        ShowMaintenance(maintenance, retry);
    } else if (!IsPending(CONNECTION_FAILURE_DIALOG_ID)) {
        ShowSystemDialog(CONNECTION_FAILURE_DIALOG_ID, _lm->Localize(CONNECTION_FAILURE_KEY), RETRY_KEY,
                         retry);
        _dispatchSystem->Dispatch(DCloudServicesLogEventAction{"network_failure", "reason", reason});
    }
}

void SystemDialogManager::ShowMaintenance(const DServerMaintenance& maintenance, Action retry) {
    std::string format = maintenance.RawMessageOverride;
    if (format.empty()) {
        const std::string& key = maintenance.MessageOverride;
        format = _lm->Localize(key.empty() ? "SERVER_MAINTENANCE_TEXT" : key);
    }
    ShowSystemDialog(SERVER_MAINTENANCE_ID, Format(format, maintenance.MaintenanceDuration), RETRY_KEY,
                     retry);
}

void SystemDialogManager::ShowSystemDialog(const char* id, const std::string& text, const char* buttonKey,
                                           Action clicked, bool neverClose) {
    if (IsShowing(id)) {
        return;
    }
    const auto context = New<DialogContext>();
    context->Id = id;
    context->Text = text;
    context->ButtonOneText = _lm->Localize(buttonKey);
    context->ButtonOneClicked = clicked;
    context->NeverClose = neverClose;
    context->Persist = true;
    ShowInstead(HOLDING_DIALOG_IDS, context);
}

}  // namespace Taviolo
