// A text file whose texts break their placeholders, as a translation done wrong does: placeholders left out,
// cut open, numbered past the values that fill them, or the whole text left empty. Home and the screens that
// home leads to must show what they can of them and go on, with no exception on the way.
//
// CI visits a few screens; HOSTILE_TEXT_STOPS=all visits every widget of home.

#include <cstdlib>
#include <iostream>
#include <regex>

#include "engine/core/strings.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

/// Screens that fill many texts with numbers, times and names.
constexpr std::string_view CI_STOPS[] = {"Store", "Event", "Club", "Battle", "Profile"};

/// The texts that the client reads to tell a table whole, or to write its numbers and times with.
constexpr std::string_view KEPT_PREFIXES[] = {"HOME_PLAYER_LEVEL",  "NUMBER_FORMAT_",  "TIME_SUFFIX_",
                                              "FRACTION_SEPARATOR", "RANGE_SEPARATOR", "CLOCK_SEPARATOR"};

/// One of the ways that a translation breaks its placeholders.
std::string Break(const std::string& text, size_t way) {
    static const std::regex PLACEHOLDER(R"(\{(\d+)([^}]*)\})");
    switch (way) {
        case 0:
            return std::regex_replace(text, PLACEHOLDER, "");
        case 1:
            return std::regex_replace(text, PLACEHOLDER, "{$1$2") + " }{";
        case 2:
            return std::regex_replace(text, PLACEHOLDER, "{9$1$2} {0:D99} {0,-5000}");
        case 3:
            return "";
        default:
            return text;
    }
}

/// Every text of a file, broken in the next of the ways in turn.
std::string BreakPlaceholders(const std::string& bytes) {
    constexpr size_t WAYS = 5;
    std::string broken;
    size_t index = 0;
    for (const std::string& line : Strings::SplitLines(bytes)) {
        const size_t bar = line.find('|');
        const std::string_view key = std::string_view(line).substr(0, bar);
        const bool isKept =
            std::ranges::any_of(KEPT_PREFIXES, [&](std::string_view kept) { return key.starts_with(kept); });
        if (bar == std::string::npos || isKept) {
            broken += line + "\n";
            continue;
        }
        broken += line.substr(0, bar + 1) + Break(line.substr(bar + 1), index++ % WAYS) + "\n";
    }
    return broken;
}

class HostileTexts : public ScreenTour {
protected:
    static bool IsSampled(const std::string& stop) {
        const char* stops = std::getenv("HOSTILE_TEXT_STOPS");
        if (stops != nullptr && std::string_view(stops) == "all") {
            return true;
        }
        return std::ranges::any_of(CI_STOPS,
                                   [&](std::string_view word) { return Strings::Contains(stop, word); });
    }
};

TEST_F(HostileTexts, TextsWithBrokenPlaceholdersLeaveEveryScreenPlayable) {
    // Screens still to come are refused with an error, and the texts' misses are logged.
    AllowErrors();
    SetLevel(30);
    Server().RewriteTexts([](const std::string&, std::string bytes) { return BreakPlaceholders(bytes); });
    StartAtHome();
    Wait(5);
    std::vector<std::string> visited;
    for (const std::string& stop : Stops()) {
        if (!IsSampled(stop)) {
            continue;
        }
        SCOPED_TRACE(stop);
        Visit(stop, [&](const std::string&) { Wait(2); });
        ASSERT_FALSE(HasFatalFailure());
        visited.push_back(stop);
    }
    std::cout << "visited " << testing::PrintToString(visited) << "\n";
    EXPECT_GT(visited.size(), 1u);
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

TEST(HostileTextFiles, EachWayBreaksThePlaceholdersOfAText) {
    const std::string text = "Level {0} of {1:N0}";
    EXPECT_EQ(Break(text, 0), "Level  of ");
    EXPECT_EQ(Break(text, 1), "Level {0 of {1:N0 }{");
    EXPECT_EQ(Break(text, 2), "Level {90} {0:D99} {0,-5000} of {91:N0} {0:D99} {0,-5000}");
    EXPECT_EQ(Break(text, 3), "");
    EXPECT_EQ(BreakPlaceholders("HOME_PLAYER_LEVEL|Level {0}\nA|{0}\nB|{0}\n"),
              "HOME_PLAYER_LEVEL|Level {0}\nA|\nB|{0 }{\n");
}

}  // namespace
}  // namespace Taviolo
