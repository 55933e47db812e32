#include "engine/net/socket_address.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string>

#include "support/engine/exit_race.h"

namespace Engine {
namespace {

/// A URL as its parts, or "none".
std::string Split(std::string_view url) {
    const std::optional<SocketAddress> address = SocketAddress::Parse(url);
    if (!address) {
        return "none";
    }
    return fmt::format("{} {} {} {} {}", address->IsSecure ? "secure" : "plain", address->Authority,
                       address->Host, address->Port, address->Target);
}

TEST(SocketAddress, SplitsTheFormsOfAUrl) {
    const std::pair<std::string, std::string> cases[] = {
        // Scheme, host, port, path and query.
        {"ws://example.com", "plain example.com example.com 80 /"},
        {"wss://example.com", "secure example.com example.com 443 /"},
        {"WSS://Example.com/", "secure Example.com Example.com 443 /"},
        {"ws://example.com:8080/game/", "plain example.com:8080 example.com 8080 /game/"},
        {"ws://127.0.0.1:1", "plain 127.0.0.1:1 127.0.0.1 1 /"},
        {"wss://example.com:65535?token=a/b", "secure example.com:65535 example.com 65535 /?token=a/b"},
        {"wss://example.com?token=a/b", "secure example.com example.com 443 /?token=a/b"},
        {"ws://example.com/?auth_token=x%20y&client_version=1.2",
         "plain example.com example.com 80 /?auth_token=x%20y&client_version=1.2"},
        {"ws://example.com:0080/", "plain example.com:0080 example.com 80 /"},
        // An IPv6 literal keeps its brackets in the authority only.
        {"ws://[::1]:81/game/", "plain [::1]:81 ::1 81 /game/"},
        {"wss://[2001:DB8::7]", "secure [2001:DB8::7] 2001:DB8::7 443 /"},
        {"ws://[::ffff:10.0.0.1]/x", "plain [::ffff:10.0.0.1] ::ffff:10.0.0.1 80 /x"},
        // Other schemes, and none.
        {"http://example.com", "none"},
        {"wsx://example.com", "none"},
        {"w://example.com", "none"},
        {"example.com", "none"},
        {"ws:example.com", "none"},
        {"", "none"},
        // No host.
        {"ws:///path", "none"},
        {"ws://", "none"},
        {"ws://:80/", "none"},
        {"ws://[]/", "none"},
        {"ws://?query", "none"},
        // A port that is none.
        {"ws://example.com:0", "none"},
        {"ws://example.com:65536", "none"},
        {"ws://example.com:99999999999999999999", "none"},
        {"ws://example.com:http", "none"},
        {"ws://example.com:80a", "none"},
        {"ws://example.com:+80", "none"},
        {"ws://example.com:-1", "none"},
        {"ws://example.com:", "none"},
        {"ws://example.com:80:81", "none"},
        {"ws://[::1]:", "none"},
        {"ws://[::1]80", "none"},
        // User-info, which a socket address never carries.
        {"ws://user@example.com", "none"},
        {"ws://user:secret@example.com/", "none"},
        {"ws://@example.com", "none"},
        // A broken IPv6 literal, or a bracket in a name.
        {"ws://[::1/", "none"},
        {"ws://[::g]/", "none"},
        {"ws://[fe80::1%25eth0]/", "none"},
        {"ws://exam]ple.com/", "none"},
        {"ws://exam[ple.com/", "none"},
        // What no request line may hold.
        {"ws://example.com/a b", "none"},
        {" ws://example.com/", "none"},
        {"ws://example.com/\r\nHost: elsewhere", "none"},
        {"ws://exa\tmple.com/", "none"},
        {std::string("ws://example.com/\0x", 19), "none"},
        {"ws://example.com/\x7f", "none"},
        {"ws://example.com/#part", "none"},
        {"ws://example.com#part", "none"},
    };
    for (const auto& [url, parts] : cases) {
        EXPECT_EQ(Split(url), parts) << url;
    }
}

TEST(SocketAddress, TakesAVeryLongUrlWhole) {
    const std::string name = std::string(300, 'a') + ".example";
    const std::string query = "?auth_token=" + std::string(100'000, 'x');
    EXPECT_EQ(Split("wss://" + name + ":444/game" + query),
              fmt::format("secure {}:444 {} 444 /game{}", name, name, query));
    EXPECT_EQ(Split("ws://example.com:" + std::string(100'000, '8')), "none");
    EXPECT_EQ(Split("ws://" + std::string(100'000, '[')), "none");
}

// A socket's thread parses its URL as it connects, and a game that is never torn down may still be
// connecting while the program exits.
TEST(SocketAddress, AThreadParsesWhileTheProgramExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunWhileTheProgramExits([] { SocketAddress::Parse("WSS://[::1]:81/game?auth_token=a"); }),
                testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Engine
