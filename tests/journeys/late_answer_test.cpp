// Every widget of home and every button of what it opens, tapped once while each answer comes three seconds
// late, as on a slow network. Where the tap's request waits under the loading scrim, a popup opens over the
// screen before the answer comes, as a message does that brings one: its start must leave the scrim up, the
// back key must close nothing under it, and two taps where the player tapped must reach nothing and send
// nothing. Once the answers have landed and the popup is closed, the same checks as after a double tap hold:
// no client fault, no exception, each change once, the screen usable, and the items counted as on the
// server. A button that sends nothing and opens something, such as a purchase's popup, has the buttons of
// what it opened taken in the same way. A finding names the screen and the button; each case prints its name
// before it plays, so that a crash names it too.
//
// Each case takes one widget of home: CI plays a sample. `scripts/soak` plays every one, by telling this how
// many home shows: LATE_ANSWER_STOPS=N. LATE_ANSWER_STOP=N plays one again. A club member's widgets, which
// lead to the club's chat, battles and war, take one case each, and so does each screen below what home opens
// whose buttons hold waits that the tour does not reach: the arena's modes and emotes, the friendly
// challenges, the friends and the campaigns.
//
// A change of screen on a slow network is watched in the same way, frame by frame, from the tap until the
// screen entered has started: into a battle, to its results, into a film and back out of it. The cover of the
// way must stand in every frame meanwhile, the back key must take the player nowhere else, and a tap beneath
// must send nothing.
//
// The same screens are played on the two other ways that a slow network has: with the answer to each
// button's first change lost, so that the client gives up on it, reads again and the player taps once more;
// and left while each button's answer is on its way, so that it lands after the player has gone. Nothing may
// then stay stuck under the scrim, happen twice, or show on the screen that the player went to. CI plays one
// screen below home in each of those ways, `scripts/soak` every one: LATE_ANSWER_SCREENS=all.

#include <cctype>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/cinematics/show_cinematic_game_state.h"
#include "battle/results/battle_results_game_state.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "home/screen/home_game_state.h"
#include "pve/campaign/battle/pve_battle_game_state.h"
#include "support/battle_ways.h"
#include "support/leave_while_pending.h"

namespace Taviolo {
namespace {

/// A spread over home: its first widget, and one in every few after it.
constexpr int SAMPLE_EVERY = 4;
constexpr int SAMPLES = 6;

/// The widgets of home to take, by their places in the tour.
std::vector<int> Stops() {
    if (const char* one = std::getenv("LATE_ANSWER_STOP")) {
        return {std::stoi(one)};
    }
    std::vector<int> stops;
    if (const char* count = std::getenv("LATE_ANSWER_STOPS")) {
        for (int stop = 0; stop < std::stoi(count); ++stop) {
            stops.push_back(stop);
        }
        return stops;
    }
    for (int sample = 0; sample < SAMPLES; ++sample) {
        stops.push_back(sample * SAMPLE_EVERY);
    }
    return stops;
}

class LateAnswerSweep : public DoubleTap, public testing::WithParamInterface<int> {};

TEST_P(LateAnswerSweep, APopupOverEveryWaitOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStop(stops[GetParam()], Way::PopupOverItsLateAnswer);
}

INSTANTIATE_TEST_SUITE_P(Home, LateAnswerSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
                         });

class LateAnswerAsAMember : public DoubleTap, public testing::WithParamInterface<std::string> {};

TEST_P(LateAnswerAsAMember, APopupOverEveryWaitOfAWidgetOfTheClub) {
    const std::string stop = StartAsAMemberAt(GetParam());
    if (!stop.empty()) {
        PlayStop(stop, Way::PopupOverItsLateAnswer);
    }
}

TEST_P(LateAnswerAsAMember, EveryChangeOfAWidgetOfTheClubWithItsAnswerLost) {
    const std::string stop = StartAsAMemberAt(GetParam());
    if (!stop.empty()) {
        PlayStop(stop, Way::WithItsAnswerLost);
    }
}

INSTANTIATE_TEST_SUITE_P(State, LateAnswerAsAMember,
                         testing::Values("ClubDungeonButton", "ClubWarButton", "ChatButton"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

/// A screen below what home's widgets open, whose own buttons hold waits that the tour reaches no deeper than
/// its first level: the taps from home that lead there, and the view that then shows.
struct ScreenBelow {
    std::string Name;
    std::vector<std::string> Taps;
    std::string View;
};

void PrintTo(const ScreenBelow& below, std::ostream* os) {
    *os << below.Name;
}

/// The screens below home that the tour reaches no deeper than their first level.
std::vector<ScreenBelow> ScreensBelow() {
    return {ScreenBelow{.Name = "the arena's modes",
                        .Taps = {"HomeView.BattleButton", "HomeBattleSelectionView.PvpButton"},
                        .View = "PvpModeView"},
            ScreenBelow{.Name = "the emotes",
                        .Taps = {"HomeView.BattleButton", "HomeBattleSelectionView.PvpButton",
                                 "PvpModeView.EmotesButton"},
                        .View = "EmoteInventoryView"},
            ScreenBelow{.Name = "the friendly challenges",
                        .Taps = {"HomeView.BattleButton", "HomeBattleSelectionView.SocialPvpButton"},
                        .View = "SocialPvpModeView"},
            ScreenBelow{.Name = "the friends",
                        .Taps = {"HomeView.SocialButton", "SocialTabView.FriendsTab"},
                        .View = "FriendsView"},
            ScreenBelow{.Name = "the campaigns",
                        .Taps = {"HomeView.BattleButton", "HomeBattleSelectionView.GrandButton"},
                        .View = "CampaignSelectorView"}};
}

/// For the lost answers and the leaving: the friends in CI, every screen in `scripts/soak`.
std::vector<ScreenBelow> SampledScreensBelow() {
    std::vector<ScreenBelow> screens = ScreensBelow();
    const char* all = std::getenv("LATE_ANSWER_SCREENS");
    if (all == nullptr || std::string_view(all) != "all") {
        std::erase_if(screens, [](const ScreenBelow& below) { return below.Name != "the friends"; });
    }
    return screens;
}

/// "TheArenasModes".
std::string ScreenBelowName(const testing::TestParamInfo<ScreenBelow>& info) {
    std::string name;
    bool isWordStart = true;
    for (const char c : info.param.Name) {
        if (std::isalpha(static_cast<unsigned char>(c))) {
            name += isWordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        }
        isWordStart = c == ' ';
    }
    return name;
}

class LateAnswerBelowHome : public LeaveWhilePending, public testing::WithParamInterface<ScreenBelow> {
protected:
    /// From wherever the app is, by the taps from home.
    std::function<void()> Opener() {
        return [this] {
            const ScreenBelow& below = GetParam();
            ComeHome(BattleButton());
            for (const std::string& tap : below.Taps) {
                Tap(tap);
            }
            WaitForView(below.View);
        };
    }
};

TEST_P(LateAnswerBelowHome, APopupOverEveryWaitOf) {
    StartTour();
    PlayScreen(GetParam().Name, Opener(), Way::PopupOverItsLateAnswer);
}

INSTANTIATE_TEST_SUITE_P(Each, LateAnswerBelowHome, testing::ValuesIn(ScreensBelow()), ScreenBelowName);

class LostOrLeftBelowHome : public LateAnswerBelowHome {};

TEST_P(LostOrLeftBelowHome, EveryChangeWithItsAnswerLostOn) {
    StartTour();
    PlayScreen(GetParam().Name, Opener(), Way::WithItsAnswerLost);
}

TEST_P(LostOrLeftBelowHome, EveryAnswerLandingAfterThePlayerLeftOf) {
    StartTour();
    PlayScreenLeaving(GetParam().Name, Opener(), Form::WayOut);
}

INSTANTIATE_TEST_SUITE_P(Each, LostOrLeftBelowHome, testing::ValuesIn(SampledScreensBelow()),
                         ScreenBelowName);

using LateAnswerChangesOfScreen = BattleWays;

TEST_F(LateAnswerChangesOfScreen, IntoABattleAndOnToItsResultsTheWayStaysCovered) {
    StartAtHome();
    const DCampaignAddress address{HERO_CAMPAIGN, 0, 1, 0};
    OpenCampaignSquad(address);
    const Vector2 battleButton = UiDriver::PointOn(Find("SquadSelectView.BattleButton"));
    ChangeScreenOnASlowNetwork(
        {.What = "the campaign's battle", .Into = TypeOf<PveBattleGameState>(), .Call = "pve_battle_start"},
        [&] { User().TapAt(battleButton); }, battleButton);
    ASSERT_TRUE(WaitForTurn());

    // The last card's end is reported while the answers come late.
    const auto playToTheEnd = [this] {
        while (!Lists::Contains(Server().Calls(), "pve_battle_end") && WaitForTurn()) {
            PlayCard(0);
        }
    };
    Server().ClearCalls();
    ChangeScreenOnASlowNetwork(
        {.What = "the battle's results", .Into = TypeOf<BattleResultsGameState>(), .Call = "pve_battle_end"},
        playToTheEnd, battleButton);
    EXPECT_TRUE(View("BattleVictoryView") || View("BattleDefeatView")) << DescribeScreen();
}

TEST_F(LateAnswerChangesOfScreen, IntoAFilmAndBackHomeTheWayStaysCovered) {
    StartAtHome();
    Serverproto::PendingRaidReward reward;
    reward.set_raid_title_key("BATTLE_RESULTS_VICTORY");
    reward.set_cinematic_environment("env_cavern/cavern");
    reward.set_cinematic_asset("battle_stage/BossEntrance");
    const Vector2 middle = UiDriver::PointOn(Find("HomeView.BattleButton"));
    const auto showFilm = [&] {
        Get<GameStateMachine>()->EnterState<ShowCinematicGameState>(
            New<ShowCinematicGameState::TransitionContext>(reward, *Get<LocalizationManager>(),
                                                           DGameStateEnvelope{TypeOf<HomeGameState>()}),
            DShowScrimAction::ForStateChange());
    };
    ChangeScreenOnASlowNetwork({.What = "a film", .Into = TypeOf<ShowCinematicGameState>()}, showFilm,
                               middle);
    ChangeScreenOnASlowNetwork(
        {.What = "home after the film", .Into = TypeOf<HomeGameState>()}, [] {}, middle);
}

}  // namespace
}  // namespace Taviolo
