// What a tap acts on is what the screen shows: on every stop of the tour, each button of what the widget of
// home opens is tapped; a popup that it opens acts on the thing that the view tapped showed, and is then
// closed by the back key without acting, a side path that must leave every view showing what it showed; and
// no view stands over a scrim at its depth (`ActsOnShown`).
//
// CI plays a spread of a few widgets; ACTS_ON_SHOWN_STOPS=N plays the first N widgets of home.

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "engine/ui/selectable.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "support/acts_on_shown.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

constexpr int CI_STOPS = 3;
constexpr int SAMPLE_EVERY = 7;
constexpr int SEASONED_LEVEL = 30;

class ActsOnShownTour : public ScreenTour, public testing::WithParamInterface<int> {
protected:
    std::vector<ActsOnShown::Showing> Look() const { return ActsOnShown::Look(*Get<ViewController>()); }

    static bool HasNewPopup(const std::vector<ActsOnShown::Showing>& before,
                            const std::vector<ActsOnShown::Showing>& after) {
        for (const auto& each : after) {
            if (each.IsPopup &&
                std::ranges::find(before, each.View, &ActsOnShown::Showing::View) == before.end()) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(ActsOnShownTour, EveryButtonOfWhatAWidgetOfHomeOpensActsOnWhatItShows) {
    SetLevel(SEASONED_LEVEL);
    StartAtHome();
    const std::vector<std::string> stops = Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    const std::string& stop = stops[GetParam()];
    SCOPED_TRACE(stop);
    std::vector<std::string> keys = ButtonsThatItBrings(stop);
    ASSERT_FALSE(HasFatalFailure());
    std::erase_if(keys, [](const std::string& key) { return IsALeavingButton(key); });
    std::vector<std::string> findings;
    const auto found = [&](const std::string& key, const std::vector<std::string>& each) {
        for (const std::string& finding : each) {
            findings.push_back(key + ": " + finding);
        }
    };
    for (size_t index = 0; index < keys.size(); ++index) {
        if (index > 0) {
            Reopen(stop);
            ASSERT_FALSE(HasFatalFailure());
        }
        // A button that shows only before another's tap, such as a claim that has been claimed.
        const Ref<Selectable> button = ButtonAt(keys[index]);
        if (!button) {
            continue;
        }
        const std::string tapped = ActsOnShown::ViewHolding(*Get<ViewController>(), button);
        const auto before = Look();
        const std::string shows = ActsOnShown::ShownAt(before, tapped, button);
        const Ref<AGameState> state = Get<GameStateMachine>()->Current();
        User().Tap(button);
        Settle();
        const auto after = Look();
        found(keys[index], ActsOnShown::OverACover(after));
        found(keys[index], ActsOnShown::AfterATap(before, after, tapped, shows));
        // The side path: the popup that the tap opened, closed without acting.
        if (Get<GameStateMachine>()->Current() == state && HasNewPopup(before, after)) {
            PressBack();
            Settle();
            const auto closed = Look();
            if (!HasNewPopup(before, closed) && Get<GameStateMachine>()->Current() == state) {
                found(keys[index], ActsOnShown::AfterASidePath(before, closed));
            }
        }
    }
    ComeHome(stop);
    EXPECT_THAT(findings, testing::IsEmpty());
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
}

// The rules, on looks as the faults left them: each finds its fault, and the mended look passes.
TEST(ActsOnShownRules, EachRuleFindsTheFaultOfItsKindAndPassesWhatActsOnWhatItShows) {
    using S = ActsOnShown::Showing;
    const S gear{.View = "UnitGearView", .Order = 1, .Shown = "unit:1001"};
    const S itemPopup{.View = "InventoryItemDetailsView", .Order = 2, .IsPopup = true, .Depth = 3};
    const S switched{.View = "UnitGearView", .Order = 1, .Shown = "unit:1006"};
    const S panel{.View = "CampaignNodeDetailsView", .Order = 1, .Shown = "node:10001:0:2:0"};
    const S refreshOfTheChest{.View = "CampaignLimitedAttemptRefreshPopupView",
                              .Order = 2,
                              .IsPopup = true,
                              .Depth = 3,
                              .Shown = "node:10001:0:3:0"};
    const S refreshOfThePanel{.View = "CampaignLimitedAttemptRefreshPopupView",
                              .Order = 2,
                              .IsPopup = true,
                              .Depth = 3,
                              .Shown = "node:10001:0:2:0"};
    const S scrim{.View = "LoadingScrimView", .Order = 7, .IsCover = true, .Depth = 6};
    const S dropDownOver{
        .View = "SocialPvpBattleInviteMessageView", .Order = 8, .Depth = 6, .Shown = "invite:7"};
    const S dropDownUnder{
        .View = "SocialPvpBattleInviteMessageView", .Order = 6, .Depth = 6, .Shown = "invite:7"};

    EXPECT_EQ(ActsOnShown::AfterATap({gear, itemPopup}, {switched, itemPopup}, itemPopup.View).size(), 1u);
    EXPECT_TRUE(ActsOnShown::AfterATap({gear, itemPopup}, {gear, itemPopup}, itemPopup.View).empty());
    EXPECT_TRUE(ActsOnShown::AfterATap({gear, itemPopup}, {switched}, itemPopup.View).empty())
        << "the popup closed with its result";
    EXPECT_EQ(ActsOnShown::AfterATap({panel}, {panel, refreshOfTheChest}, panel.View).size(), 1u);
    EXPECT_TRUE(ActsOnShown::AfterATap({panel}, {panel, refreshOfThePanel}, panel.View).empty());
    EXPECT_EQ(ActsOnShown::AfterASidePath({gear}, {switched}).size(), 1u);
    EXPECT_TRUE(ActsOnShown::AfterASidePath({gear}, {gear}).empty());
    // A store's tile, a row that says more than its view, opens the details of another offer.
    const S store{.View = "StoreView", .Order = 1};
    const S detailsOfTheTile{
        .View = "StoreItemDetailsView", .Order = 2, .IsPopup = true, .Depth = 3, .Shown = "offer:41"};
    const S detailsOfAnother{
        .View = "StoreItemDetailsView", .Order = 2, .IsPopup = true, .Depth = 3, .Shown = "offer:40"};
    EXPECT_EQ(ActsOnShown::AfterATap({store}, {store, detailsOfAnother}, store.View, "offer:41").size(), 1u);
    EXPECT_TRUE(ActsOnShown::AfterATap({store}, {store, detailsOfTheTile}, store.View, "offer:41").empty());
    EXPECT_EQ(ActsOnShown::OverACover({scrim, dropDownOver}).size(), 1u);
    EXPECT_TRUE(ActsOnShown::OverACover({dropDownUnder, scrim}).empty());
}

// The store's tiles say which offer each shows, and the details that a tile's button opens show that offer.
class ShowingViews : public Journey {};

TEST_F(ShowingViews, TheStoresTilesSayWhichOfferTheirDetailsShow) {
    SetLevel(3);
    Give(Sample::GOLD, 20000);
    StartAtHome();
    Tap("HomeView.StoreButton");
    WaitForView("StoreView");
    Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
    Settle();
    std::set<std::string> offers;
    for (int tile = 0; tile < 3; ++tile) {
        const std::string button = "StoreView.MediumStoreItemScrollRect/StoreItemWidget[" +
                                   std::to_string(tile) + "]._detailsButton";
        const auto before = ActsOnShown::Look(*Get<ViewController>());
        const std::string shown = ActsOnShown::ShownAt(before, "StoreView", Find(button));
        EXPECT_THAT(shown, testing::StartsWith("offer:"));
        offers.insert(shown);
        Tap(button);
        WaitForView("StoreItemDetailsView");
        Settle();
        const auto after = ActsOnShown::Look(*Get<ViewController>());
        EXPECT_THAT(ActsOnShown::AfterATap(before, after, "StoreView", shown), testing::IsEmpty());
        const auto details = std::ranges::find(after, "StoreItemDetailsView", &ActsOnShown::Showing::View);
        ASSERT_NE(details, after.end());
        EXPECT_EQ(details->Shown, shown);
        PressBack();
        WaitUntilGone("StoreItemDetailsView");
    }
    EXPECT_EQ(offers.size(), 3u) << "each tile its own offer";
}

/// The widgets of home to take, by their places in the tour: a spread, or ACTS_ON_SHOWN_STOPS=N for the
/// first N.
std::vector<int> TourStops() {
    const char* count = std::getenv("ACTS_ON_SHOWN_STOPS");
    std::vector<int> stops;
    for (int stop = 0; stop < (count != nullptr ? std::stoi(count) : CI_STOPS); ++stop) {
        stops.push_back(count != nullptr ? stop : stop * SAMPLE_EVERY);
    }
    return stops;
}

INSTANTIATE_TEST_SUITE_P(Home, ActsOnShownTour, testing::ValuesIn(TourStops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace Taviolo
