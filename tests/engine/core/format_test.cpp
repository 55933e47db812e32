/*
 * Pins the text that Format and ToText make of values, and the order in which a Culture sorts.
 * Most checks are tables that ExpectTexts runs through ToText with an explicit culture, while
 * Format is called without one and follows the current culture. That culture is shared by the
 * process, and the last two tests read cultures on a worker while a child process exits.
 */
#include "engine/core/format.h"

#include <gtest/gtest.h>

#include "engine/core/culture.h"
#include "support/engine/exit_race.h"

namespace Engine {
namespace {

// An enum is written by name, by number with the style D, and by number as well when no name has
// its value, as with Rarity{9}.
enum class Rarity { Common, Rare };

struct Styled {
    FormatArg value;
    const char* style;
    const char* expected;
};

// A failure prints the style but not the value, so rows that share a style are told apart by the
// texts compared.
void ExpectTexts(const Culture& culture, std::initializer_list<Styled> cases) {
    for (const auto& [value, style, expected] : cases) {
        EXPECT_EQ(ToText(value, style, culture), expected) << style;
    }
}

TEST(Format, FillsPlaceholders) {
    EXPECT_EQ(Format("{1} {0} {1}", "a", std::string("b")), "b a b");
    // Doubled braces are read in pairs from the left: the first two make a literal brace, then {0}
    // is filled, then the next two close it.
    EXPECT_EQ(Format("{{{0}}} {{0}}", 7), "{7} {0}");
    // Width counts characters and not bytes: "é" takes two bytes in UTF-8 and still gets three
    // spaces to fill four places. A negative width pads on the right.
    EXPECT_EQ(Format("[{0,4}|{0,-4}|{1,5:0.0}]", "é", 2), "[   é|é   |  2.0]");
    EXPECT_EQ(Format("{0} {1} {1:D} {2} {3}{4}", true, Rarity::Rare, Rarity{9}, 'x', std::optional<int>()),
              "True Rare 1 9 x");
    EXPECT_EQ(Format("Duration: {0: 0.00}s", 1.5f), "Duration:  1.50s");
}

TEST(Format, LeavesWhatIsMalformedAsItIs) {
    for (const char* pattern : {"{", "}", "{0", "a{}b", "{1}", "{-1}", "{x}", "{0,}", "{0,99999999}"}) {
        EXPECT_EQ(Format(pattern, 7), pattern);
    }
    // A brace that opens nothing stays, but a placeholder whose style ends in an open quotation
    // mark or a lone backslash is still replaced, here by nothing at all.
    EXPECT_EQ(Format("{ {0} {0:'}|{0:\\}", 7), "{ 7 |");
}

TEST(Format, WritesNumbers) {
    // Rounding goes by the decimal digits as written, with halves away from zero: 2.675 gives 2.68
    // although the nearest double lies just below it, and 0.5 gives 1. A negative value that
    // rounds to zero loses its sign. Commas directly before the decimal point divide by a thousand
    // apiece, so 1234567 with two of them is 1.2M, while commas after the point scale nothing.
    // Sections split by semicolons serve positive, negative and zero, and 0.2 takes the third
    // because it rounds to 0.
    ExpectTexts(Culture::Named("en"), {
                                          {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
                                          {UINT64_MAX, "", "18446744073709551615"},
                                          {0.1f, "", "0.1"},
                                          {0.0, "", "0"},
                                          {0.0001, "", "0.0001"},
                                          {0.00001, "", "1E-05"},
                                          {1e15, "", "1E+15"},
                                          {0.1 + 0.2, "R", "0.30000000000000004"},
                                          {2.675, "F2", "2.68"},
                                          {999.995, "N2", "1,000.00"},
                                          {-0.001, "F2", "0.00"},
                                          {0.5, "F0", "1"},
                                          {0.125f, "P2", "12.50%"},
                                          {12345.678, "E2", "1.23E+004"},
                                          {-7, "D3", "-007"},
                                          {-1, "X", "FFFFFFFF"},
                                          {31, "x04", "001f"},
                                          {5, "00", "05"},
                                          {123, "00", "123"},
                                          {12.5f, "0.##", "12.5"},
                                          {12.0f, "0.##", "12"},
                                          {0.05, "#.0#", ".05"},
                                          {1234567, "#,0", "1,234,567"},
                                          {1234567, "0.0,,'M'", "1234567.0M"},
                                          {1234567, "0,,.0'M'", "1.2M"},
                                          {-0.256, "0.0%", "-25.6%"},
                                          {-3, "+0;(0);none", "(3)"},
                                          {0.2, "+0;(0);none", "none"},
                                          {NAN, "F2", "NaN"},
                                      });
}

TEST(Format, WritesDatesAndSpans) {
    const DateTime moment(2024, 1, 5, 13, 7, 9);
    // A style of one letter names a whole pattern of the culture, so "d" alone is the short date,
    // while in "MMMM d" it is the day. The span of -93784.5 seconds is one day (86400), two hours
    // (7200), three minutes (180) and 4.5 seconds, with one sign in front.
    ExpectTexts(Culture::Named("en"), {
                                          {moment, "yyyyMM", "202401"},
                                          {moment, "MM/dd/yyyy", "01/05/2024"},
                                          {moment, "MMMM d", "January 5"},
                                          {moment, "d", "1/5/2024"},
                                          {moment, "h:mm tt", "1:07 PM"},
                                          {moment, "r", "Fri, 05 Jan 2024 13:07:09 GMT"},
                                          {TimeSpan::FromSeconds(-93784.5), "", "-1.02:03:04.5000000"},
                                          {TimeSpan::FromSeconds(65), "mm\\:ss", "01:05"},
                                      });
}

TEST(Format, FollowsTheCulture) {
    const DateTime moment(2024, 1, 5);
    ExpectTexts(Culture::Named("de"),
                {{1234.5, "N1", "1.234,5"}, {0.5, "P0", "50 %"}, {moment, "d", "5.1.2024"}});
    // Russian inflects the month: it takes the genitive beside a day and the nominative when it
    // stands alone, so the choice depends on the rest of the pattern.
    ExpectTexts(Culture::Named("ru"), {{moment, "d MMMM", "5 января"}, {moment, "MMMM", "январь"}});
    ExpectTexts(Culture::Named("pt-BR"), {{moment, "M", "5 de janeiro"}});
    ExpectTexts(Culture::Named("not a culture"), {{1234.5, "N1", "1,234.5"}});

    Culture::SetCurrent(Culture::Named("fr"));
    EXPECT_EQ(Format("{0}", 1.5), "1,5");
    EXPECT_EQ(ToInvariantText(1.5), "1.5");
}

TEST(Culture, OrdersAsADictionaryDoes) {
    const Culture english = Culture::Named("en");
    // By bytes "Banana" would come first, since capitals precede small letters in ASCII; the
    // culture compares letters before case.
    EXPECT_EQ(english.Compare("apple", "Banana"), -1);
    EXPECT_EQ(english.Compare("Éclair", "fig"), -1);
    EXPECT_EQ(english.CompareIgnoreCase("ÉCLAIR", "éclair"), 0);
    EXPECT_EQ(english.Compare({}, "a"), -1);
}

// Formatting on a worker reads the current culture, which must outlast the exit that destroys the statics.
TEST(Culture, AWorkerReadsTheCurrentOneWhileTheProgramExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style runs the child from a fresh start of the test program, so no thread of
    // the parent disturbs it. A crash during the exit would end it by a signal and not with code
    // 0.
    EXPECT_EXIT(
        {
            Culture::SetCurrent(Culture::Named("de"));
            RunWhileTheProgramExits([] { Culture::Current(); });
        },
        testing::ExitedWithCode(0), "");
}

// A worker's log line formats its numbers in the invariant culture, which must outlast the exit as well.
TEST(Culture, AWorkerFormatsInTheInvariantOneWhileTheProgramExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The invariant culture is asked for before the race begins, so the worker does not meet it
    // for the first time during the exit.
    EXPECT_EXIT(
        {
            Culture::Invariant();
            RunWhileTheProgramExits([] { Format("{0:N2} on {1:R}", 1234.5, DateTime(2030, 6, 12)); });
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Engine
