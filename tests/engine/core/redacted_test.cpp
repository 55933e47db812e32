#include "engine/core/redacted.h"

#include <gmock/gmock.h>

#include <utility>

namespace Engine {
namespace {

TEST(Redacted, ASecretShowsOnlyItsEnd) {
    EXPECT_EQ(RedactedSecret("g07-5531-8862-1944"), "…1944");
    EXPECT_EQ(RedactedSecret("short-id"), "…");
    EXPECT_EQ(RedactedSecret(""), "…");
    // The end is cut at a character's start.
    EXPECT_EQ(RedactedSecret("player-0042-Zoë"), "…Zoë");
}

// A link's query may carry a token or an account's id; where it leads and what it names stay readable.
TEST(Redacted, AUrlLeavesOutWhatItsQueryFragmentAndUserInfoCarry) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"https://links.example/invite?invitedby=p-77&token=abc123",
         "https://links.example/invite?invitedby=…&token=…"},
        {"https://links.example/?code=9a8b7c", "https://links.example/?code=…"},
        {"https://links.example/a?secretvalue", "https://links.example/a?…"},
        {"https://links.example/a?x=1&&y", "https://links.example/a?x=…&&…"},
        {"https://links.example/a?", "https://links.example/a?"},
        {"https://links.example/a#auth=1", "https://links.example/a#…"},
        {"https://user:password@links.example/a?b=c", "https://…@links.example/a?b=…"},
        {"https://links.example/path/only", "https://links.example/path/only"},
        {"mailto:someone@example.com?subject=hi", "mailto:someone@example.com?subject=…"},
        {"", ""},
    };
    for (const auto& [url, expected] : cases) {
        EXPECT_EQ(RedactedUrl(url), expected) << url;
    }
}

}  // namespace
}  // namespace Engine
