#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The scheme, host and port of a web or socket URL: what decides where its bytes go and whether they are
/// safe on the way. Read as the HTTP transfer reads a URL.
struct Origin {
    /// None for a URL that does not parse or has no host.
    static std::optional<Origin> Of(std::string_view url);

    /// In lower case.
    std::string Scheme;
    /// In lower case; an IPv6 host without its brackets.
    std::string Host;
    /// The scheme's own when the URL gives none.
    int Port = 0;

    bool IsSecure() const { return Scheme == "https" || Scheme == "wss"; }
    bool IsLoopback() const;

    bool operator==(const Origin& other) const = default;
};

/// Whether a host is this device's own: "localhost", or an address of 127.0.0.0/8 or ::1.
bool IsLoopbackHost(std::string_view host);

/// The URL with "https" for "http" and "wss" for "ws", unless it leads to this device: a request or a socket
/// may carry a token, which travels to another host only over TLS.
std::string OverTls(std::string url);

/// `reference`, such as a redirect's location, taken relative to `base`. None when either does not parse.
std::optional<std::string> ResolveUrl(std::string_view base, std::string_view reference);

}  // namespace Engine
