#pragma once

#include <string>

namespace Taviolo {

/// An analytics event with one text parameter.
struct DCloudServicesLogEventAction {
    std::string Name{};
    std::string ParamName{};
    std::string ParamValue{};
};

struct DPushNotificationTokenChangedAction {};

/// The player has switched notifications on or off.
struct DNotificationSettingsChangedAction {};

}  // namespace Taviolo
