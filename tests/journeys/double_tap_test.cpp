// Every widget of home and every button of what it opens, tapped twice 0.1 s apart while each answer comes a
// second late, as a player does who thinks the first tap was lost. Afterwards the sandbox has called out no
// client fault, the app has logged no exception, a request that changed the player's state went once, and
// the screen can still be used. A finding names the screen and the button.
//
// The same buttons again, each tapped once while the answer to the first request that changes the player's
// state comes after the client has given up on it, and then a second time where the button still shows, as a
// player does who sees it still offered: no client fault, no exception, the screen usable, and the items that
// the client counts are those that the server holds. A button that asks to be pressed again to confirm, as a
// purchase on the button itself does, is confirmed each time.
//
// Each case takes one widget of home: CI plays a sample. `scripts/soak` plays every one, by telling this how
// many home shows: DOUBLE_TAP_STOPS=N. DOUBLE_TAP_STOP=N plays one again.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "events/arena/celebration/lta_celebrate_event_game_state.h"
#include "sandbox/events/event_content.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "support/double_tap.h"
#include "support/leave_while_pending.h"

namespace Taviolo {
namespace {

constexpr int SAMPLE_EVERY = 9;
constexpr uint64_t THORNWOOD_ID = 501;
constexpr uint64_t LANTERN_CREST = 14101;
constexpr float CHEST_POP_IN_S = 1.5f;

/// The widgets of home to take, by their places in the tour.
std::vector<int> Stops() {
    if (const char* one = std::getenv("DOUBLE_TAP_STOP")) {
        return {std::stoi(one)};
    }
    std::vector<int> stops;
    if (const char* count = std::getenv("DOUBLE_TAP_STOPS")) {
        for (int stop = 0; stop < std::stoi(count); ++stop) {
            stops.push_back(stop);
        }
        return stops;
    }
    // A spread over home, from its first widget.
    for (int stop = 0; stop < 3 * SAMPLE_EVERY; stop += SAMPLE_EVERY) {
        stops.push_back(stop);
    }
    return stops;
}

class DoubleTapSweep : public DoubleTap, public testing::WithParamInterface<int> {};

TEST_P(DoubleTapSweep, EveryButtonOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStop(stops[GetParam()], Way::TwiceQuickly);
}

INSTANTIATE_TEST_SUITE_P(Home, DoubleTapSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

class LostAnswerSweep : public DoubleTap, public testing::WithParamInterface<int> {};

TEST_P(LostAnswerSweep, EveryButtonOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStop(stops[GetParam()], Way::WithItsAnswerLost);
}

INSTANTIATE_TEST_SUITE_P(Home, LostAnswerSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

class LeaveWhilePendingSweep : public LeaveWhilePending,
                               public testing::WithParamInterface<std::tuple<int, LeaveWhilePending::Form>> {
};

TEST_P(LeaveWhilePendingSweep, EveryButtonOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const auto [stop, form] = GetParam();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(stop, stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStopLeaving(stops[stop], form);
}

std::string FormName(LeaveWhilePending::Form form) {
    return form == LeaveWhilePending::Form::WayOut ? "ThenAWayOut" : "ThenAnotherButton";
}

/// "Widget_3_ThenAWayOut".
std::string LeavingCaseName(const testing::TestParamInfo<std::tuple<int, LeaveWhilePending::Form>>& info) {
    return Format("Widget_{0}_{1}", std::get<0>(info.param), FormName(std::get<1>(info.param)));
}

INSTANTIATE_TEST_SUITE_P(Home, LeaveWhilePendingSweep,
                         testing::Combine(testing::ValuesIn(Stops()),
                                          testing::Values(LeaveWhilePending::Form::WayOut,
                                                          LeaveWhilePending::Form::SecondRequest)),
                         LeavingCaseName);

/// The screens that only a player's state leads to, which the tour of home does not find.
class LeaveWhilePendingOn : public LeaveWhilePending,
                            public testing::WithParamInterface<LeaveWhilePending::Form> {
protected:
    /// From wherever the app is, home's Battle button, the player-versus-player modes, and the arena's row.
    void OpenTheArena() {
        if (_battleButton.empty()) {
            _battleButton = PathOf(Find("HomeView.BattleButton"));
        }
        ComeHome(_battleButton);
        Tap("HomeView.BattleButton");
        WaitForView("HomeBattleSelectionView");
        Tap("HomeBattleSelectionView.PvpButton");
        WaitForView("PvpModeView");
        Settle();
        const auto rows = FindAll<PvpModeListItem>("PvpModeView.PvpModeScrollRect");
        ASSERT_GE(rows.size(), 2u) << DescribeScreen();
        Tap(rows[1]->LtaButton());
        Settle();
    }

    void JoinTheLanternKeepers() {
        Server().Edit([](Sandbox::World& world) {
            world.Player().set_club_id("sandbox-club-1");
            world.Player().set_club_name("Lantern Keepers");
            world.Player().set_club_avatar_id(LANTERN_CREST);
            world.Player().set_club_role(Serverproto::MEMBER_ROLE);
        });
    }

    /// The widget of home whose path ends so, played as a member of a club.
    void PlayAClubStopAsAMember(const std::string& widget) {
        JoinTheLanternKeepers();
        StartTour();
        const std::vector<std::string> stops = ScreenTour::Stops();
        const auto stop =
            std::ranges::find_if(stops, [&](const std::string& path) { return path.ends_with(widget); });
        ASSERT_NE(stop, stops.end()) << "Home shows no " << widget << ". " << DescribeScreen();
        PlayStopLeaving(*stop, GetParam());
    }

private:
    /// Its path, as home shows it.
    std::string _battleButton;
};

/// A limited-time arena whose run the player fought in has ended: its podium offers a chest of each board and
/// rewards raised for gems.
TEST_P(LeaveWhilePendingOn, AnEndedArenasPodium) {
    Server().Edit([](Sandbox::World& world) {
        constexpr int64_t RUN_S = 3 * 24 * 60 * 60;
        constexpr int64_t SINCE_ITS_END_S = 60 * 60;
        world.Number("events.schedule_start") = static_cast<int64_t>(world.Now()) -
                                                static_cast<int64_t>(Sandbox::TIDE_DELAY_S) - RUN_S -
                                                SINCE_ITS_END_S;
        world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".joined") = 1;
    });
    StartTour();
    PlayScreenLeaving(
        "the ended arena's podium",
        [this] {
            OpenTheArena();
            WaitForState<LtaCelebrateEventGameState>();
            WaitForView("LtaCelebrateEventView");
            // The footer's lobby comes last, and with it the option to raise the rewards.
            WaitForView("LtaPvpLobbyView");
        },
        GetParam());
}

/// A club member with four raid chests waiting, which a raid's row of the club's battles opens.
TEST_P(LeaveWhilePendingOn, TheRaidChestsOfTheCoopHub) {
    JoinTheLanternKeepers();
    Server().Edit([](Sandbox::World& world) {
        auto& pending = world.Record<Serverproto::GetPendingRewardsResponse>("raids.pending");
        for (const char* id : {"chest-0", "chest-1", "chest-2", "chest-3"}) {
            Serverproto::PendingRaidReward& chest = *pending.add_pending_rewards();
            chest.set_id(id);
            chest.set_raid_id(THORNWOOD_ID);
            chest.set_raid_title_key("RAID_THORNWOOD_NAME");
            chest.set_title_key("RAID_THORNWOOD_CHEST_TITLE");
            chest.set_reward_model("ui_raids/reward_chest_sapling");
            chest.set_source(Serverproto::Raid);
        }
    });
    StartTour();
    const std::string clubBattles = PathOf(Find("HomeView.ClubDungeonButton"));
    PlayScreenLeaving(
        "the raid chests",
        [this, clubBattles] {
            ComeHome(clubBattles);
            Tap("HomeView.ClubDungeonButton");
            WaitForView("RaidSelectView");
            // The raid's row leads to its chests while any is left, and then to its details.
            Tap("RaidSelectView.RaidList/RaidSelectListItem[0]._mainButton");
            Settle();
            if (View("RaidRewardsView")) {
                // The chest's title, counter and button pop in one after another.
                Wait(CHEST_POP_IN_S);
                Settle();
            }
        },
        GetParam());
}

/// A club member's widgets of home that lead to the club, which show a player out of a club only how to join
/// one: its battles, its war and its chat, one case each.
TEST_P(LeaveWhilePendingOn, TheClubsBattlesOfAMember) {
    PlayAClubStopAsAMember("ClubDungeonButton");
}

TEST_P(LeaveWhilePendingOn, TheClubWarOfAMember) {
    PlayAClubStopAsAMember("ClubWarButton");
}

TEST_P(LeaveWhilePendingOn, TheClubChatOfAMember) {
    PlayAClubStopAsAMember("ChatButton");
}

INSTANTIATE_TEST_SUITE_P(State, LeaveWhilePendingOn,
                         testing::Values(LeaveWhilePending::Form::WayOut,
                                         LeaveWhilePending::Form::SecondRequest),
                         [](const testing::TestParamInfo<LeaveWhilePending::Form>& info) {
                             return FormName(info.param);
                         });

/// Counts home's widgets for `scripts/soak`.
TEST_F(DoubleTap, CountsTheWidgetsOfHome) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    EXPECT_FALSE(stops.empty());
    std::cout << "Home shows " << stops.size() << " widgets\n";
}

}  // namespace
}  // namespace Taviolo
