#include "net/ws_game_service_transport.h"

#include <fmt/format.h>

#include "app/services/bootstrap_config.h"
#include "engine/device/application.h"
#include "gamedata/gamedata_manager.h"
#include "net/analytics_ids.h"

namespace Taviolo {
namespace {

constexpr std::string_view HTTP = "http";
constexpr unsigned char DELETE_CHARACTER = 0x7f;

/// Only the scheme changes: a host or a path may well hold "http" too.
std::string SocketBase(std::string url) {
    if (url.starts_with(HTTP)) {
        url.replace(0, HTTP.size(), "ws");
    }
    // A configured address that carries a query of its own keeps its path as it stands: a "/" after the query
    // would be read as part of its last value.
    return url.ends_with('/') || url.find('?') != std::string::npos ? url : url + '/';
}

/// Only what would end the value or the query. The server expects all else as it is.
std::string Escape(std::string_view value) {
    std::string escaped;
    for (const unsigned char character : value) {
        if (character <= ' ' || character == DELETE_CHARACTER || character == '&' || character == '#') {
            escaped += fmt::format("%{:02X}", character);
        } else {
            escaped += static_cast<char>(character);
        }
    }
    return escaped;
}

std::string UnlessEmpty(const char* prefix, std::string_view value) {
    return value.empty() ? "" : prefix + Escape(value);
}

}  // namespace

std::string WsGameServiceTransport::BuildWebSocketConnectionString(Serverproto::AuthType authType,
                                                                   const std::string& authToken) {
    std::string url = SocketBase(_bootstrapConfig->ServiceUrl);
    // The client's parameters follow a query of the configured address, rather than begin a second one.
    if (url.find('?') == std::string::npos) {
        url += '?';
    } else if (!url.ends_with('?') && !url.ends_with('&')) {
        url += '&';
    }
    url += fmt::format("auth_token={0}&auth_id_type={1}&client_version={2}&bundle_id={3}", Escape(authToken),
                       static_cast<int>(authType), Escape(_bootstrapConfig->ClientVersion),
                       Escape(Application::Identifier()));
    url += UnlessEmpty("&gamedata_version=", _gamedataManager->LoadedVersion());
    url += UnlessEmpty("&kelvosdk_rev_id=", _kelvoSdk->AnalyticsRevId());
    url += UnlessEmpty("&kelvosdk_device_id=", _kelvoSdk->AnalyticsDeviceId());
    return url;
}

}  // namespace Taviolo
