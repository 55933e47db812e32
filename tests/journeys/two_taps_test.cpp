// Two controls of one screen tapped 0.1 to 0.3 s apart while every answer comes a second late, as a player on
// a slow network does who changes their mind: the screen shows what the player chose last, its wait stands
// until that choice's answer has come, nothing that the first choice's answer brought shows once the second
// has replaced it, and nothing that changes the player's state is offered or sent twice.
//
// The driver (`TwoTaps`) takes the screens that each widget of home opens, and those that only a player's
// state leads to: a club member's club widgets and club leaderboards, and an ended arena's podium after a
// top place. Each control that sends a request is paired with another that takes a tap, first those that
// send nothing. CI plays home's Social widget, whose club search does not wait for every answer under the
// loading scrim, the club leaderboards and the podium. `scripts/soak` plays every widget of home, by telling
// this how many home shows (TWO_TAP_STOPS=N), a member's club widgets, and every pair of each screen
// (TWO_TAP_PAIRS=all). TWO_TAP_STOP=N plays one widget again, by its place or by the end of its path. Below
// them, the single journeys of each fault that this kind of play has found.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_graphic.h"
#include "events/arena/celebration/lta_celebrate_event_game_state.h"
#include "events/arena/celebration/lta_celebrate_event_view.h"
#include "player/model/player_domain_controller.h"
#include "social/club/leaderboards/club_leaderboard_actions.h"
#include "social/club/leaderboards/club_leaderboard_view.h"
#include "social/club_war/map/club_war_node_overlay.h"
#include "social/club_war/map/club_war_view.h"
#include "social/club_war/model/club_war_actions.h"
#include "social/hub/social_game_state.h"
#include "support/battle_ways.h"
#include "support/two_taps.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Not;

/// The widgets of home that CI takes, by the ends of their paths: the screens of theirs whose controls do
/// not all wait under the loading scrim (the club search, for a player in no club).
constexpr std::array<std::string_view, 1> SAMPLE = {"SocialButton"};

/// The widgets of home to take: by their places in the tour, or by the ends of their paths.
std::vector<std::string> Stops() {
    if (const char* one = std::getenv("TWO_TAP_STOP")) {
        return {one};
    }
    std::vector<std::string> stops;
    if (const char* count = std::getenv("TWO_TAP_STOPS")) {
        for (int stop = 0; stop < std::stoi(count); ++stop) {
            stops.push_back(std::to_string(stop));
        }
        return stops;
    }
    return {SAMPLE.begin(), SAMPLE.end()};
}

class TwoTapSweep : public TwoTaps, public testing::WithParamInterface<std::string> {};

TEST_P(TwoTapSweep, EveryPairOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    const std::string& stop = GetParam();
    if (!std::ranges::all_of(stop, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; })) {
        const auto named =
            std::ranges::find_if(stops, [&](const std::string& path) { return path.ends_with(stop); });
        ASSERT_NE(named, stops.end()) << "Home shows no " << stop;
        PlayStopInPairs(*named);
        return;
    }
    if (std::cmp_greater_equal(std::stoi(stop), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStopInPairs(stops[static_cast<size_t>(std::stoi(stop))]);
}

INSTANTIATE_TEST_SUITE_P(Home, TwoTapSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return "Widget_" + info.param;
                         });

/// The screens that only a player's state leads to, which the tour of home does not find.
class TwoTapsOn : public TwoTaps {
protected:
    /// Plays the screen in pairs, and fails where it offered no pair at all.
    void PlayInPairs(const std::string& screen, const std::function<void()>& open) {
        PlayScreenInPairs(screen, open);
        EXPECT_GT(PairsPlayed(), 0U) << screen << " offers no two controls to tap";
    }

    /// From wherever the app is, home's Social button, which leads a club member to the club's hub.
    void OpenTheClubsHub() {
        ComeHome(BattleButton());
        Tap("HomeView.SocialButton");
        WaitForView("ClubHubView");
    }
};

TEST_F(TwoTapsOn, TheClubLeaderboardsOfAMember) {
    JoinLanternKeepers();
    StartTour();
    PlayInPairs("the club leaderboards", [this] {
        OpenTheClubsHub();
        Tap("ClubHubView.ClubDungeonButton");
        WaitForView("ClubDungeonView");
        Tap("ClubDungeonView.LeaderboardButton");
        WaitForView("ClubLeaderboardView");
        Settle();
    });
}

/// A club member's widgets of home that lead to the club, which show a player out of a club only how to join
/// one: its hub, its battles and its war, one case each.
class TwoTapsAsAMember : public TwoTaps, public testing::WithParamInterface<std::string> {};

TEST_P(TwoTapsAsAMember, OnAWidgetOfTheClub) {
    const std::string stop = StartAsAMemberAt(GetParam());
    if (!stop.empty()) {
        PlayStopInPairs(stop);
    }
}

INSTANTIATE_TEST_SUITE_P(Member, TwoTapsAsAMember,
                         testing::Values("SocialButton", "ClubDungeonButton", "ClubWarButton"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

// After a battle that reached the top of an ended arena, its podium comes first, with the raise of the
// rewards and the footer's button that brings the chests.
TEST_F(TwoTapsOn, AnEndedArenasPodiumAfterATopPlace) {
    Server().Edit(&BattleWays::EndTheArenaFoughtIn);
    StartTour();
    PlayInPairs("the ended arena's podium after a top place", [this] {
        OpenTheEndedArenasPodium();
        EnterTheTopPlacesPodium();
    });
}

constexpr TimeSpan LATE = TimeSpan::FromSeconds(1);
constexpr float TAP_GAP_S = 0.2f;
/// Halfway between the first choice's answer, due a second after its tap, and the second's, due a second
/// after that.
constexpr float BETWEEN_THE_ANSWERS_S = 1.5f;
/// Before the first choice's answer, due a second after its tap.
constexpr float WHILE_THE_FIRST_IS_ON_ITS_WAY_S = 0.5f;
/// Time for every answer, and for what each sets off, to land.
constexpr float ANSWERS_LAND_S = 4;

constexpr std::string_view BOARD = "ClubLeaderboardView";
constexpr std::string_view TAB = "ClubLeaderboardView.TabList/ClubLeaderboardTabListItem";
constexpr std::string_view ROW = "ClubLeaderboardView.ClubLeaderboardList/ClubLeaderboardListItem";

class TwoTapsJourney : public BattleWays {
protected:
    /// Taps `first` and, 0.2 s later, `second` while every answer comes a second late; `between` looks
    /// `betweenS` after the first tap, by default once the first choice's answer has come and before the
    /// second's, and then every answer lands.
    void TapTwoLate(const std::string& first, const std::string& second, const std::function<void()>& between,
                    float betweenS = BETWEEN_THE_ANSWERS_S) {
        const Vector2 secondPoint = UiDriver::PointOn(Find(second));
        Server().DelayReplies(LATE);
        User().TapAt(UiDriver::PointOn(Find(first)));
        Wait(TAP_GAP_S);
        User().TapAt(secondPoint);
        Wait(betweenS - TAP_GAP_S);
        between();
        Wait(ANSWERS_LAND_S);
        Server().DelayReplies(TimeSpan::Zero());
        Settle();
    }

    // The club leaderboards, from a club member's dungeon.

    void OpenTheClubLeaderboards() {
        SetLevel(CLUB_DUNGEON_LEVEL);
        StartAtHome();
        JoinClubFromHome();
        Tap("ClubHubView.ClubDungeonButton");
        WaitForView("ClubDungeonView");
        ReopenTheClubLeaderboards();
    }

    /// From the dungeon, or from the board on show.
    void ReopenTheClubLeaderboards() {
        if (View(BOARD)) {
            PressBack();
            WaitUntilGone(BOARD);
        }
        Tap("ClubDungeonView.LeaderboardButton");
        WaitForView(BOARD);
        Settle();
    }

    std::vector<std::string> BoardNames() { return Texts(Format("{0}.ClubLeaderboardList", BOARD)); }
    std::string ClubShown() { return Text(Format("{0}.ClubNameLabel", BOARD)); }
    std::string RowName(int row) { return Text(Format("{0}[{1}]._nameLabel", ROW, row)); }

    static constexpr int CLUB_DUNGEON_LEVEL = 12;

    // The club search of a player in no club.

    void OpenTheClubSearch() {
        SetLevel(CLUB_SEARCH_LEVEL);
        StartAtHome();
        Tap("HomeView.SocialButton");
        WaitForView("ClubListView");
        Settle();
    }

    /// The control of the showing filter that reads so, as a player finds it.
    Ref<Component> FilterReading(std::string_view text) {
        for (const Ref<TextGraphic>& label : FindAll<TextGraphic>("FilterSortView")) {
            if (label->PlainText() == text) {
                return label->GetComponentInParent<Selectable>();
            }
        }
        ADD_FAILURE() << "the filter offers no " << text << ". " << DescribeScreen();
        return nullptr;
    }

    /// The club search's filter, opened, set to one policy and closed, each tap after the last but for the
    /// filter's own opening, which the game plays out.
    void FilterByPolicy(std::string_view policy) {
        User().Tap(Find("ClubListView.ClubFilterButton"));
        WaitForView("FilterSortView");
        User().Tap(FilterReading(policy));
        Step();
        User().Tap(Find("FilterSortView.CloseButtons[1]"));
    }

    std::vector<std::string> ClubsListed() { return Texts("ClubListView.ClubsScrollRect"); }

    static constexpr int CLUB_SEARCH_LEVEL = 8;
    /// The rows of a page of the friends' search that show at once.
    static constexpr int FRIENDS_SEARCH_ROWS = 6;

    // The podium of an arena that has ended, after a battle that reached its top.

    void OpenThePodium() {
        Server().Edit(&BattleWays::EndTheArenaFoughtIn);
        JoinLanternKeepers();
        BecomeSeasonedPlayer();
        StartAtHome();
        TapTheLimitedTimeArenaRow();
        WaitForState<LtaCelebrateEventGameState>();
        WaitForView("LtaPvpLobbyView");
        Settle();
        EnterTheTopPlacesPodium();
    }

    // A node of the club war's map, as a member sees it while the war is fought.

    void OpenTheWarsNode(std::string_view nodeId) {
        SetLevel(CLUB_DUNGEON_LEVEL);
        Server().Edit([](Sandbox::World& world) {
            world.Number("club_war.phase") = WAR_BATTLE_PHASE;
            auto& war = *world.Record<Serverproto::ClubWarResponse>("club_war.registered").mutable_war();
            war.set_definition_id(WAR_DEFINITION_ID);
            war.add_registered_player_ids(world.Player().id());
        });
        StartAtHome();
        JoinClubFromHome();
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
        ReopenTheWarsNode(nodeId);
    }

    /// From the war's map, or from a node's popup on it.
    void ReopenTheWarsNode(std::string_view nodeId) {
        if (View("ClubWarNodePopupView")) {
            PressBack();
            WaitUntilGone("ClubWarNodePopupView");
        }
        const auto overlays = View<ClubWarView>()->NodeOverlays();
        const auto overlay = std::ranges::find_if(
            overlays, [nodeId](const Ref<ClubWarNodeOverlay>& each) { return each->Id() == nodeId; });
        ASSERT_NE(overlay, overlays.end()) << nodeId;
        Tap((*overlay)->NodeButton());
        WaitForView("ClubWarNodePopupView");
        Settle();
    }

    static constexpr uint64_t WAR_DEFINITION_ID = 15001;
    static constexpr int64_t WAR_BATTLE_PHASE = 3;
    static constexpr std::string_view PODIUMS_FOOTER = "LtaCelebrateEventView.LtaFooterView._battleButton";
};

// A tab switched while the first tab's board is on its way: the board's scrim stands until the chosen board
// comes, the first board's rows never fill the new tab, and the popup ends as the chosen tab alone leaves it.
TEST_F(TwoTapsJourney, TheClubLeaderboardsShowTheTabChosenLast) {
    OpenTheClubLeaderboards();
    Tap(Format("{0}[0]", TAB));
    Settle();
    const std::vector<std::string> firstBoard = BoardNames();
    ReopenTheClubLeaderboards();
    Tap(Format("{0}[1]", TAB));
    Settle();
    const std::vector<std::string> secondBoard = BoardNames();
    const std::string secondClub = ClubShown();
    ASSERT_NE(firstBoard, secondBoard) << "the two boards rank other clubs";

    ReopenTheClubLeaderboards();
    TapTwoLate(Format("{0}[0]", TAB), Format("{0}[1]", TAB), [&] {
        EXPECT_TRUE(IsShowing(Format("{0}.LoadingScrim", BOARD))) << "the chosen board is still on its way";
        EXPECT_NE(BoardNames(), firstBoard) << "the first tab's rows fill the second tab";
    });
    EXPECT_EQ(View<ClubLeaderboardView>()->SelectedTabIndex(), 1);
    EXPECT_EQ(BoardNames(), secondBoard);
    EXPECT_EQ(ClubShown(), secondClub);
    EXPECT_FALSE(IsShowing(Format("{0}.LoadingScrim", BOARD)));
}

// A row tapped while another row's club is on its way: the details wait for the club chosen last, and never
// show the first.
TEST_F(TwoTapsJourney, TheClubLeaderboardsShowTheRowChosenLast) {
    OpenTheClubLeaderboards();
    const std::string first = RowName(1);
    const std::string second = RowName(2);
    ASSERT_NE(first, second);
    TapTwoLate(Format("{0}[1]", ROW), Format("{0}[2]", ROW), [&] {
        EXPECT_TRUE(IsShowing(Format("{0}.LoadingClubScrim", BOARD))) << "the chosen club is on its way";
        EXPECT_NE(ClubShown(), first) << "the details show the club tapped first";
    });
    EXPECT_EQ(ClubShown(), second);
    EXPECT_FALSE(IsShowing(Format("{0}.LoadingClubScrim", BOARD)));
}

// "View club" tapped while a row's club is on its way: the card's club is not the row's yet, so the button
// waits for it, and once it has come leads to the row's club and to no club shown before.
TEST_F(TwoTapsJourney, TheClubLeaderboardsViewTheClubOfTheRowChosen) {
    OpenTheClubLeaderboards();
    const std::string first = ClubShown();
    const std::string second = RowName(2);
    ASSERT_NE(first, second);
    const auto views = Watch<DClubLeaderboardViewAction>();
    TapTwoLate(
        Format("{0}[2]", ROW), Format("{0}.ClubButton", BOARD),
        [&] {
            EXPECT_TRUE(IsShowing(Format("{0}.LoadingClubScrim", BOARD))) << "the chosen club is on its way";
        },
        WHILE_THE_FIRST_IS_ON_ITS_WAY_S);
    EXPECT_TRUE(views->All<DClubLeaderboardViewAction>().empty()) << "a club page before the club came";
    EXPECT_FALSE(IsIn<SocialGameState>());
    ASSERT_EQ(ClubShown(), second);
    Tap(Format("{0}.ClubButton", BOARD));
    const auto taken = views->All<DClubLeaderboardViewAction>();
    ASSERT_EQ(taken.size(), 1u);
    ASSERT_TRUE(taken[0].Club);
    EXPECT_EQ(taken[0].Club->name(), second);
}

// A row's club that cannot be had: the card shows no club rather than the one before it, whose "View club"
// would lead elsewhere, and says so; the row tapped again shows its club.
TEST_F(TwoTapsJourney, TheClubLeaderboardsShowNoClubThatCouldNotBeHad) {
    OpenTheClubLeaderboards();
    const std::string second = RowName(2);
    ASSERT_NE(ClubShown(), second);
    Server().Inject("get_club", Sandbox::Fault::Fail(Serverproto::Error));
    ExpectError("Error getting club with id");
    Tap(Format("{0}[2]", ROW));
    WaitForText(Localize("CLUB_LEADERBOARD_CLUB_ERROR"));
    EXPECT_FALSE(IsShowing(Format("{0}.ClubButton", BOARD))) << "a View club of another club";
    EXPECT_FALSE(IsShowing(Format("{0}.ClubNameLabel", BOARD)));
    Settle();
    Tap(Format("{0}[2]", ROW));
    Settle();
    EXPECT_EQ(ClubShown(), second);
    EXPECT_TRUE(IsShowing(Format("{0}.ClubButton", BOARD)));
}

// "My club" and then a row, while the club's place is on its way: the place's answer sends for the player's
// club no more, and the row's club stays.
TEST_F(TwoTapsJourney, TheClubLeaderboardsKeepARowChosenAfterMyClub) {
    OpenTheClubLeaderboards();
    Tap(Format("{0}[1]", TAB));
    Settle();
    const std::string ownClub = Get<PlayerDomainController>()->Record().club_name();
    int row = 0;
    while (RowName(row) == ownClub) {
        ++row;
    }
    const std::string other = RowName(row);
    Server().ClearCalls();
    TapTwoLate(Format("{0}.MyClubButton", BOARD), Format("{0}[{1}]", ROW, row), [&] {
        EXPECT_TRUE(IsShowing(Format("{0}.LoadingClubScrim", BOARD))) << "the chosen club is on its way";
    });
    EXPECT_THAT(Server().Calls(), Contains("get_club_raid_leaderboard_rank"));
    EXPECT_EQ(std::ranges::count(Server().Calls(), "get_club"), 1) << "the club's place sent for it still";
    EXPECT_EQ(ClubShown(), other);
}

// The filter changed while a search is on its way: the search's answer, whose clubs fill more than a page,
// neither ends the wait nor frees the field, nor offers a next page of its own, and the list ends as the
// filter alone leaves it.
TEST_F(TwoTapsJourney, TheClubSearchShowsTheFilterChosenLast) {
    OpenTheClubSearch();
    TypeInto("ClubListView.SearchInput", "");
    User().PressKey(Key::Enter);
    Settle();
    const std::vector<std::string> byName = ClubsListed();
    OpenTheClubSearch();
    TypeInto("ClubListView.SearchInput", "");
    FilterByPolicy("Invite Only");
    Settle();
    const std::vector<std::string> filtered = ClubsListed();
    const bool filteredHasNextPage = IsInteractable("ClubListView.NextPageButton");
    ASSERT_NE(byName, filtered);
    ASSERT_FALSE(filteredHasNextPage) << "the filter's clubs fill a page";

    // From the second page, which shows other clubs than the search does.
    OpenTheClubSearch();
    Tap("ClubListView.NextPageButton");
    ASSERT_NE(ClubsListed(), byName);
    TypeInto("ClubListView.SearchInput", "");
    Server().DelayReplies(LATE);
    User().PressKey(Key::Enter);
    Wait(TAP_GAP_S);
    FilterByPolicy("Invite Only");
    WaitUntil([this] { return Server().Unanswered("filter_clubs") == 0; }, "the search's answer");
    WaitUntil([this] { return Server().Unanswered("filter_clubs") > 0; }, "the filter's request");
    EXPECT_TRUE(IsShowing("ClubListView.LoadingScrim")) << "the filter's clubs are still on their way";
    EXPECT_FALSE(IsInteractable("ClubListView.SearchInput"));
    EXPECT_FALSE(IsInteractable("ClubListView.NextPageButton"));
    EXPECT_NE(ClubsListed(), byName) << "the search's clubs show under the filter";
    Wait(ANSWERS_LAND_S);
    Server().DelayReplies(TimeSpan::Zero());
    Settle();
    EXPECT_EQ(ClubsListed(), filtered);
    EXPECT_EQ(IsInteractable("ClubListView.NextPageButton"), filteredHasNextPage);
    EXPECT_FALSE(IsShowing("ClubListView.LoadingScrim"));
}

// "Increase rewards" and then the footer's button, which brings the chests and sets the screen again from the
// status held: the raise is not offered again while it is on its way, and a player who taps where it stood
// sends no second one.
TEST_F(TwoTapsJourney, ThePodiumOffersTheRaiseOnceWhileItIsOnItsWay) {
    OpenThePodium();
    if (HasFatalFailure()) {
        return;
    }
    const Ref<Button> option = View<LtaCelebrateEventView>()->Fields().IncreaseRewardsOption;
    ASSERT_TRUE(option->GetSceneObject()->IsActiveInHierarchy());
    const Vector2 where = UiDriver::PointOn(option);
    TapTwoLate(
        "LtaCelebrateEventView.IncreaseRewardsOption", std::string(PODIUMS_FOOTER),
        [&] {
            EXPECT_FALSE(option->GetSceneObject()->IsActiveInHierarchy()) << "the raise is offered again";
            User().TapAt(where);
        },
        WHILE_THE_FIRST_IS_ON_ITS_WAY_S);
    EXPECT_EQ(std::ranges::count(Server().Calls(), "limited_time_arena_rewards_increase"), 1);
    EXPECT_FALSE(option->GetSceneObject()->IsActiveInHierarchy());
    EXPECT_EQ(View<LtaCelebrateEventView>()->Fields().IncreaseRewardsOption, option);
}

// The club's own base stepped away from while the war's refresh asks for its details: those details never
// show with the base stepped to, and the popup ends as the step alone leaves it.
TEST_F(TwoTapsJourney, AWarNodesRefreshShowsNothingOnTheNodeSteppedTo) {
    OpenTheWarsNode("eel_ford");
    if (HasFatalFailure()) {
        return;
    }
    const std::vector<std::string> first = Texts("ClubWarNodePopupView");
    Tap("ClubWarNodePopupView.CycleRightButton");
    Settle();
    const std::vector<std::string> second = Texts("ClubWarNodePopupView");
    ASSERT_NE(first, second) << "the bases show alike";

    ReopenTheWarsNode("eel_ford");
    Server().DelayReplies(LATE);
    // The map refreshes the war, and the popup its node, in the background: no wait covers that.
    Dispatch(DClubWarRefreshing{});
    Wait(TAP_GAP_S);
    User().Tap(Find("ClubWarNodePopupView.CycleRightButton"));
    Wait(BETWEEN_THE_ANSWERS_S - TAP_GAP_S);
    const std::vector<std::string> between = Texts("ClubWarNodePopupView");
    EXPECT_TRUE(between == first || between == second)
        << "the popup shows one base's details beside another: " << testing::PrintToString(between);
    Wait(ANSWERS_LAND_S);
    Server().DelayReplies(TimeSpan::Zero());
    Settle();
    EXPECT_EQ(Texts("ClubWarNodePopupView"), second);
}

// A row of the page that the next page is replacing, tapped while that page is on its way: the wait over the
// list holds the tap, which would open the actions of a club that the list no longer shows once the page
// comes.
TEST_F(TwoTapsJourney, TheClubSearchHoldsTheRowsOfThePageItIsReplacing) {
    OpenTheClubSearch();
    const std::string row = "ClubListView.ClubsScrollRect/ClubListItem[1]";
    const std::string firstPage = Text(row + "._clubNameLabel");
    TapTwoLate(
        "ClubListView.NextPageButton", row,
        [&] {
            EXPECT_TRUE(IsShowing("ClubListView.LoadingScrim")) << "the next page is on its way";
            EXPECT_FALSE(View("GenericActionPopupView")) << "a row of the page being replaced took the tap";
        },
        WHILE_THE_FIRST_IS_ON_ITS_WAY_S);
    EXPECT_FALSE(View("GenericActionPopupView"));
    ASSERT_TRUE(View("ClubListView")) << "a row of the page being replaced led away";
    EXPECT_EQ(Text("ClubListView.ClubsScrollRect/ClubListItem[0]._rankLabel"), "21");
    EXPECT_NE(Text(row + "._clubNameLabel"), firstPage);
}

// The friends' search of players holds its rows the same way: a row of the page being replaced, whose button
// asks the player shown there to be a friend, takes no tap while the next page is on its way.
TEST_F(TwoTapsJourney, TheFriendsSearchHoldsTheRowsOfThePageItIsReplacing) {
    SetLevel(CLUB_SEARCH_LEVEL);
    StartAtHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    // Every player: more than a page.
    TypeInto("FriendsView.SearchInput", "");
    User().PressKey(Key::Enter);
    Settle();
    ASSERT_TRUE(IsInteractable("FriendsView.NextPageSearchButton"));
    // The first row that offers to ask its player.
    std::string ask;
    for (int row = 0; row < FRIENDS_SEARCH_ROWS && ask.empty(); ++row) {
        const std::string path =
            Format("FriendsView.PlayersScrollRect/PlayerSearchListItem[{0}]._utilityButton", row);
        if (IsShowing(path)) {
            ask = path;
        }
    }
    ASSERT_FALSE(ask.empty()) << "no row of the search offers to ask its player";
    Server().ClearCalls();
    TapTwoLate(
        "FriendsView.NextPageSearchButton", ask,
        [&] { EXPECT_TRUE(IsShowing("FriendsView.LoadingScrim")) << "the next page is on its way"; },
        WHILE_THE_FIRST_IS_ON_ITS_WAY_S);
    EXPECT_THAT(Server().Calls(), testing::Each(testing::Eq("find_player")))
        << "a row of the page being replaced took the tap";
    EXPECT_TRUE(IsInteractable("FriendsView.PrevPageSearchButton"));
}

}  // namespace
}  // namespace Taviolo
