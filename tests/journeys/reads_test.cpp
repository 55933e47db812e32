// The client's start and every screen and popup that home leads to, opened as a player opens them: the calls
// that only read leave the saved game byte for byte as they found it, so that an answer that is lost is
// always that of a change. Every journey checks the same as it ends; this one reads the most.

#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/social/clubs.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

class Reads : public ScreenTour {
protected:
    /// Starts as a player far enough on to have every screen open, plays the tour once and holds its reads.
    void TourAs(bool isInAClub) {
        // Screens still to come are refused with an error.
        AllowErrors();
        SetLevel(30);
        if (isInAClub) {
            Server().Edit([](Sandbox::World& world) { Sandbox::JoinFirstSampleClub(world); });
        }
        StartAtHome();
        EXPECT_THAT(Server().ChangingReads(), IsEmpty()) << "at the start";
        PlayRound();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_THAT(Server().ChangingReads(), IsEmpty()) << "on the tour";
        const std::vector<std::string> calls = Server().Calls();
        const auto reads =
            std::ranges::count_if(calls, [](const std::string& call) { return Sandbox::IsReading(call); });
        EXPECT_GT(reads, MIN_READS) << "the tour reads what the screens show";
    }

    /// Far fewer than a tour makes.
    static constexpr long MIN_READS = 20;
};

TEST_F(Reads, ANewPlayersStartAndTourChangeNothing) {
    TourAs(false);
}

TEST_F(Reads, AClubMembersStartAndTourChangeNothing) {
    TourAs(true);
}

}  // namespace
}  // namespace Taviolo
