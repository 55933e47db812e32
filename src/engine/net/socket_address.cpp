#include "engine/net/socket_address.h"

#include <algorithm>

#include "engine/core/regex.h"

namespace Engine {

std::optional<SocketAddress> SocketAddress::Parse(std::string_view url) {
    enum Group { SECURE = 1, AUTHORITY, NAME, IPV6, PORT, TARGET };
    static const Regex URL(R"(^ws(s?)://((?:([^/?#:@\[]+)|\[([0-9a-f:.]+)\])(?::(\d+))?)([/?][^#]*)?$)",
                           Regex::Case::Ignore);

    const bool hasBlank = std::ranges::any_of(url, [](unsigned char character) { return character <= ' '; });
    const std::optional<Regex::Match> match = URL.Find(url);
    if (hasBlank || !match) {
        return std::nullopt;
    }
    const std::vector<std::string>& groups = match->Groups;
    const bool isSecure = !groups[SECURE].empty();
    const char* defaultPort = isSecure ? "443" : "80";
    return SocketAddress{.IsSecure = isSecure,
                         .Authority = groups[AUTHORITY],
                         .Host = groups[NAME] + groups[IPV6],
                         .Port = groups[PORT].empty() ? defaultPort : groups[PORT],
                         .Target = (groups[TARGET].starts_with('/') ? "" : "/") + groups[TARGET]};
}

}  // namespace Engine
