#pragma once

#include <string>

namespace Taviolo {

/// The ids by which the revenue SDK knows this device, which the game server is told at login.
class IAnalyticsIds {
public:
    virtual ~IAnalyticsIds() = default;

    /// Empty without analytics.
    virtual std::string AnalyticsRevId() const = 0;
    /// "0" without analytics or without an id.
    virtual std::string AnalyticsDeviceId() const = 0;
};

}  // namespace Taviolo
