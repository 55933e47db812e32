/*
 * Fetches a small JSON document and hands its contents to a callback. ReadStatus judges the
 * finished request and leaves the text to ParseStatus, and each failure on the way falls back to a
 * default status.
 */
#include "app/services/server_maintenance_util.h"

#include <nlohmann/json.hpp>

#include "app/services/bootstrap_config.h"
#include "engine/core/json_text.h"
#include "engine/net/web_request.h"

namespace Taviolo {

void ServerMaintenanceUtil::CheckForMaintenanceMode(Callback<void(const DServerMaintenance&)> finished) {
    if (_bootstrapConfig->ServerMaintenanceUrl.empty()) {
        finished({});
        return;
    }
    const Ref<WebRequest> request =
        WebRequest::Get(_bootstrapConfig->ServerMaintenanceUrl, HttpLimits::Document(MAX_STATUS_BYTES));
    // The request is captured weakly, since a strong reference inside its own callback would make
    // it keep itself alive.
    request->Send({Weak{this}, [this, sent = Weak{request}, finished] { finished(ReadStatus(*sent)); }});
}

DServerMaintenance ServerMaintenanceUtil::ReadStatus(const WebRequest& request) const {
    if (request.IsProtocolError()) {
        return {};
    }
    if (std::optional<DServerMaintenance> status = ParseStatus(request.Body())) {
        return *status;
    }
    // Failures other than protocol errors get here when their body does not parse, hence the
    // request's error in the message.
    LogWarning("Failed to parse server maintenance json, req err: {0}", request.Error());
    return {};
}

std::optional<DServerMaintenance> ServerMaintenanceUtil::ParseStatus(std::string_view document) {
    try {
        const auto status = JsonText::Parse(document);
        // A missing field takes its default, but one of the wrong type throws and discards the
        // whole document.
        return DServerMaintenance{
            status.value("UnderMaintenance", false), status.value("MaintenanceDuration", ""),
            status.value("MessageOverride", ""), status.value("RawMessageOverride", "")};
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

}  // namespace Taviolo
