#include "engine/net/socket_address.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Engine {
namespace {

// The parse is written out rather than matched by a pattern: a socket's own thread reads the URL as it
// connects, and may still be doing so while the program exits and takes the text libraries' data down.

constexpr std::string_view INSECURE_SCHEME = "ws";
constexpr std::string_view SECURE_SCHEME = "wss";
constexpr std::string_view SCHEME_END = "://";
constexpr std::string_view INSECURE_PORT = "80";
constexpr std::string_view SECURE_PORT = "443";
constexpr int MAX_PORT = 65535;
/// What ends the authority; a fragment is not for a request line at all.
constexpr std::string_view AUTHORITY_END = "/?#";
/// What a host name may not hold: what ends the authority, what would give a port or user-info, brackets.
constexpr std::string_view NOT_IN_NAME = "/?#:@[]";
constexpr std::string_view IN_IPV6 = "0123456789abcdefABCDEF:.";

bool EqualsIgnoringCase(std::string_view text, std::string_view lower) {
    return std::ranges::equal(text, lower,
                              [](unsigned char a, unsigned char b) { return std::tolower(a) == b; });
}

/// The port as a number from 1 to 65535 with no sign or space, written without leading zeros.
std::optional<std::string> PortOf(std::string_view digits) {
    if (digits.empty() ||
        !std::ranges::all_of(digits, [](unsigned char c) { return std::isdigit(c) != 0; })) {
        return std::nullopt;
    }
    int port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (error != std::errc() || end != digits.data() + digits.size() || port < 1 || port > MAX_PORT) {
        return std::nullopt;
    }
    return std::to_string(port);
}

}  // namespace

std::optional<SocketAddress> SocketAddress::Parse(std::string_view url) {
    if (std::ranges::any_of(url,
                            [](unsigned char character) { return character <= ' ' || character == 0x7f; })) {
        return std::nullopt;
    }

    const std::size_t schemeEnd = url.find(SCHEME_END);
    if (schemeEnd == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view scheme = url.substr(0, schemeEnd);
    const bool isSecure = EqualsIgnoringCase(scheme, SECURE_SCHEME);
    if (!isSecure && !EqualsIgnoringCase(scheme, INSECURE_SCHEME)) {
        return std::nullopt;
    }

    const std::string_view rest = url.substr(schemeEnd + SCHEME_END.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of(AUTHORITY_END));
    const std::string_view target = rest.substr(authority.size());
    if (target.find('#') != std::string_view::npos) {
        return std::nullopt;
    }

    std::string_view host;
    std::string_view afterHost;
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        host = authority.substr(1, close - 1);
        afterHost = authority.substr(close + 1);
        if (host.empty() || host.find_first_not_of(IN_IPV6) != std::string_view::npos) {
            return std::nullopt;
        }
    } else {
        host = authority.substr(0, authority.find(':'));
        afterHost = authority.substr(host.size());
        if (host.empty() || host.find_first_of(NOT_IN_NAME) != std::string_view::npos) {
            return std::nullopt;
        }
    }

    std::optional<std::string> port(isSecure ? SECURE_PORT : INSECURE_PORT);
    if (!afterHost.empty()) {
        if (!afterHost.starts_with(':')) {
            return std::nullopt;
        }
        port = PortOf(afterHost.substr(1));
        if (!port) {
            return std::nullopt;
        }
    }

    return SocketAddress{.IsSecure = isSecure,
                         .Authority = std::string(authority),
                         .Host = std::string(host),
                         .Port = std::move(*port),
                         .Target = (target.starts_with('/') ? "" : "/") + std::string(target)};
}

}  // namespace Engine
