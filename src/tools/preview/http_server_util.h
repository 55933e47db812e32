#pragma once

#include <string>
#include <vector>

#include "engine/device/network_interfaces.h"
#include "framework/tessark.h"

namespace Tessark {

/// The local development servers: the port each one listens on, and the addresses at which this machine
/// can be reached, for tooling that starts or names them.
class HttpServerUtil {
public:
    enum class Server { GameAssetServer = 0, VosselAssetServer = 1 };

    struct HostAddress {
        /// "http://" and a dotted IPv4 address.
        std::string Address;
        /// The name of the network interface that carries it.
        std::string Description;
    };

    /// The threaded local HTTP server script that serves assets while developing, beside the app's data.
    static const std::string& SERVER_EXE_PATH();

    /// Any other value than the two servers has port 8000, with a warning.
    static int GetPort(Server server);

    /// The IPv4 addresses, loopback aside, of the wired and wireless interfaces that are up.
    static std::vector<HostAddress> GetHostAddresses();
    static std::vector<HostAddress> GetHostAddresses(
        const std::vector<NetworkInterfaces::NetworkInterface>& interfaces);
};

}  // namespace Tessark
