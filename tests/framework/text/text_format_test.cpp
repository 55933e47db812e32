#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text_graphic.h"
#include "framework/text/profanity_filter_base.h"
#include "framework/text/text_util.h"
#include "framework/text/time_format_util.h"
#include "framework/time/chronos.h"
#include "support/engine/exit_race.h"

namespace Tessark::UI {
namespace {

using enum AbbreviationLevel;

TEST(NumberFormats, NumbersAreGroupedAndAbbreviatedWithoutRounding) {
    const std::tuple<TextUtil::Number, AbbreviationLevel, const char*> cases[] = {
        {0, None, "0"},
        {INT64_MIN, None, "-9,223,372,036,854,775,808"},
        {UINT64_MAX, None, "18,446,744,073,709,551,615"},
        {UINT64_MAX, Millions, "18.44 E"},
        {999'999, Millions, "999,999"},
        {1'009'999, Millions, "1 M"},
        {1'050'000, Millions, "1.05 M"},
        {-1'500'000, Millions, "-1.5 M"},
        {2'345'678'901, Millions, "2.34 B"},
        {1'234, Thousands, "1.23 K"},
    };
    for (const auto& [number, level, text] : cases) {
        EXPECT_EQ(TextUtil::FormatNumber(number, level), text);
    }
}

TEST(NumberFormats, LabelsShowFractionsRangesAndClocks) {
    const Runtime runtime;
    const Ref<TextGraphic> label = SceneObject::Create("Label")->AddComponent<TextGraphic>();

    TextUtil::SetFraction(label, 3, 10u, true);
    EXPECT_EQ(label->Text(), "<#FF4274>3</color> / 10");
    TextUtil::SetFraction(label, UINT64_MAX - 1, UINT64_MAX, true);
    EXPECT_THAT(label->Text(), testing::EndsWith("551,615"));
    TextUtil::SetAbbreviatedFraction(label, 1'500'000, 2'000'000, true, Millions);
    EXPECT_EQ(label->Text(), "<#FF4274>1.5 M</color> / 2 M");
    TextUtil::SetAbbreviatedRange(label, 500'000, 2'000'000, Millions);
    EXPECT_EQ(label->Text(), "500,000+");
    TextUtil::SetAbbreviatedRange(label, 5'000, 5'000, Thousands);
    EXPECT_EQ(label->Text(), "5,000");
    TextUtil::SetRange(label, 0, 0);
    EXPECT_EQ(label->Text(), "0 - 0");
    TextUtil::SetClock(label, 5, 7);
    EXPECT_EQ(label->Text(), "5:07");
}

TEST(TimeFormats, CountdownsShowAtMostTwoUnits) {
    const std::tuple<int, bool, const char*> cases[] = {
        {273'659, true, "3D 4H"}, {7'500, true, "2H 5M"}, {729, true, "12M 9S"},          {729, false, "12M"},
        {45, true, "45S"},        {45, false, "0M"},      {86'918'400, true, "999D 23H"},
    };
    for (const auto& [seconds, showSeconds, text] : cases) {
        EXPECT_EQ(TimeFormatUtil::FormatTimeSpan(TimeSpan::FromSeconds(seconds), {}, showSeconds), text);
    }

    std::array<char16_t, TimeFormatUtil::FULL_DATETIME_BUFFER_SIZE> buffer{};
    TimeFormatUtil::IntoFullDateTime(buffer, DateTime(2024, 1, 5, 13, 7, 9), {});
    EXPECT_EQ(TextUtil::ToStringFromNullTerminatedCharArray(buffer), "2024-01-05 13:07:09");
    std::array<char16_t, TimeFormatUtil::FULL_DATETIME_BUFFER_SIZE - 1> shortBuffer{u'x'};
    TimeFormatUtil::IntoFullDateTime(shortBuffer, DateTime(2024, 1, 5, 13, 7, 9), {});
    EXPECT_EQ(TextUtil::ToStringFromNullTerminatedCharArray(shortBuffer), "x") << "too short: left as it was";

    // An unchanged countdown writes nothing and says so.
    std::array<char16_t, 16> countdown{};
    const TimeSpan span = TimeSpan::FromSeconds(729);
    EXPECT_EQ(TimeFormatUtil::IntoTimeSpanCharArray(countdown, span, TimeSpan::Max(), {}, true), 7);
    EXPECT_EQ(TimeFormatUtil::IntoTimeSpanCharArray(countdown, span, span, {}, true), 1);
}

// A countdown to a time meant as never, which the server sends past year 9999 and the client reads as its
// last second, shows the most that three digits of days hold: no wrapped days, and nothing in the log.
TEST(TimeFormats, ACountdownLongerThanItsDigitsShowsTheMostTheyHold) {
    const Runtime runtime;
    std::vector<std::string> lines;
    const LogHook hook([&](LogSeverity, std::string_view text) { lines.emplace_back(text); });
    const DateTime now(2026, 12, 30, 14, 0, 0);
    const TimeSpan never = Chronos::FromServerTimestampS(uint64_t{1} << 63) - now;
    const TimeSpan day = TimeSpan::FromDays(1);
    const std::tuple<TimeSpan, bool, const char*> cases[] = {
        {never, true, "999D 23H"},
        {never, false, "999D 23H"},
        {-never, true, "999D 23H"},
        {day * 1000, true, "999D 23H"},
        {day * 999 + TimeSpan::FromHours(23.5), true, "999D 23H"},
        {day * 999 + TimeSpan::FromHours(5), true, "999D 5H"},
    };
    for (const auto& [span, showSeconds, text] : cases) {
        EXPECT_EQ(TimeFormatUtil::FormatTimeSpan(span, {}, showSeconds), text) << span.Ticks();
    }
    EXPECT_THAT(lines, testing::IsEmpty());
}

TEST(ProfanityFilterBase, BadWordsAreMaskedInEveryDisguiseButNotInGoodWords) {
    struct Filter : AProfanityFilter {
        Filter() { SetWords({{"slop", false}, {"rat", true}}, {"slope"}); }
    };
    const Runtime runtime;
    const Ref<Filter> filter = New<Filter>();
    const std::pair<const char*, const char*> cases[] = {
        {"5L0P!", "****!"},
        {"é s llóp", "é ******"},
        {"slope of slop", "slope of ****"},
        {"RAT, pirate", "***, pirate"},
        {"(rat", "(rat"},
        {"", ""},
    };
    for (const auto& [text, masked] : cases) {
        EXPECT_EQ(filter->ReplaceProfanity(text), masked);
        EXPECT_EQ(filter->ContainsProfanity(text), std::string_view(text) != masked) << text;
    }

    // A long run of a bad word's letters makes its search give up before it reaches the word: that is no
    // clean text, and nothing of it is shown.
    const std::string hiding = std::string(20'000, 's') + " slop";
    EXPECT_TRUE(filter->ContainsProfanity(hiding));
    EXPECT_EQ(filter->ReplaceProfanity(hiding), "");
}

// A number formatted on a worker, as a line that it logs may hold, goes through the text that formatting
// reuses and the separators of the language, both of which a worker may still read while the program exits.
TEST(NumberFormats, AWorkerFormatsANumberWhileTheProgramExits) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TextUtil::FormatNumber(1, None);
            Engine::RunWhileTheProgramExits([] { TextUtil::FormatNumber(INT64_MIN, None); });
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Tessark::UI
