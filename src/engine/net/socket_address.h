#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The pieces of a "ws" or "wss" URL.
struct SocketAddress {
    /// None for another scheme, no host, or a character that no request line may hold.
    static std::optional<SocketAddress> Parse(std::string_view url);

    bool IsSecure = false;
    /// The host and the port as the URL writes them.
    std::string Authority;
    std::string Host;
    std::string Port;
    /// The path and the query.
    std::string Target;
};

}  // namespace Engine
