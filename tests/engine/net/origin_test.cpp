/*
 * Checks how hosts and URLs are classified and rewritten by the network code, without opening a
 * connection. Most tests walk a table that pairs an input with its expected result, and stream the
 * input so that a failure names its row. The loopback rule tested first matters again in the TLS
 * cases, where a plain URL keeps its scheme if its host is this device.
 */
#include "engine/net/origin.h"

#include <gmock/gmock.h>

#include <string>
#include <utility>

namespace Engine {
namespace {

TEST(Origin, OnlyThisDevicesOwnHostsAreLoopback) {
    const std::pair<std::string_view, bool> cases[] = {
        {"localhost", true},
        {"LocalHost", true},
        {"127.0.0.1", true},
        {"127.255.0.9", true},
        {"::1", true},
        {"::ffff:127.0.0.1", true},
        {"128.0.0.1", false},
        {"10.0.0.1", false},
        {"::", false},
        {"example.com", false},
        {"127.0.0.1.example", false},
        {"localhost.example", false},
        {"::ffff:10.0.0.1", false},
        {"", false},
    };
    for (const auto& [host, isLoopback] : cases) {
        EXPECT_EQ(IsLoopbackHost(host), isLoopback) << host;
    }
}

TEST(Origin, ReadsTheSchemeHostAndPortOfAUrl) {
    // A missing port comes from the scheme: 80 for http, 443 for wss. Scheme and host come back in
    // lower case, and an IPv6 host loses its brackets.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"http://Example.com/a?b", "http example.com 80"},
        {"https://example.com:8443", "https example.com 8443"},
        {"WSS://example.com/?token=1", "wss example.com 443"},
        {"ws://[::1]:81/x", "ws ::1 81"},
        {"http://127.0.0.1:9/", "http 127.0.0.1 9"},
        {"not a url", "none"},
        {"http://", "none"},
    };
    for (const auto& [url, expected] : cases) {
        const std::optional<Origin> origin = Origin::Of(url);
        EXPECT_EQ(origin ? origin->Scheme + " " + origin->Host + " " + std::to_string(origin->Port) : "none",
                  expected)
            << url;
    }
}

// What may carry a token goes to another host only over TLS, whatever scheme it was given.
TEST(Origin, APlainUrlToAnotherHostGoesOverTls) {
    // Only the scheme may change: a port such as 8080, the path and the query stay as given.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"http://example.com/meta", "https://example.com/meta"},
        {"HTTP://example.com:8080/", "https://example.com:8080/"},
        {"ws://example.com:9000/?auth_token=a&b", "wss://example.com:9000/?auth_token=a&b"},
        {"ws://10.0.0.2/?battle_id=1", "wss://10.0.0.2/?battle_id=1"},
        {"ws://127.0.0.1.example.com/", "wss://127.0.0.1.example.com/"},
        // One that the transport could not read is secured all the same.
        {"ws://example.com/a b", "wss://example.com/a b"},
        {"http://exa mple.com/", "https://exa mple.com/"},
        // What already goes over TLS, or stays on this device, is left as it is.
        {"https://example.com/", "https://example.com/"},
        {"wss://example.com/", "wss://example.com/"},
        {"http://127.0.0.1:8080/meta", "http://127.0.0.1:8080/meta"},
        {"http://localhost:1/", "http://localhost:1/"},
        {"ws://[::1]:7/?player_token=t", "ws://[::1]:7/?player_token=t"},
        {"file:///etc/hostname", "file:///etc/hostname"},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(OverTls(std::string(url)), expected) << url;
    }
}

TEST(Origin, AReferenceIsTakenRelativeToItsBase) {
    EXPECT_EQ(ResolveUrl("http://127.0.0.1:5/a/b?c", "/d"), "http://127.0.0.1:5/d");
    // The base's last segment gives way to the reference: /a/b with e becomes /a/e.
    EXPECT_EQ(ResolveUrl("http://127.0.0.1:5/a/b", "e"), "http://127.0.0.1:5/a/e");
    EXPECT_EQ(ResolveUrl("http://127.0.0.1:5/a", "https://example.com/x"), "https://example.com/x");
    // Two leading slashes keep only the scheme of the base, so its port 5 goes along with its
    // host.
    EXPECT_EQ(ResolveUrl("http://127.0.0.1:5/a", "//example.com/x"), "http://example.com/x");
    EXPECT_EQ(ResolveUrl("not a url", "/x"), std::nullopt);
}

}  // namespace
}  // namespace Engine
