// A screen that stays open while the state under it changes must show what is so now, as the same screen
// opened afresh does. Each widget of home is tapped, and each button of what it opens, and of what those
// open: a tap that changes the player's state (a claim, a request, a purchase, a limit reached) leaves its
// screen open, and what the screen shows then (its texts, its buttons shown and whether they take a tap, its
// pictures and badges) is compared with what it shows opened again along the same taps. Then the clock passes
// a couple of minutes, an hour, a day and a week with the screen open, past its countdowns' ends, its locks'
// ends and its event's or season's end, and the screen is compared so again; home too. A finding names the
// screen, the change and the part, with what each shows.
//
// Each case takes one widget of home: CI plays a sample. `scripts/soak` plays every one, and home itself with
// the clock passing over it, by telling this how many home shows: STALE_SCREEN_STOPS=N. STALE_SCREEN_STOP=N
// plays one again (-1 for home).

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene.h"
#include "events/screen/event_view.h"
#include "events/screen/scheduled_event_game_state.h"
#include "pve/campaign/map/campaign_battle_tile.h"
#include "pve/campaign/map/campaign_world.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/campaign/screen/campaign_game_state.h"
#include "pve/campaign/selector/campaign_selector_game_state.h"
#include "pve/campaign/selector/campaign_selector_view.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/social/clubs.h"
#include "support/stale_screens.h"

namespace Taviolo {
namespace {

constexpr int SAMPLE_EVERY = 11;

/// Home itself, with the clock passing over it.
constexpr int HOME = -1;

/// The widgets of home to take, by their places in the tour.
std::vector<int> Stops() {
    if (const char* one = std::getenv("STALE_SCREEN_STOP")) {
        return {std::stoi(one)};
    }
    std::vector<int> stops;
    if (const char* count = std::getenv("STALE_SCREEN_STOPS")) {
        for (int stop = HOME; stop < std::stoi(count); ++stop) {
            stops.push_back(stop);
        }
        return stops;
    }
    for (int stop = 0; stop < 2 * SAMPLE_EVERY; stop += SAMPLE_EVERY) {
        stops.push_back(stop);
    }
    return stops;
}

class StaleScreenSweep : public StaleScreens, public testing::WithParamInterface<int> {
protected:
    /// The widget of home at the case's place, or none where home shows fewer.
    std::string Stop() {
        StartTour();
        const std::vector<std::string> stops = ScreenTour::Stops();
        return std::cmp_less(GetParam(), stops.size()) ? stops[GetParam()] : std::string();
    }

    /// Each button of what the widget at the case's place opens, tapped with it open.
    void SweepTheButtons() {
        if (GetParam() == HOME) {
            GTEST_SKIP() << "Each button of home is a stop of its own";
        }
        const std::string stop = Stop();
        if (stop.empty()) {
            GTEST_SKIP() << "Home shows fewer widgets";
        }
        ChangeWhatItShows(stop);
    }

    /// The clock passing its spans with what the widget at the case's place opens (or home) open.
    void SweepTheClock() {
        if (GetParam() == HOME) {
            StartTour();
            PassTheTimeOn({});
            return;
        }
        const std::string stop = Stop();
        if (stop.empty()) {
            GTEST_SKIP() << "Home shows fewer widgets";
        }
        PassTheTimeOn(stop);
    }
};

TEST_P(StaleScreenSweep, WhatAWidgetOfHomeOpensShowsWhatItsButtonsChanged) {
    SweepTheButtons();
}

TEST_P(StaleScreenSweep, WhatAWidgetOfHomeOpensShowsWhatTheClockChanged) {
    SweepTheClock();
}

INSTANTIATE_TEST_SUITE_P(Home, StaleScreenSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == HOME ? std::string("Home")
                                                       : "Widget_" + std::to_string(info.param);
                         });

/// The same as a member of a club, whose screens hold the requests and the help that others answer:
/// `scripts/soak` plays every widget so.
class StaleScreenSweepAsAMember : public StaleScreenSweep {
protected:
    void SetUp() override {
        StaleScreenSweep::SetUp();
        JoinLanternKeepers();
    }
};

TEST_P(StaleScreenSweepAsAMember, WhatAWidgetOfHomeOpensShowsWhatItsButtonsChanged) {
    SweepTheButtons();
}

TEST_P(StaleScreenSweepAsAMember, WhatAWidgetOfHomeOpensShowsWhatTheClockChanged) {
    SweepTheClock();
}

/// Only `scripts/soak` plays them: CI plays the member's social screens below.
std::vector<int> MemberStops() {
    return std::getenv("STALE_SCREEN_STOPS") || std::getenv("STALE_SCREEN_STOP") ? Stops()
                                                                                 : std::vector<int>{};
}

INSTANTIATE_TEST_SUITE_P(Member, StaleScreenSweepAsAMember, testing::ValuesIn(MemberStops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == HOME ? std::string("Home")
                                                       : "Widget_" + std::to_string(info.param);
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StaleScreenSweepAsAMember);

/// A club member's screens hold the requests and the help that others answer.
TEST_F(StaleScreens, AClubMembersHubShowsWhatItsButtonsChanged) {
    const std::string stop = StartAsAMemberAt("SocialButton");
    ASSERT_FALSE(stop.empty());
    ChangeWhatItShows(stop);
}

/// A club member's event out of battles, whose request for the club's help a club mate has answered: the
/// help claimed, or asked again, on the tiers that stay open.
TEST_F(StaleScreens, AnEventOutOfBattlesShowsWhatTheClubsHelpChanged) {
    Server().Edit([](Sandbox::World& world) {
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::StatusOf(world, *Sandbox::FindEvent(world, Sandbox::EMBER_TRIAL_ID))
            .set_battles_remaining(0);
        Sandbox::PostAnsweredSupport(world, serverproto::CLUB_SUPPORT_REQUEST_SCHEDULED_EVENT_ATTEMPT);
    });
    StartTour();
    ChangeWhatItShowsOn("the ember trial's tiers", [this] {
        Tap("HomeView.ScheduledEventsButton");
        WaitForState<ScheduledEventGameState>();
        if (View("ResolvedEventMilestoneRewardsView")) {
            CloseTheResolvedRewards();
        }
        const std::string row = "ScheduledEventView.EventGroupList/EventGroupListItem[0]";
        if (IsShowing(row + "._activationButton")) {
            Tap(row + "._activationButton");
            Wait(1.0f);
        }
        Tap(row + "._enterButtonSmall");
        WaitUntil(
            [this] { return View<ScheduledEventView>()->ShownList() == AEventView::EventListType::Events; },
            "the group's events");
        TapEntry(Sandbox::EMBER_TRIAL_ID);
        WaitUntil(
            [this] {
                return View<ScheduledEventView>()->ShownList() == AEventView::EventListType::EventTiers;
            },
            "the event's tiers");
    });
    EXPECT_EQ(CallsOf("refresh_battle_limit"), 1u) << "the help is claimed once, and then offered no more";
}

/// A club member's campaign battle whose limited attempts are used up, and whose request for more a club mate
/// has answered: the help claimed on the battle's details that stay open.
TEST_F(StaleScreens, ACampaignBattleOutOfAttemptsShowsWhatTheClubsHelpChanged) {
    constexpr uint64_t HERO = 10001;
    constexpr DCampaignAddress LIMITED{HERO, 0, 2, 0};
    Server().Edit([&](Sandbox::World& world) {
        serverproto::CampaignProgress& progress = Sandbox::ProgressAt(world, LIMITED.ToProto());
        progress.set_limited_attempt_count(3);
        progress.set_limited_attempt_reset_time(world.DayEnd());
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::PostAnsweredSupport(world, serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT);
    });
    StartTour();
    ChangeWhatItShowsOn("the limited battle's details", [&] {
        OpenCampaignsFromHome();
        Tap(CampaignRow(HERO));
        WaitForState<CampaignGameState>();
        WaitForView("CampaignNodeDetailsView");
        const Ref<CampaignWorld> world = InScenes<CampaignWorld>();
        ASSERT_TRUE(world) << DescribeScreen();
        world->ScrollToAddress(LIMITED, true);
        WaitUntil([&] { return static_cast<bool>(world->FindMarker(LIMITED)->BattleTile()); }, "the tile");
        Wait(1);
        Tap(world->FindMarker(LIMITED)->BattleTile());
        Settle();
    });
    EXPECT_EQ(CallsOf("buy_pve_refresh"), 1u) << "the help is claimed once, and then offered no more";
}

/// A club member who has used the day's attacks on the hill, and whose request for more a club mate has
/// answered: the help claimed on the hill's lobby that stays open.
TEST_F(StaleScreens, TheHillOutOfAttacksShowsWhatTheClubsHelpChanged) {
    Server().Edit([](Sandbox::World& world) {
        world.DailyNumber("koth.attacks_used") = world.Constants().KothNumDailyAttacks();
        Sandbox::JoinFirstSampleClub(world);
        Sandbox::PostAnsweredSupport(world, serverproto::CLUB_SUPPORT_REQUEST_KOTH_ATTEMPT);
    });
    StartTour();
    ChangeWhatItShowsOn("the hill's lobby", [this] {
        Tap("HomeView.KothButton");
        WaitForView("KothLobbyView");
    });
    EXPECT_EQ(CallsOf("refresh_koth_attempts"), 1u) << "the help is claimed once, and then offered no more";
}

/// A club member's deploy room of the expedition, left open as its units are sent and its score rises.
TEST_F(StaleScreens, AnExpeditionsDeployRoomShowsWhatItsButtonsChanged) {
    BecomeSeasonedPlayer();
    SetOutOnTheExpedition();
    StartTour();
    ChangeWhatItShowsOn("the expedition's deploy room", [this] {
        OpenExpeditionBoard();
        TapExpeditionRoom(3, 1);
        WaitForView("DeployRoomView");
        Settle();
    });
}

/// A raid's summary as an officer sees it while a tier runs: its forfeit, its battles and its tabs.
TEST_F(StaleScreens, ARunningRaidsSummaryShowsWhatItsButtonsChanged) {
    StartTheRaidsTier(1);
    JoinLanternKeepers(serverproto::CO_LEADER_ROLE);
    StartTour();
    ChangeWhatItShowsOn("the raid's summary", [this] {
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        WaitUntil([this] { return IsShowing("RaidSelectView.RaidList/RaidSelectListItem[0]"); },
                  "the hub's rows");
        Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._enterButton");
        WaitForView("RaidDetailsSummaryView");
        Settle();
    });
}

TEST_F(StaleScreens, CountsTheWidgetsOfHome) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    EXPECT_FALSE(stops.empty());
    std::cout << "Home shows " << stops.size() << " widgets\n";
}

}  // namespace
}  // namespace Taviolo
