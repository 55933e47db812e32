#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The pieces of a "ws" or "wss" URL.
struct SocketAddress {
    /// None for another scheme, no host, user-info, a port other than 1 to 65535, a fragment, or a character
    /// that no request line may hold.
    static std::optional<SocketAddress> Parse(std::string_view url);

    bool IsSecure = false;
    /// The host and the port as the URL writes them, an IPv6 host in its brackets.
    std::string Authority;
    /// An IPv6 host without its brackets.
    std::string Host;
    /// In decimal without leading zeros; the scheme's own when the URL gives none.
    std::string Port;
    /// The path and the query.
    std::string Target;
};

}  // namespace Engine
