// Every screen and popup of the tour, for a player whose counts, levels and stats lie past 32 bits, as the
// server's 64-bit fields allow, and with game data whose counts of items lie past the largest int, as their
// unsigned 32 bits allow: none shows a number below zero, which is what a number cut to an int shows, and
// none throws.

#include <utility>

#include "support/far_numbers.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

class FarNumbers : public ScreenTour {
protected:
    /// Plays the tour from home and gives each number below zero that it met, by the stop that showed it.
    std::set<std::string> NumbersBelowZeroOnTheTour() {
        // Screens still to come are refused with an error.
        AllowErrors();
        SetLevel(30);
        StartAtHome();
        std::set<std::string> found;
        const std::vector<std::string> visited = PlayRound([&](const std::string& stop) {
            Settle();
            for (const std::string& text : NumbersBelowZero(Texts())) {
                found.insert(stop + " > " + text);
            }
        });
        EXPECT_FALSE(HasFatalFailure());
        EXPECT_THAT(visited, Not(IsEmpty()));
        EXPECT_THAT(Exceptions(), IsEmpty());
        return found;
    }
};

TEST_F(FarNumbers, NoScreenOfTheTourShowsAPlayersNumberBelowZero) {
    Server().Edit(MoveNumbersPastThirtyTwoBits);
    EXPECT_THAT(NumbersBelowZeroOnTheTour(), IsEmpty());
}

TEST_F(FarNumbers, NoScreenOfTheTourShowsAGamedataCountBelowZero) {
    Server().SetGamedata(SampleGamedataFileWithFarCounts());
    EXPECT_THAT(NumbersBelowZeroOnTheTour(), IsEmpty());
}

// The driver's own reading of texts: which show a number past the largest int, as a wrapped difference does.
TEST(FarNumbersReading, ANumberPastTheLargestIntIsFoundWithOrWithoutItsCommas) {
    const std::pair<std::string, bool> texts[] = {
        {"Campaign energy cap raised to 62 (+4294967294)", true},
        {"+4,294,967,291", true},
        {"×2147483648", true},
        {"99999999999999999999999", true},
        {"×2147483647", false},
        {"2,147,483,647 gold", false},
        {"1 - 2", false},
        {"Level 40", false},
        {"v1.2147483648", false},
        {"A4294967296", false},
    };
    for (const auto& [text, isFound] : texts) {
        EXPECT_EQ(NumbersPastTheLargestInt({text}).size(), isFound ? 1u : 0u) << text;
    }
}

}  // namespace
}  // namespace Taviolo
