#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "app/kit/system_message_util.h"
#include "app/services/bootstrap_config.h"
#include "app/services/cloud_services_controller.h"
#include "app/services/server_maintenance_util.h"
#include "engine/core/files.h"
#include "engine/device/cloud_service.h"
#include "engine/di/container.h"
#include "framework/dispatch/dispatch_system.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/scratch_folder.h"
#include "gamedata/gamedata_manager.h"
#include "net/analytics_ids.h"
#include "net/ws_game_service_transport.h"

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

namespace {

class NoAnalytics final : public Object, public IAnalyticsIds {
public:
    std::string AnalyticsRevId() const override { return ""; }
    std::string AnalyticsDeviceId() const override { return "0"; }
};

/// A token as the server may hand one out, with what would end a parameter.
constexpr std::string_view TOKEN = "to ken&1#2";

/// The address of the socket, which the configuration steers, with the login in its query. It keeps the
/// configured address, its scheme aside, and the token stays one parameter, after it.
void CheckAddresses(const Ref<BootstrapConfig>& config) {
    const auto scope = New<Container>();
    scope->BindInstance(config);
    scope->Bind<IAnalyticsIds, NoAnalytics>();
    scope->Bind<GamedataManager>();
    const Ref<WsGameServiceTransport> socket = scope->Instantiate<WsGameServiceTransport>();
    const std::string address =
        socket->BuildWebSocketConnectionString(Serverproto::ANON_ANDROID, std::string(TOKEN));
    // Only the scheme changes: "http" becomes "ws", and "https" "wss".
    const std::string_view configured = config->ServiceUrl;
    const bool isHttp = configured.starts_with("http");
    const std::string kept = (isHttp ? "ws" : "") + std::string(configured.substr(isHttp ? 4 : 0));
    if (!address.starts_with(kept)) {
        __builtin_trap();
    }
    constexpr std::string_view NAME = "auth_token=";
    const size_t token = address.find(NAME, kept.size());
    if (token == std::string::npos) {
        __builtin_trap();  // the login lost in the configured address
    }
    const size_t start = token + NAME.size();
    const std::string_view value = std::string_view(address).substr(start, address.find('&', start) - start);
    if (std::ranges::any_of(value,
                            [](unsigned char character) { return character <= ' ' || character == '#'; })) {
        __builtin_trap();  // a token that breaks out of its parameter
    }
    scope->Dispose();
}

}  // namespace

// The bootstrap configuration, which a build or a developer writes by hand, read from its file as the game
// reads the one that its command line names, and the addresses that it steers.
void BootstrapConfiguration(std::string_view input) {
    static const std::filesystem::path folder = ScratchFolder("config");
    const std::filesystem::path path = folder / "bootstrap.json";
    Files::Write(path, input);
    Ref<BootstrapConfig> config;
    try {
        config = BootstrapConfig::FromFile(path);
    } catch (const std::invalid_argument&) {
        return;
    }
    CheckAddresses(config);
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
