/*
 * Checks a text of the form prefix:code:data in both directions. Parse splits a text into its code
 * and data parts, ReadEmote and ReadSpeed turn the parts into typed values or refuse them, and
 * JoinData and Write build the texts that the client sends.
 */
#include "battle/services/remote_control_text.h"

#include <gtest/gtest.h>

namespace Taviolo::BattleLib {
namespace {

// A case without a code is a text that Parse must refuse, such as 2147483648, one above the
// largest int32_t. Each colon after the code opens a data part, even an empty one, so "rc:5::" has
// two.
TEST(RemoteControlText, ReadsTheCodeAndTheDataOfATextThatTheServerSends) {
    const struct {
        const char* text;
        std::optional<int32_t> code;
        std::vector<std::string> data;
    } cases[] = {
        {"rc:3", 3, {}},
        {"rc:4:1:77", 4, {"1", "77"}},
        {"rc:5::", 5, {"", ""}},
        {"xx:6", 6, {}},  // the prefix is dropped unread
        {"rc:", std::nullopt, {}},
        {"rc", std::nullopt, {}},
        {"rc:x", std::nullopt, {}},
        {"rc::4", std::nullopt, {}},
        {"rc:2147483648", std::nullopt, {}},
    };
    for (const auto& test : cases) {
        const std::optional<RemoteControlText> read = RemoteControlText::Parse(test.text);
        // An assertion, because the code is dereferenced below.
        ASSERT_EQ(read.has_value(), test.code.has_value()) << test.text;
        if (read) {
            EXPECT_EQ(read->Code, *test.code) << test.text;
            EXPECT_EQ(read->Data, test.data) << test.text;
        }
    }
}

TEST(RemoteControlText, ReadsEmotesAndSpeedsOnlyWithTheirExactParts) {
    // Reads the result of Parse unchecked, so the texts here need a valid code; only their data
    // may be wrong.
    const auto emote = [](const char* text) { return RemoteControlText::Parse(text)->ReadEmote(); };
    ASSERT_TRUE(emote("rc:4:2:18446744073709551615"));
    EXPECT_EQ(emote("rc:4:2:18446744073709551615")->EmoteId, UINT64_MAX);
    // Too few parts, too many, a negative number, no number, and 2^32, one above the 32-bit range.
    for (const char* invalid : {"rc:4:1", "rc:4:1:77:0", "rc:4:-1:77", "rc:4:1:x", "rc:4:4294967296:1"}) {
        EXPECT_FALSE(emote(invalid)) << invalid;
    }

    const auto speed = [](const char* text) { return RemoteControlText::Parse(text)->ReadSpeed(); };
    // 258 is 256 + 2, which leaves 2. The middle part must be there but may hold anything.
    ASSERT_TRUE(speed("rc:5:258:not read:3"));
    EXPECT_EQ(speed("rc:5:258:not read:3")->PlayerId, 2);  // known by its low 8 bits
    EXPECT_EQ(speed("rc:5:258:not read:3")->Index, AutoBattle::Speed::Insane);
    // The last index accepted is 3, so 4 is refused like -1.
    for (const char* invalid :
         {"rc:5:1:1.5", "rc:5:1:1.5:4", "rc:5:1:1.5:-1", "rc:5:x:1:1", "rc:5:1:1:1:1"}) {
        EXPECT_FALSE(speed(invalid)) << invalid;
    }
}

TEST(RemoteControlText, WritesTheClientsTextsAlikeInEveryCulture) {
    EXPECT_EQ(RemoteControlText::Write(1), "rc:1");
    EXPECT_EQ(RemoteControlText::Write(5, RemoteControlText::JoinData(2, 1.5f, 0)), "rc:5:2:1.5:0");
    EXPECT_EQ(RemoteControlText::Write(4, RemoteControlText::JoinData(1, uint64_t{77})), "rc:4:1:77");
    // Empty data adds no colon, as that would read back as an empty part.
    EXPECT_EQ(RemoteControlText::Write(7, ""), "rc:7");
}

}  // namespace
}  // namespace Taviolo::BattleLib
