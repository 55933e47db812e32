#pragma once

#include <optional>
#include <string_view>

#include <string>

#include "framework/logging/log.h"

namespace Engine {
class WebRequest;
}

namespace Taviolo {

class BootstrapConfig;

/// What the maintenance document says.
struct DServerMaintenance {
    bool UnderMaintenance = false;
    std::string MaintenanceDuration{};
    /// A text key, used when there is no raw text.
    std::string MessageOverride{};
    std::string RawMessageOverride{};
};

/// Reads the maintenance document. One that cannot be had or read means no maintenance.
class ServerMaintenanceUtil final : public Object, public Loggable<LogCategory::Service> {
public:
    /// Answers at once when the configuration names no document.
    void CheckForMaintenanceMode(Callback<void(const DServerMaintenance&)> finished);

    /// None for a document that cannot be read.
    static std::optional<DServerMaintenance> ParseStatus(std::string_view document);

    /// The most that the status document holds: a flag, a duration and two messages.
    static constexpr std::uint64_t MAX_STATUS_BYTES = 64 * 1024;

private:
    DServerMaintenance ReadStatus(const WebRequest& request) const;

    Inject<BootstrapConfig> _bootstrapConfig{this};
};

}  // namespace Taviolo
