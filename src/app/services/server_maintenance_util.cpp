#include "app/services/server_maintenance_util.h"

#include <nlohmann/json.hpp>

#include "app/services/bootstrap_config.h"
#include "engine/net/web_request.h"

namespace Taviolo {

void ServerMaintenanceUtil::CheckForMaintenanceMode(Callback<void(const DServerMaintenance&)> finished) {
    if (_bootstrapConfig->ServerMaintenanceUrl.empty()) {
        finished({});
        return;
    }
    const Ref<WebRequest> request = WebRequest::Get(_bootstrapConfig->ServerMaintenanceUrl);
    request->Send({Weak{this}, [this, sent = Weak{request}, finished] { finished(ReadStatus(*sent)); }});
}

DServerMaintenance ServerMaintenanceUtil::ReadStatus(const WebRequest& request) const {
    if (request.IsProtocolError()) {
        return {};
    }
    try {
        const auto document = nlohmann::json::parse(request.Body());
        return {document.value("UnderMaintenance", false), document.value("MaintenanceDuration", ""),
                document.value("MessageOverride", ""), document.value("RawMessageOverride", "")};
    } catch (const nlohmann::json::exception&) {
        LogWarning("Failed to parse server maintenance json, req err: {0}", request.Error());
        return {};
    }
}

}  // namespace Taviolo
