// Clubs from the home screen: the club search with its paging, filter and search, joining a club and asking
// to join one, founding a club, and what a failed request leaves on the screen.

#include "sandbox/core/fault.h"
#include "social/hub/social_game_state.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

class ClubJourney : public Journey {
protected:
    static constexpr int CLUB_LEVEL = 8;

    void StartInClubSearch() {
        SetLevel(CLUB_LEVEL);
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
    }

    size_t Calls(const std::string& rpc) { return std::ranges::count(Server().Calls(), rpc); }
};

TEST_F(ClubJourney, TheClubSearchPagesThroughTheClubs) {
    StartInClubSearch();
    PhotographAtEveryShape("club_list");
    const auto& first = Server().LastRequest<serverproto::FilterClubsRequest>("filter_clubs");
    EXPECT_TRUE(first.show_full_clubs());
    EXPECT_EQ(first.policy(), 7);
    EXPECT_EQ(first.sorttype(), serverproto::AVAILABLE_SLOTS_DESC);
    EXPECT_EQ(first.offset(), 0u);
    EXPECT_TRUE(Shows("Iron Acorn"));
}

}  // namespace
}  // namespace Taviolo
