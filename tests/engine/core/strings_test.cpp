#include "engine/core/strings.h"

#include <gmock/gmock.h>

#include "engine/core/encoding.h"
#include "engine/core/guid.h"
#include "engine/core/regex.h"
#include "engine/core/unicode.h"

namespace Engine {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;

TEST(Strings, CountsUtf16UnitsAndNeverHalvesACharacter) {
    EXPECT_EQ(Strings::Utf16Length("aé😀"), 4);
    EXPECT_EQ(Strings::Truncate("aé😀b", 3), "aé");
    EXPECT_EQ(Strings::Utf16Substring("aé😀b", 2, INT_MAX), "😀b");
    EXPECT_EQ(Strings::ToUtf16("a\xFF"), u"a\uFFFD");
    EXPECT_EQ(Strings::ToUpper("é\xE2\x82"), "É\uFFFD");
    EXPECT_EQ(Unicode::Decompose(u"é"), u"e\u0301");
}

TEST(Strings, SplitsTrimsAndReplaces) {
    EXPECT_THAT(Strings::Split("a;;b;", ';'), ElementsAre("a", "", "b", ""));
    EXPECT_THAT(Strings::Split("a;;b;", ';', Strings::EmptyPieces::Drop), ElementsAre("a", "b"));
    EXPECT_THAT(Strings::SplitLines("a\r\n\nb\rc\n"), ElementsAre("a", "", "b", "c"));
    EXPECT_EQ(Strings::Trim("\u3000 a b\u00A0\n"), "a b");
    EXPECT_EQ(Strings::Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Strings::Replace("abc", "", "x"), "abc");
}

TEST(Strings, ParsesOnlyWholeNumbersThatFit) {
    EXPECT_EQ(Strings::Parse<int>(" +12 "), 12);
    EXPECT_EQ(Strings::Parse<uint64_t>("18446744073709551615"), UINT64_MAX);
    EXPECT_EQ(Strings::Parse<float>("-1.5e2"), -150.0f);
    EXPECT_EQ(Strings::Parse<bool>("FALSE"), false);
    for (const char* text : {"", "12x", "1.0", "+-1", "1 2", "2147483648"}) {
        EXPECT_FALSE(Strings::Parse<int>(text)) << text;
    }
    EXPECT_FALSE(Strings::Parse<uint32_t>("-1"));
    EXPECT_FALSE(Strings::Parse<double>("nan"));
}

TEST(Encoding, MatchesTheStandards) {
    for (const auto& [bytes, text] :
         {std::pair{""s, ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"\0\xFF\xFE"s, "AP/+"}}) {
        EXPECT_EQ(Encoding::ToBase64(bytes), text);
        EXPECT_EQ(Encoding::FromBase64(text), bytes);
    }
    for (const char* text : {"Zg", "Z===", "====", "Zg==Zg==", "Z!8="}) {
        EXPECT_FALSE(Encoding::FromBase64(text)) << text;
    }
    EXPECT_EQ(Encoding::FromHex("00fF"), "\0\xFF"s);
    EXPECT_FALSE(Encoding::FromHex("abc"));
    EXPECT_EQ(Encoding::PercentEncode("a b&é~"), "a%20b%26%C3%A9~");
    EXPECT_EQ(Encoding::PercentDecode("%c3%A9%zz%4"), "é%zz%4");
    EXPECT_EQ(Encoding::DecodeText("\xFF\xFE\xE9\0"s), "é");
    EXPECT_EQ(Encoding::Crc32("123456789"), 0xCBF43926);
    EXPECT_THAT(Encoding::ToHex(Encoding::Sha256("abc")), testing::StartsWith("ba7816bf8f01cfea"));
    EXPECT_TRUE(
        Regex("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$").IsMatch(NewGuid()));
}

TEST(Regex, ReportsUtf16PositionsAndSurvivesBadPatterns) {
    const std::vector<Regex::Match> matches = Regex("(é+)\\s*b", Regex::Case::Ignore).FindAll("😀ÉÉ b éB");
    ASSERT_EQ(matches.size(), 2);
    EXPECT_EQ(std::pair(matches[0].Index, matches[0].Length), std::pair(2, 4));
    EXPECT_THAT(matches[1].Groups, ElementsAre("éB", "é"));
    EXPECT_EQ(Regex(Regex::Escape("a.(b")).Replace("a.(b ax(b", "$1"), "$1 ax(b");
    EXPECT_THROW(Regex("a("), std::invalid_argument);
    // A runaway search finds nothing more, but a list of every match that stopped short would pass for the
    // whole one.
    const std::string runaway = std::string(60, 'a') + "!";
    EXPECT_FALSE(Regex("^(a+)+$").IsMatch(runaway));
    EXPECT_THROW(Regex("(a+)+$").FindAll(runaway), std::runtime_error);
    EXPECT_THROW(Regex("(a+)+$").Replace(runaway, ""), std::runtime_error);
}

}  // namespace
}  // namespace Engine
