#pragma once

#include "sdk/json/json_value.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

/// The data as a plug-in takes it. A value of a type that has no JSON form is logged as an error and sent as
/// null.
Plosk::JsonMap ToJsonMap(const AnalyticsData& data);

/// The form of the telemetry log: "{A : 1 }, {B : [True, x] }, ".
std::string DataToString(const Plosk::JsonValue& data);

}  // namespace Taviolo
