#include <stdexcept>
#include <string>

#include "app/kit/system_message_util.h"
#include "app/services/bootstrap_config.h"
#include "app/services/cloud_services_controller.h"
#include "app/services/server_maintenance_util.h"
#include "engine/device/cloud_service.h"
#include "engine/di/container.h"
#include "framework/dispatch/dispatch_system.h"
#include "fuzz/targets/fuzz_targets.h"

namespace Taviolo::Fuzz {

// A dynamic link that the platform hands the game, such as a friend's invitation. Its parameters come from
// the link's own query; a name holds no "&", and an "=" only when the piece begins with one, which names
// nothing and is kept whole.
void DynamicLinkParameters(std::string_view input) {
    const Engine::DynamicLink link{std::string(input)};
    const std::string query = link.Query();
    if (!query.empty() && (query.front() != '?' || input.find(query) == std::string_view::npos)) {
        __builtin_trap();
    }
    for (const auto& [name, value] : CloudServicesController::ParseURLParams(query)) {
        const bool isNameSound = name.find('&') == std::string::npos &&
                                 (name.find('=') == std::string::npos || name.front() == '=');
        if (!isNameSound || value.find('&') != std::string::npos || query.find(name) == std::string::npos ||
            query.find(value) == std::string::npos) {
            __builtin_trap();
        }
    }
}

// The maintenance document, which any web server on the way may replace.
void MaintenanceStatus(std::string_view input) {
    (void)ServerMaintenanceUtil::ParseStatus(input);
}

// The bootstrap configuration, which a build or a developer writes by hand.
void BootstrapConfiguration(std::string_view input) {
    try {
        (void)BootstrapConfig::FromJson(input);
    } catch (const std::invalid_argument&) {
    }
}

// A system message inside a push: a type name, a line break, and a Base64 payload. What parses is dispatched
// as the game dispatches it.
void SystemMessage(std::string_view input) {
    const size_t lineBreak = input.find('\n');
    const std::string_view type = input.substr(0, lineBreak);
    const std::string_view payload = lineBreak == std::string_view::npos ? "" : input.substr(lineBreak + 1);
    const auto scope = New<Container>();
    scope->Bind<DispatchSystem>();
    const Ref<SystemMessageUtil> messages = scope->Instantiate<SystemMessageUtil>();
    try {
        messages->Dispatch(type, payload);
    } catch (const std::invalid_argument&) {
    }
    scope->Dispose();
}

}  // namespace Taviolo::Fuzz
