/*
 * Maps each development server to its fixed port and lists the URLs' host part for this machine.
 * The overload without arguments feeds the system's interfaces to the one that filters, so the
 * filter can also run on a list supplied by the caller.
 */
#include "tools/preview/http_server_util.h"

#include "engine/device/folders.h"
#include "framework/logging/log.h"

namespace Tessark {

namespace {

constexpr int GAME_ASSET_SERVER_PORT = 8003;
constexpr int VOSSEL_ASSET_SERVER_PORT = 8002;
constexpr int DEFAULT_PORT = 8000;
constexpr const char* ADDRESS_SCHEME = "http://";

}  // namespace

// The path is built on the first call and kept, so the returned reference stays valid for later
// callers.
const std::string& HttpServerUtil::SERVER_EXE_PATH() {
    static const std::string path = (Folders::Packaged() / "../../scripts/ThreadedHttpServer").string();
    return path;
}

int HttpServerUtil::GetPort(Server server) {
    switch (server) {
        case Server::GameAssetServer:
            return GAME_ASSET_SERVER_PORT;
        case Server::VosselAssetServer:
            return VOSSEL_ASSET_SERVER_PORT;
    }
    // Reached by a value cast from outside the enumeration, since both named servers return above.
    Log::Warning(LogCategory::HTTPServer,
                 "No port associated with server [{0}]. Providing default port 8000.",
                 static_cast<int>(server));
    return DEFAULT_PORT;
}

std::vector<HttpServerUtil::HostAddress> HttpServerUtil::GetHostAddresses() {
    return GetHostAddresses(NetworkInterfaces::List());
}

std::vector<HttpServerUtil::HostAddress> HttpServerUtil::GetHostAddresses(
    const std::vector<NetworkInterfaces::NetworkInterface>& interfaces) {
    using enum NetworkInterfaces::InterfaceType;
    std::vector<HostAddress> addresses;
    for (const NetworkInterfaces::NetworkInterface& network : interfaces) {
        const bool isWiredOrWireless = network.Type == Ethernet || network.Type == Wireless80211;
        if (!isWiredOrWireless || network.Status != NetworkInterfaces::OperationalStatus::Up) {
            continue;
        }
        // One interface can yield several entries: two IPv4 addresses and one IPv6 address give
        // two, both described by the interface's name. No port is appended; that comes from
        // GetPort.
        for (const NetworkInterfaces::UnicastAddress& address : network.Addresses) {
            if (address.IsIPv4 && !address.IsLoopback) {
                addresses.push_back({.Address = ADDRESS_SCHEME + address.Text, .Description = network.Name});
            }
        }
    }
    return addresses;
}

}  // namespace Tessark
