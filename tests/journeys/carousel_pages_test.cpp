// The page dots of every paged view: a dot tapped at rest, during a turn that a dot or a swipe began, or
// while the picture of the page turned to is on its way, ends on its own page with its dot lit and its own
// picture, and holds no picture twice.
//
// CI taps at a few moments of each turn; CAROUSEL_MOMENTS=all taps at every frame of it.

#include "support/carousel_pages.h"
#include "framework/dispatch/dispatch_system.h"
#include "home/screen/home_view.h"
#include "home/widgets/home_passport_season_widget.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

class HomeCarouselPages : public CarouselPages, public testing::WithParamInterface<int> {};

// A new player's carousel turns to and from its locked season; a seasoned one's between its pass, its packs
// and the server's own entries.
TEST_P(HomeCarouselPages, EachDotTurnsHomesCarouselToItsOwnEntry) {
    SetLevel(GetParam());
    StartAtHome();
    const auto widget = View<HomeView>()->Fields().PassportSeasonWidget;
    WaitUntil([&] { return widget->IsLoaded() && widget->Items().size() > 2; }, "the carousel's entries");
    EXPECT_THAT(DotsThatMislead(MomentsToPlay()), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Level, HomeCarouselPages, testing::Values(2, 30),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == 2 ? "NewPlayer" : "SeasonedPlayer";
                         });

// The carousels that the tour meets, as well as home's: a carousel that no reader knows is named.
TEST_F(CarouselPages, EveryCarouselOfTheTourTurnsToEachTappedDot) {
    // Screens still to come are refused with an error.
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    EXPECT_THAT(DotsOfTheTourThatMislead(MomentsToPlay()), testing::IsEmpty());
}

TEST_F(CarouselPages, EachDotOfAUnitsSkinsShowsItsOwnSkin) {
    Server().ServeOtherGamedata(GamedataWithASecondSkin());
    StartAsCollector();
    OpenTheUnitFromHome(Sample::BRINDLE);
    Tap("UnitDetailsView.SkinsButton");
    ASSERT_TRUE(IsShowing("UnitDetailsView.SkinCycleCarousel"));
    EXPECT_THAT(DotsThatMislead(MomentsToPlay()), testing::IsEmpty());
}

// The driver itself: a carousel that lights a tapped dot and goes on showing its page, as home's did, is
// named at each play.
TEST_F(CarouselPages, ACarouselThatOnlyLightsItsDotsIsNamed) {
    SetLevel(30);
    StartAtHome();
    const auto widget = View<HomeView>()->Fields().PassportSeasonWidget;
    WaitUntil([&] { return widget->IsLoaded() && widget->Items().size() > 2; }, "the carousel's entries");
    Get<DispatchSystem>()->Unregister<UI::DCarouselPipAction>(widget.Get());
    std::vector<std::string> findings;
    const auto views = PagedViewsShowing(findings);
    ASSERT_EQ(views.size(), 1u);
    PlayDots(views.front(), Moments::Sample, findings);
    EXPECT_THAT(findings, testing::Contains(testing::HasSubstr("tapped at rest: shows page")));
    EXPECT_THAT(findings, testing::Contains(testing::HasSubstr("frames into a turn to")));
}

}  // namespace
}  // namespace Taviolo
