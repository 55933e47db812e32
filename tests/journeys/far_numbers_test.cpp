// Every screen and popup of the tour, for a player whose counts, levels and stats lie past 32 bits, as the
// server's 64-bit fields allow: none shows a number below zero, which is what a number cut to an int shows,
// and none throws.

#include "support/far_numbers.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

class FarNumbers : public ScreenTour {};

TEST_F(FarNumbers, NoScreenOfTheTourShowsANumberBelowZero) {
    // Screens still to come are refused with an error.
    AllowErrors();
    SetLevel(30);
    Server().Edit(MoveNumbersPastThirtyTwoBits);
    StartAtHome();
    std::set<std::string> found;
    const std::vector<std::string> visited = PlayRound([&](const std::string& stop) {
        Settle();
        for (const std::string& text : NumbersBelowZero(Texts())) {
            found.insert(stop + " > " + text);
        }
    });
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_THAT(visited, Not(IsEmpty()));
    EXPECT_THAT(Exceptions(), IsEmpty());
    EXPECT_THAT(found, IsEmpty());
}

}  // namespace
}  // namespace Taviolo
