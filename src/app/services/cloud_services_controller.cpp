#include "app/services/cloud_services_controller.h"

#include "app/services/notification_controller.h"
#include "engine/core/lists.h"
#include "engine/core/redacted.h"
#include "engine/core/strings.h"
#include "engine/device/device.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/shared_prefs.h"
#include "player/model/player_actions.h"
#include "player/model/player_prefs_keys.h"

namespace Taviolo {
namespace {

constexpr int MAX_EVENT_TEXT_LENGTH = 40;

bool IsTooLong(std::string_view text) {
    return Strings::Utf16Length(text) > MAX_EVENT_TEXT_LENGTH;
}

/// Bans and an outdated client are no faults of the app.
bool IsWorthReporting(const DFatalAction& action) {
    using enum DFatalAction::ReasonType;
    if (action.Reason == GeneralFailure) {
        return !action.ReasonDetail.empty();
    }
    return action.Reason != InvalidClientVersion && action.Reason != TemporaryBan &&
           action.Reason != PermanentBan;
}

}  // namespace

std::map<std::string, std::string> CloudServicesController::ParseURLParams(std::string_view queryString) {
    std::map<std::string, std::string> params;
    if (queryString.size() <= 1) {
        return params;
    }
    for (const std::string& piece : Strings::Split(queryString.substr(1), '&')) {
        const size_t equals = piece.find('=');
        if (equals == 0 || equals == std::string::npos) {
            params[piece].clear();
        } else {
            params[piece.substr(0, equals)] = piece.substr(equals + 1);
        }
    }
    return params;
}

void CloudServicesController::Initialize() {
    if (_cloudApp) {
        return;
    }
    _dispatch->Register(this);
    _logHook.emplace([this](LogSeverity, std::string_view text) {
        if (CloudService* cloudApp = _cloudApp) {
            cloudApp->AddCrashLog(text);
        }
    });
    LogInfo("Initializing the cloud services");
    Device::Cloud().CheckDependencies({Weak{this}, &CloudServicesController::DependenciesChecked});
}

void CloudServicesController::DependenciesChecked(CloudStatus status) {
    if (status != CloudStatus::Available) {
        LogError("Could not resolve the dependencies of the cloud services: {0}", status);
        return;
    }
    LogInfo("Connecting to the cloud services");
    _cloudApp = &Device::Cloud();
    CloudService::TokenReceived().Add({Weak{this}, &CloudServicesController::TokenReceived});
    CloudService::MessageReceived().Add({Weak{this}, &CloudServicesController::MessageReceived});
    CloudService::LinkReceived().Add({Weak{this}, &CloudServicesController::LinkReceived});
    LogInfo("Connected to the cloud services");
}

void CloudServicesController::Shutdown() {
    _dispatch->Unregister(this);
    _logHook.reset();
    if (CloudService* cloudApp = _cloudApp.exchange(nullptr)) {
        CloudService::TokenReceived().RemoveAllOf(this);
        CloudService::MessageReceived().RemoveAllOf(this);
        CloudService::LinkReceived().RemoveAllOf(this);
        cloudApp->Shutdown();
    }
}

void CloudServicesController::LogEvent(const std::string& name, const std::string& parameterName,
                                       double parameterValue) {
    if (CloudService* cloudApp = _cloudApp) {
        WarnOfLongNames(name, parameterName);
        cloudApp->LogEvent(name, parameterName, parameterValue);
    }
}

void CloudServicesController::LogEvent(const std::string& name, const std::string& parameterName,
                                       const std::string& parameterValue) {
    CloudService* cloudApp = _cloudApp;
    if (cloudApp == nullptr) {
        return;
    }
    WarnOfLongNames(name, parameterName);
    if (IsTooLong(parameterValue)) {
        LogWarning("Event parameter value is too long and will be truncated: {0}", parameterValue);
    }
    cloudApp->LogEvent(name, parameterName, Strings::Truncate(parameterValue, MAX_EVENT_TEXT_LENGTH));
}

void CloudServicesController::WarnOfLongNames(const std::string& name,
                                              const std::string& parameterName) const {
    if (IsTooLong(name)) {
        LogWarning("Event name is too long: {0}", name);
    }
    if (IsTooLong(parameterName)) {
        LogWarning("Event parameter name is too long: {0}", parameterName);
    }
}

void CloudServicesController::HandleDispatchAction(DPlayerChangeAction action) {
    if (CloudService* cloudApp = _cloudApp; cloudApp != nullptr && action.Player) {
        cloudApp->SetCrashUserId(action.Player->id());
    }
}

void CloudServicesController::HandleDispatchAction(DSetLogMetadataAction action) {
    CloudService* cloudApp = _cloudApp;
    if (cloudApp == nullptr) {
        return;
    }
    cloudApp->SetCrashKey(action.Key, action.Value.value_or(""));
    if (!action.IsPersistent) {
        _transientMetadataKeys.insert(action.Key);
    }
}

void CloudServicesController::HandleDispatchAction(DClearLogMetadataAction) {
    if (CloudService* cloudApp = _cloudApp) {
        for (const std::string& key : std::exchange(_transientMetadataKeys, {})) {
            cloudApp->SetCrashKey(key, "");
        }
    }
}

void CloudServicesController::HandleDispatchAction(DCloudServicesLogEventAction action) {
    if (!action.Name.empty()) {
        LogEvent(action.Name, action.ParamName, action.ParamValue);
    }
}

void CloudServicesController::HandleDispatchAction(DFatalAction action) {
    if (IsWorthReporting(action)) {
        const std::string detail = action.ReasonDetail.empty() ? "none" : action.ReasonDetail;
        LogEvent("fatal_error", "reason", Format("{0}:{1}", action.Reason, detail));
    }
}

void CloudServicesController::TokenReceived(const std::string& token) {
    LogInfo("Received a push token");
    _notificationController->SetCloudPushToken(token);
}

void CloudServicesController::MessageReceived(const PushMessage& message) {
    LogInfo("got push from: {0} data = ? {1} ", message.From, message.Data.empty());
    if (const std::string* location =
            Lists::ValueOrNull(message.Data, ANotificationController::LOCATION_KEY)) {
        LogInfo("got push : deep link loc = {0}", *location);
        _sharedPrefs->SetString(PlayerPrefsKeys::PN_DEEP_LINK_PREF_KEY, *location);
    }
}

void CloudServicesController::LinkReceived(const DynamicLink& link) {
    // A link may carry a token or an id in its query, which stays out of the log.
    LogInfo("Received the dynamic link {0}", RedactedUrl(link.Url));
    const auto params = ParseURLParams(link.Query());
    if (const std::string* invitor = Lists::ValueOrNull(params, FRIEND_INVITE_PARAM)) {
        LogInfo("User id of the invitor: {0}", *invitor);
        _sharedPrefs->SetString(FRIEND_INVITOR_KEY, *invitor);
    } else if (const std::string* buddy = Lists::ValueOrNull(params, BUDDY_INVITE_PARAM)) {
        LogInfo("User id of the buddy invitor: {0}", *buddy);
        _sharedPrefs->SetString(BUDDY_INVITOR_KEY, *buddy);
    }
}

}  // namespace Taviolo
