// What a tap acts on is what the screen shows: on every stop of the tour, each button of what the widget of
// home opens is tapped after a side path (another tab and back, a list dragged and back, another row tapped
// while its answer is late) or with its own answer late; a popup that it opens acts on the thing that the
// control tapped showed, and is then closed by the back key without acting, a side path too. A side path
// must leave every view showing what it showed, and no view stands over a scrim at its depth (`ActsOnShown`).
//
// CI plays a spread of a few widgets and a club member's hub, each button after one side path in turn;
// ACTS_ON_SHOWN_STOPS=N plays the first N widgets of home and the member's three club widgets, and
// ACTS_ON_SHOWN_SIDES=all each button after every side path.

#include <cstdlib>
#include <set>
#include <string>
#include <utility>

#include "engine/render/screen.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "framework/states/game_state_machine.h"
#include "framework/tabs/tab.h"
#include "framework/tabs/tab_group.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "sandbox/server.h"
#include "support/acts_on_shown.h"
#include "support/engine/ui_driver.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

constexpr int CI_STOPS = 3;
constexpr int SAMPLE_EVERY = 7;
constexpr int SEASONED_LEVEL = 30;
/// A row's answer comes so late that the button is tapped while the row still loads.
constexpr float ROW_LATE_S = 1.0f;
constexpr float TAP_GAP_S = 0.2f;
/// How far a list is dragged, as a share of the screen.
constexpr float DRAG_SHARE = 0.3f;

/// What the player does before the button's tap: each leaves the screen showing what it showed.
enum class Side {
    /// Nothing: the button's answer comes late instead, one to three seconds.
    AnswerLate,
    /// Another tab of a row of tabs, and back.
    TabSwitched,
    /// A list dragged, and back.
    ListScrolled,
    /// A row that reads what it shows tapped, its answer late, and the button tapped while it loads.
    RowLoading,
};
constexpr int SIDES = 4;

std::string NameOf(Side side) {
    switch (side) {
        case Side::AnswerLate:
            return "its answer late";
        case Side::TabSwitched:
            return "after another tab and back";
        case Side::ListScrolled:
            return "after a list dragged and back";
        case Side::RowLoading:
            return "while another row loads";
    }
    return {};
}

class ActsOnShownTour : public ScreenTour, public testing::WithParamInterface<int> {
protected:
    std::vector<ActsOnShown::Showing> Look() const { return ActsOnShown::Look(*Get<ViewController>()); }

    /// The side paths that the button at `index` is played after: one in turn, or every one.
    static std::vector<Side> SidesFor(size_t index) {
        const char* sides = std::getenv("ACTS_ON_SHOWN_SIDES");
        if (sides != nullptr && std::string(sides) == "all") {
            return {Side::AnswerLate, Side::TabSwitched, Side::ListScrolled, Side::RowLoading};
        }
        return {static_cast<Side>(index % SIDES)};
    }

    /// Another tab of the row of tabs whose tab is on, and then that tab again; false where the screen shows
    /// no such row, or the other tab leads elsewhere.
    bool SwitchATabAndBack() {
        Ref<Component> on;
        Ref<Component> other;
        // A tab view's row of tabs, or else a row of switches of which one is always on.
        for (const Ref<AView>& view : Get<ViewController>()->Views()) {
            for (const Ref<TabGroup>& group :
                 view && view->IsShowing() ? view->GetSceneObject()->GetComponentsInChildren<TabGroup>()
                                           : std::vector<Ref<TabGroup>>{}) {
                const Ref<Tab> shown = group->GetTab(group->SelectedIndex());
                for (int index = 0; shown && !other && index < group->TabCount(); ++index) {
                    const Ref<Tab> tab = group->GetTab(index);
                    if (tab && tab != shown && tab->GetButton() && UiDriver::IsReachable(tab->GetButton()) &&
                        tab->GetButton()->IsInteractable() && UiDriver::IsReachable(shown->GetButton())) {
                        on = shown->GetButton();
                        other = tab->GetButton();
                    }
                }
            }
        }
        for (const Ref<Selectable>& each : other ? std::vector<Ref<Selectable>>{} : Reachable()) {
            const Ref<Toggle> toggle = Cast<Toggle>(each);
            if (toggle && toggle->Group() && !toggle->Group()->AllowsSwitchOff() && toggle->IsOn() && !on) {
                on = toggle;
            }
        }
        for (const Ref<Selectable>& each : on && !other ? Reachable() : std::vector<Ref<Selectable>>{}) {
            const Ref<Toggle> toggle = Cast<Toggle>(each);
            if (toggle && toggle->Group() == Cast<Toggle>(on)->Group() && !toggle->IsOn()) {
                other = toggle;
                break;
            }
        }
        if (!other) {
            return false;
        }
        const Ref<AGameState> state = Get<GameStateMachine>()->Current();
        User().Tap(other);
        Settle();
        AnswerTheAlerts();
        if (Get<GameStateMachine>()->Current() != state || !UiDriver::IsReachable(on)) {
            return false;
        }
        User().Tap(on);
        Settle();
        AnswerTheAlerts();
        return Get<GameStateMachine>()->Current() == state;
    }

    /// The first list of the top-most view that holds one, dragged along its way and back.
    bool DragAListAndBack() {
        Ref<ScrollView> list;
        int order = -1;
        for (const Ref<AView>& view : Get<ViewController>()->Views()) {
            if (!view || !view->IsShowing() || view->SortingOrder() <= order) {
                continue;
            }
            for (const Ref<ScrollView>& each :
                 view->GetSceneObject()->GetComponentsInChildren<ScrollView>()) {
                if (each->IsActiveAndEnabled() && UiDriver::IsReachable(each)) {
                    list = each;
                    order = view->SortingOrder();
                    break;
                }
            }
        }
        if (!list) {
            return false;
        }
        const Vector2 offset =
            (list->IsHorizontal() ? Vector2{-DRAG_SHARE, 0.0f} : Vector2{0.0f, DRAG_SHARE}) * Screen::Size();
        User().Drag(list, offset);
        Settle();
        if (!UiDriver::IsReachable(list)) {
            return false;
        }
        User().Drag(list, offset * -1.0f);
        Settle();
        return true;
    }

    /// A button of a row that says what it shows, other than `key`'s, in the view that holds `key`.
    Ref<Selectable> AnotherRow(const std::string& key, const std::vector<ActsOnShown::Showing>& look) const {
        const Ref<Selectable> button = ButtonAt(key);
        const std::string view = button ? ActsOnShown::ViewHolding(*Get<ViewController>(), button) : "";
        const auto holder = std::ranges::find(look, view, &ActsOnShown::Showing::View);
        if (holder == look.end()) {
            return nullptr;
        }
        const std::string own = ActsOnShown::ShownAt(look, view, button);
        for (const auto& [each, widget] : Buttons()) {
            const std::string shown = ActsOnShown::ShownAt(look, view, widget);
            if (each != key && !IsALeavingButton(each) && !shown.empty() && shown != own &&
                shown != holder->Shown && ActsOnShown::ViewHolding(*Get<ViewController>(), widget) == view) {
                return widget;
            }
        }
        return nullptr;
    }

    /// Every button that the widget of home at `stop` brings, each after a side path, held to the rules.
    void PlayStop(const std::string& stop) {
        std::vector<std::string> keys = ButtonsThatItBrings(stop);
        ASSERT_FALSE(HasFatalFailure());
        std::erase_if(keys, [](const std::string& key) { return IsALeavingButton(key); });
        std::vector<std::string> findings;
        const auto found = [&](const std::string& key, const std::vector<std::string>& each) {
            for (const std::string& finding : each) {
                findings.push_back(key + ": " + finding);
            }
        };
        bool first = true;
        for (size_t index = 0; index < keys.size(); ++index) {
            for (const Side side : SidesFor(index)) {
                if (!first) {
                    Reopen(stop);
                    ASSERT_FALSE(HasFatalFailure());
                }
                first = false;
                const std::string where = keys[index] + " " + NameOf(side);
                const auto opened = Look();
                bool late = false;
                Ref<Selectable> row;
                switch (side) {
                    case Side::AnswerLate:
                        late = true;
                        break;
                    case Side::TabSwitched:
                        if (SwitchATabAndBack()) {
                            found(where, ActsOnShown::AfterASidePath(opened, Look()));
                        }
                        break;
                    case Side::ListScrolled:
                        if (DragAListAndBack()) {
                            found(where, ActsOnShown::AfterASidePath(opened, Look()));
                        }
                        break;
                    case Side::RowLoading:
                        row = AnotherRow(keys[index], opened);
                        break;
                }
                // A button that shows only before another's tap, such as a claim that has been claimed.
                const Ref<Selectable> button = ButtonAt(keys[index]);
                if (!button) {
                    continue;
                }
                const Ref<AGameState> state = Get<GameStateMachine>()->Current();
                if (row) {
                    Server().DelayReplies(TimeSpan::FromSeconds(ROW_LATE_S));
                    User().Tap(row);
                    Wait(TAP_GAP_S);
                    if (Get<GameStateMachine>()->Current() != state || !UiDriver::IsReachable(button)) {
                        Server().DelayReplies(TimeSpan::Zero());
                        Settle();
                        continue;
                    }
                }
                const std::string tapped = ActsOnShown::ViewHolding(*Get<ViewController>(), button);
                const auto before = Look();
                const std::string shows = ActsOnShown::ShownAt(before, tapped, button);
                const size_t callsBefore = Server().CallCount();
                // One, two or three seconds, by turns.
                const float lateS = late  ? static_cast<float>(1 + (index / SIDES) % 3)
                                    : row ? ROW_LATE_S
                                          : 0.0f;
                if (late) {
                    Server().DelayReplies(TimeSpan::FromSeconds(lateS));
                }
                User().Tap(button);
                if (lateS > 0.0f) {
                    Wait(TAP_GAP_S);
                    found(where, ActsOnShown::OverACover(Look()));
                    Wait(lateS);
                    Server().DelayReplies(TimeSpan::Zero());
                }
                Settle();
                const auto after = Look();
                found(where, ActsOnShown::OverACover(after));
                found(where, ActsOnShown::AfterATap(before, after, tapped, shows));
                found(where,
                      ActsOnShown::CallsNameWhatItShowed(before, shows, Server().CallTexts(callsBefore)));
                // The side path after: the popup that the tap opened, closed without acting.
                if (Get<GameStateMachine>()->Current() == state && HasNewPopup(before, after)) {
                    PressBack();
                    Settle();
                    const auto closed = Look();
                    if (!HasNewPopup(before, closed) && Get<GameStateMachine>()->Current() == state) {
                        found(where, ActsOnShown::AfterASidePath(before, closed));
                    }
                }
            }
        }
        ComeHome(stop);
        EXPECT_THAT(findings, testing::IsEmpty());
        EXPECT_THAT(Exceptions(), testing::IsEmpty());
    }

    /// The club's widgets of home, by the ends of their paths.
    static std::vector<std::string> MemberWidgets() {
        return {"SocialButton", "ClubDungeonButton", "ClubWarButton"};
    }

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
    PlayStop(stop);
}

/// A club member's widgets of home that lead to the club, which show a player out of a club only how to join
/// one: its hub, its battles and its war.
class ActsOnShownAsAMember : public ActsOnShownTour {};

TEST_P(ActsOnShownAsAMember, OnAWidgetOfTheClub) {
    const std::string widget = MemberWidgets()[GetParam()];
    JoinLanternKeepers();
    SetLevel(SEASONED_LEVEL);
    StartAtHome();
    const std::vector<std::string> stops = Stops();
    const auto stop =
        std::ranges::find_if(stops, [&](const std::string& path) { return path.ends_with(widget); });
    ASSERT_NE(stop, stops.end()) << "Home shows no " << widget << ". " << DescribeScreen();
    SCOPED_TRACE(*stop);
    PlayStop(*stop);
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
    // A tile's purchase that names another tile's offer, and one that names its own.
    S tiles{.View = "StoreView", .Order = 1};
    tiles.Rows = {{nullptr, "offer:41"}, {nullptr, "offer:40"}};
    EXPECT_EQ(
        ActsOnShown::CallsNameWhatItShowed({tiles}, "offer:41", {"buy_store_item store_item_id: 40"}).size(),
        1u);
    EXPECT_TRUE(ActsOnShown::CallsNameWhatItShowed({tiles}, "offer:41", {"buy_store_item store_item_id: 41"})
                    .empty());
    EXPECT_TRUE(ActsOnShown::CallsNameWhatItShowed({tiles}, "offer:41", {"store"}).empty());
    const S friends{
        .View = "FriendsView", .Order = 1, .Rows = {{nullptr, "player:ab"}, {nullptr, "player:cd"}}};
    EXPECT_EQ(
        ActsOnShown::CallsNameWhatItShowed({friends}, "player:ab", {"send_gift friend_id: \"cd\""}).size(),
        1u);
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

/// The club's widgets to take: the hub in CI, every one with ACTS_ON_SHOWN_STOPS.
std::vector<int> MemberStops() {
    return std::getenv("ACTS_ON_SHOWN_STOPS") != nullptr ? std::vector<int>{0, 1, 2} : std::vector<int>{0};
}

INSTANTIATE_TEST_SUITE_P(Member, ActsOnShownAsAMember, testing::ValuesIn(MemberStops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

INSTANTIATE_TEST_SUITE_P(Home, ActsOnShownTour, testing::ValuesIn(TourStops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace Taviolo
