// Every widget of home and every button of what it opens, tapped twice 0.1 s apart while each answer comes a
// second late, as a player does who thinks the first tap was lost. Afterwards the sandbox has called out no
// client fault, the app has logged no exception, a request that changed the player's state went once, and
// the screen can still be used. A finding names the screen and the button.
//
// Each case takes one widget of home: CI plays a sample. `scripts/soak` plays every one, by telling this how
// many home shows: DOUBLE_TAP_STOPS=N. DOUBLE_TAP_STOP=N plays one again.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <set>
#include <utility>

#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "framework/states/game_state_machine.h"
#include "support/sample_gamedata.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

constexpr TimeSpan REPLY_DELAY = TimeSpan::FromSeconds(1);
constexpr float TAP_GAP_S = 0.1f;
/// Time for the late answers to come and for what they start to play out.
constexpr float ANSWER_PATIENCE_S = 2.5f;
constexpr int SAMPLE_EVERY = 9;
constexpr int64_t WEALTH = 1'000'000;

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

class DoubleTap : public ScreenTour {
protected:
    /// A player well on in the game, with the means to buy what the screens offer, so that their purchases
    /// are tapped too.
    void StartTour() {
        // Screens still to come are refused with an error.
        AllowErrors();
        SetLevel(30);
        Give(Sample::GEMS, WEALTH);
        Give(Sample::GOLD, WEALTH);
        StartAtHome();
    }

    /// Taps the button twice while the answers are late, and says what went wrong.
    void DoubleTapOnce(const std::string& screen, const std::string& key, const Ref<Selectable>& button) {
        const std::string where = Format("On {0}, {1}: ", screen, key);
        const size_t changesBefore = Server().ChangingCalls().size();
        const size_t faultsBefore = ClientFaults().size();
        const size_t exceptionsBefore = Exceptions().size();

        const size_t callsBefore = Server().Calls().size();
        // A button whose component is off takes no tap, and has nothing to answer.
        const bool listens = button->IsActiveAndEnabled() && !IsTabOn(button);
        const Look before = LookAtScreen();

        const Vector2 point = UiDriver::PointOn(button);
        Server().DelayReplies(REPLY_DELAY);
        User().TapAt(point);
        Wait(TAP_GAP_S - 2 * FRAME_S);
        // A switch that the second tap turns back has still answered the first.
        const Look between = LookAtScreen();
        User().TapAt(point);
        Wait(ANSWER_PATIENCE_S);
        Server().DelayReplies(TimeSpan::Zero());
        Settle();

        if (listens && Server().Calls().size() == callsBefore) {
            ExpectHeard(where, before, between);
        }

        const std::vector<std::string> faults = ClientFaults();
        for (size_t index = faultsBefore; index < faults.size(); ++index) {
            ADD_FAILURE() << where << "the sandbox calls out a client fault: " << faults[index];
        }
        const std::vector<std::string> exceptions = Exceptions();
        for (size_t index = exceptionsBefore; index < exceptions.size(); ++index) {
            ADD_FAILURE() << where << "an exception: " << exceptions[index];
        }
        // A read may fill a record on its first call, so a request counts as changing the player's state
        // again only when it has done so twice.
        const std::vector<std::string> changes = Server().ChangingCalls();
        std::map<std::string, int> changed;
        for (size_t index = changesBefore; index < changes.size(); ++index) {
            ++changed[changes[index]];
        }
        for (const auto& [rpc, times] : changed) {
            EXPECT_EQ(times, 1) << where << rpc << " has changed the player's state " << times << " times";
        }
        ExpectUsable(where);
    }

    /// The tab that shows already: a tap on it has nothing more to show.
    static bool IsTabOn(const Ref<Selectable>& button) {
        const Ref<Toggle> toggle = Cast<Toggle>(button);
        return toggle && toggle->IsOn() && toggle->Group() && !toggle->Group()->AllowsSwitchOff();
    }

    /// A tap that sent nothing has changed what the player sees or opened something, unless all that changed
    /// goes on changing by itself, as a countdown or an idle animation does.
    void ExpectHeard(const std::string& where, const Look& before, const Look& between) {
        const Look after = LookAtScreen();
        std::set<std::string> changed = Differences(before, between);
        changed.merge(Differences(before, after));
        if (!changed.empty()) {
            Wait(ANSWER_PATIENCE_S);
            for (const std::string& moving : Differences(after, LookAtScreen())) {
                changed.erase(moving);
            }
        }
        EXPECT_FALSE(changed.empty())
            << where
            << "a silent button: the tap changes nothing on the screen, sends nothing "
               "and opens nothing. "
            << DescribeScreen();
    }

    /// Nothing covers the screen for good, and something on it can be tapped.
    void ExpectUsable(const std::string& where) {
        WaitUntil([this] { return !Get<GameStateMachine>()->IsTransitioning(); }, "the end of a transition");
        // A load that the taps started may still be on its way.
        for (float waitedS = 0; View("LoadingScrimView") && waitedS < PATIENCE_S; waitedS += FRAME_S) {
            Step();
        }
        Settle();
        EXPECT_FALSE(View("LoadingScrimView")) << where << "a scrim stays up. " << DescribeScreen();
        if (Reachable().empty()) {
            const std::vector<Ref<Selectable>> covered = Interactable();
            ADD_FAILURE() << where << "nothing can be tapped"
                          << (covered.empty()
                                  ? ""
                                  : ": " + std::string(UiDriver::CanReach(covered.front()).message()))
                          << ". " << DescribeScreen();
        }
    }

    /// Double-taps the widget of home at `stop`, then every button of what it opens, each on that screen as
    /// it first showed.
    void PlayStop(const std::string& stop) {
        SCOPED_TRACE(stop);
        std::set<std::string> home;
        for (const auto& [key, widget] : Buttons()) {
            home.insert(key);
        }
        DoubleTapOnce("home", stop, HomeWidgets().at(stop));
        Reopen(stop);
        if (HasFatalFailure()) {
            return;
        }
        // What opened over home or in its place, without what shows on home too, such as the top bar: the
        // stops of its own take those.
        std::vector<std::string> keys;
        for (const auto& [key, widget] : Buttons()) {
            if (!home.contains(key)) {
                keys.push_back(key);
            }
        }
        const std::string screen = Format("what {0} opens", stop);
        std::cout << Format("{0} opens a screen of {1} buttons\n", stop, keys.size()) << std::flush;
        for (size_t index = 0; index < keys.size(); ++index) {
            Ref<Selectable> button = ButtonAt(keys[index]);
            if (!button && index > 0) {
                Reopen(stop);
                if (HasFatalFailure()) {
                    return;
                }
                button = ButtonAt(keys[index]);
            }
            // A button that shows only before another's tap, such as a claim that has been claimed.
            if (button) {
                DoubleTapOnce(screen, keys[index], button);
            }
        }
        ComeHome(stop);
    }
};

class DoubleTapSweep : public DoubleTap, public testing::WithParamInterface<int> {};

TEST_P(DoubleTapSweep, EveryButtonOfWhatAWidgetOfHomeOpens) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(GetParam(), stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    PlayStop(stops[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P(Home, DoubleTapSweep, testing::ValuesIn(Stops()),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Widget_" + std::to_string(info.param);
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
