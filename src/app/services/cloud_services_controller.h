#pragma once

#include <atomic>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "app/model/cloud_services_actions.h"
#include "engine/core/log.h"
#include "engine/device/cloud_service.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/logging/log.h"
#include "framework/logging/log_metadata_actions.h"
#include "framework/states/game_state_actions.h"

namespace Tessark {
class DispatchSystem;
class SharedPrefs;
}  // namespace Tessark

namespace Taviolo {

class ANotificationController;
struct DPlayerChangeAction;

/// The bridge to the platform's analytics, crash reports, push messages and dynamic links. It does nothing
/// until the service has reported that it is available. Links are only parked in the preferences.
class CloudServicesController final
    : public Object,
      public Loggable<LogCategory::Common>,
      public Handles<DPlayerChangeAction, DSetLogMetadataAction, DClearLogMetadataAction,
                     DCloudServicesLogEventAction, DFatalAction> {
public:
    static constexpr const char* FRIEND_INVITE_PARAM = "invitedby";
    static constexpr const char* BUDDY_INVITE_PARAM = "buddyinviteby";

    /// The preferences that hold the public id of the player whose invitation opened the game.
    static constexpr const char* FRIEND_INVITOR_KEY = "CLOUD_SERVICES_INVITE_FRIEND_INVITOR_PUBLICID";
    static constexpr const char* BUDDY_INVITOR_KEY = "CLOUD_SERVICES_INVITE_BUDDY_INVITOR_PUBLICID";

    /// Splits "?a=1&b" without decoding anything.
    static std::map<std::string, std::string> ParseURLParams(std::string_view queryString);

    void Initialize();
    void Shutdown();

    void LogEvent(const std::string& name, const std::string& parameterName, double parameterValue);
    void LogEvent(const std::string& name, const std::string& parameterName,
                  const std::string& parameterValue);

private:
    void HandleDispatchAction(DPlayerChangeAction action) override;
    void HandleDispatchAction(DSetLogMetadataAction action) override;
    void HandleDispatchAction(DClearLogMetadataAction action) override;
    void HandleDispatchAction(DCloudServicesLogEventAction action) override;
    void HandleDispatchAction(DFatalAction action) override;

    void DependenciesChecked(CloudStatus status);
    void TokenReceived(const std::string& token);
    void MessageReceived(const PushMessage& message);
    void LinkReceived(const DynamicLink& link);
    void WarnOfLongNames(const std::string& name, const std::string& parameterName) const;

    Inject<ANotificationController> _notificationController{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<SharedPrefs> _sharedPrefs{this};

    /// Null until it is available. The log hook reads it on any thread.
    std::atomic<CloudService*> _cloudApp = nullptr;
    std::set<std::string> _transientMetadataKeys;
    std::optional<LogHook> _logHook;
};

}  // namespace Taviolo
