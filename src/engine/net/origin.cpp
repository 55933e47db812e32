/*
 * Reads web and socket URLs and decides from them whether a connection stays on this device and
 * may go without TLS. Origin::Of and ResolveUrl work on libcurl's URL handle through Parsed and
 * Part, which turn a libcurl error into an empty result. OverTls takes the host from the parser
 * that fits the scheme and leaves the verdict to IsLoopbackHost. A host is judged by its text
 * alone, with no name lookup, and no state is kept between calls.
 */
#include "engine/net/origin.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/net/socket_address.h"

namespace Engine {
namespace {

constexpr uint8_t LOOPBACK_NET = 127;
// In ::ffff:a.b.c.d ten zero bytes and two of 0xff come first, so `a` is byte 12.
constexpr size_t MAPPED_IPV4_AT = 12;

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlDeleter>;

std::string Lower(std::string text) {
    // The lambda takes an unsigned char because std::tolower is undefined for the negative values
    // that a plain char may have.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
    return text.size() >= lowerPrefix.size() &&
           Lower(std::string(text.substr(0, lowerPrefix.size()))) == lowerPrefix;
}

/// Any scheme, as the socket's too, with its port filled in.
Url Parsed(std::string_view url) {
    Url parsed(curl_url());
    const std::string text(url);
    if (!parsed ||
        curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return nullptr;
    }
    return parsed;
}

// None also stands for a part that the URL lacks, such as a port. libcurl allocates the text, so
// it is copied and then given back with curl_free.
std::optional<std::string> Part(CURLU* url, CURLUPart part, unsigned int flags = 0) {
    char* value = nullptr;
    if (curl_url_get(url, part, &value, flags) != CURLUE_OK) {
        return std::nullopt;
    }
    std::string text(value);
    curl_free(value);
    return text;
}

/// The port of the schemes that libcurl may not know.
int DefaultPort(std::string_view scheme) {
    if (scheme == "ws" || scheme == "http") {
        return 80;
    }
    return scheme == "wss" || scheme == "https" ? 443 : 0;
}

}  // namespace

std::optional<Origin> Origin::Of(std::string_view url) {
    const Url parsed = Parsed(url);
    if (!parsed) {
        return std::nullopt;
    }
    const std::optional<std::string> scheme = Part(parsed.get(), CURLUPART_SCHEME);
    std::optional<std::string> host = Part(parsed.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty()) {
        return std::nullopt;
    }
    // libcurl keeps the brackets of an IPv6 host, but inet_pton takes none: "[::1]" becomes "::1".
    if (host->starts_with('[') && host->ends_with(']')) {
        *host = host->substr(1, host->size() - 2);
    }
    Origin origin{.Scheme = Lower(*scheme), .Host = Lower(*host)};
    const std::optional<std::string> port = Part(parsed.get(), CURLUPART_PORT);
    origin.Port = port ? std::stoi(*port) : DefaultPort(origin.Scheme);
    return origin;
}

bool Origin::IsLoopback() const {
    return IsLoopbackHost(Host);
}

bool IsLoopbackHost(std::string_view host) {
    const std::string text = Lower(std::string(host));
    if (text == "localhost") {
        return true;
    }
    in_addr ipv4{};
    if (inet_pton(AF_INET, text.c_str(), &ipv4) == 1) {
        return reinterpret_cast<const uint8_t*>(&ipv4.s_addr)[0] == LOOPBACK_NET;
    }
    in6_addr ipv6{};
    if (inet_pton(AF_INET6, text.c_str(), &ipv6) == 1) {
        return IN6_IS_ADDR_LOOPBACK(&ipv6) ||
               (IN6_IS_ADDR_V4MAPPED(&ipv6) && ipv6.s6_addr[MAPPED_IPV4_AT] == LOOPBACK_NET);
    }
    return false;
}

std::string OverTls(std::string url) {
    // Each kind of URL is judged by the parser of the transport that will connect to it, so that no host that
    // reads as this device's to the one leads elsewhere through the other.
    const bool isSocket = StartsWithIgnoringCase(url, "ws:");
    // The colon belongs to the prefix, so "https:" and "wss:" do not match and come back
    // unchanged, like any other scheme.
    if (!isSocket && !StartsWithIgnoringCase(url, "http:")) {
        return url;
    }
    std::optional<std::string> host;
    if (isSocket) {
        if (const std::optional<SocketAddress> address = SocketAddress::Parse(url)) {
            host = address->Host;
        }
    } else if (const std::optional<Origin> origin = Origin::Of(url)) {
        host = origin->Host;
    }
    // A URL that its parser refuses leaves `host` empty and is switched to TLS too: only a host
    // known to be loopback keeps the plain scheme.
    if (host && IsLoopbackHost(*host)) {
        return url;
    }
    return isSocket ? "wss" + url.substr(2) : "https" + url.substr(4);
}

std::optional<std::string> ResolveUrl(std::string_view base, std::string_view reference) {
    const Url parsed = Parsed(base);
    const std::string text(reference);
    if (!parsed ||
        curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    return Part(parsed.get(), CURLUPART_URL);
}

}  // namespace Engine
