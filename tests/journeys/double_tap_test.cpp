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
#include <map>
#include <set>
#include <utility>

#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "framework/controls/button_confirmation.h"
#include "framework/states/game_state_machine.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "support/sample_gamedata.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

constexpr TimeSpan REPLY_DELAY = TimeSpan::FromSeconds(1);
constexpr float TAP_GAP_S = 0.1f;
/// Time for the late answers to come and for what they start to play out.
constexpr float ANSWER_PATIENCE_S = 2.5f;
constexpr int SAMPLE_EVERY = 9;
/// Long enough for a tap's request to reach the server.
constexpr float REQUEST_S = 0.5f;
/// Longer than the client waits for any answer that changes the player's state.
constexpr float GIVE_UP_S = 70.0f;
/// The client's new connection and the fresh look that follows a lost answer.
constexpr float RESYNC_S = 12.0f;
constexpr int RETRIES = 3;
/// A purchase's popup is one tap below its screen's button.
constexpr int MAX_LOST_ANSWER_DEPTH = 1;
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

    /// Taps the button while the answer to the first request that it makes to change the player's state
    /// comes after the client has given up on it; then, if it still shows, taps it again. A button that opens
    /// something, such as a purchase's popup, has the buttons of what it opened taken in the same way.
    void TapWithLostAnswer(const std::string& screen, const std::string& key, const Ref<Selectable>& button) {
        TapWithLostAnswerAt(screen, key, button, 0);
    }

    /// Whether the button waits for a second press of its own before it does anything, as a purchase that
    /// asks to be confirmed on the button itself does.
    static bool AsksToConfirm(const Ref<Selectable>& button) {
        const Ref<ButtonConfirmation> confirmation =
            button ? button->GetComponent<ButtonConfirmation>() : nullptr;
        return confirmation && confirmation->WaitingForConfirmationPress();
    }

    /// `isConfirming` for the second press of a button that asked for one: that press goes no deeper.
    void TapWithLostAnswerAt(const std::string& screen, const std::string& key, const Ref<Selectable>& button,
                             int depth, bool isConfirming = false) {
        const std::string where =
            Format("On {0}, {1}{2}, with its answer lost: ", screen, key, isConfirming ? " confirmed" : "");
        if (!button->IsActiveAndEnabled() || IsTabOn(button)) {
            return;
        }
        const size_t changesBefore = Server().ChangingCalls().size();
        const size_t faultsBefore = ClientFaults().size();
        const size_t exceptionsBefore = Exceptions().size();
        std::set<std::string> shownBefore;
        for (const auto& [shown, widget] : Buttons()) {
            shownBefore.insert(shown);
        }

        const size_t lostBefore = Server().LostChanges();
        const Vector2 point = UiDriver::PointOn(button);
        Server().LoseNextChange();
        User().TapAt(point);
        Wait(REQUEST_S);
        if (Server().ChangingCalls().size() == changesBefore) {
            // It changes nothing, at least not at once.
            Server().LoseNextChange(false);
            Settle();
            if (!isConfirming && AsksToConfirm(button)) {
                // What it opened is its own second press.
                TapWithLostAnswerAt(screen, key, button, depth, true);
            } else if (depth < MAX_LOST_ANSWER_DEPTH) {
                TapWhatItOpened(screen + " > " + key, shownBefore, button, point, depth);
            }
        } else {
            for (float waitedS = 0; Server().LostChanges() == lostBefore && waitedS < GIVE_UP_S;
                 waitedS += FRAME_S) {
                Step();
            }
            EXPECT_GT(Server().LostChanges(), lostBefore)
                << where << "the client never gives up on the answer";
            Wait(RESYNC_S);
            Settle();
            // Where the connection could not be had again at once, the player is asked to try again.
            for (int tries = 0; tries < RETRIES && View("SystemDialogView"); ++tries) {
                Tap("SystemDialogView.ButtonOne");
                Settle();
            }
            if (button && UiDriver::IsReachable(button)) {
                User().TapAt(point);
                Wait(ANSWER_PATIENCE_S);
                Settle();
                // A purchase offered again asks again to be confirmed, as the player then does.
                if (AsksToConfirm(button) && UiDriver::IsReachable(button)) {
                    User().TapAt(point);
                    Wait(ANSWER_PATIENCE_S);
                    Settle();
                }
            }
            ExpectCountsAsOnTheServer(where);
        }

        const std::vector<std::string> faults = ClientFaults();
        for (size_t index = faultsBefore; index < faults.size(); ++index) {
            ADD_FAILURE() << where << "the sandbox calls out a client fault: " << faults[index];
        }
        const std::vector<std::string> exceptions = Exceptions();
        for (size_t index = exceptionsBefore; index < exceptions.size(); ++index) {
            ADD_FAILURE() << where << "an exception: " << exceptions[index];
        }
        ExpectUsable(where);
    }

    /// The buttons that a tap of `opener` brought, each as it first showed: the opener is tapped again for
    /// each while it can be.
    void TapWhatItOpened(const std::string& screen, const std::set<std::string>& shownBefore,
                         const Ref<Selectable>& opener, Vector2 point, int depth) {
        std::vector<std::string> opened;
        for (const auto& [key, widget] : Buttons()) {
            if (!shownBefore.contains(key)) {
                opened.push_back(key);
            }
        }
        for (size_t index = 0; index < opened.size(); ++index) {
            Ref<Selectable> button = ButtonAt(opened[index]);
            if (!button && index > 0) {
                if (!opener || !UiDriver::IsReachable(opener)) {
                    return;
                }
                User().TapAt(point);
                Settle();
                button = ButtonAt(opened[index]);
            }
            if (button) {
                TapWithLostAnswerAt(screen, opened[index], button, depth + 1);
            }
        }
    }

    /// The client counts each of the player's items as the server does: what a request whose answer was lost
    /// took or gave shows once it has looked again. Energy is left out, since both work it out from the time.
    void ExpectCountsAsOnTheServer(const std::string& where) {
        std::map<uint64_t, int64_t> held;
        Server().Edit([&](Sandbox::World& world) {
            for (const auto& item : world.Player().item_inventory()) {
                held[item.id()] = Sandbox::CountOf(world, item.id());
            }
        });
        held.erase(Sample::PVE_ENERGY);
        held.erase(Sample::GRAND_ENERGY);
        for (const auto& [itemId, count] : held) {
            EXPECT_EQ(Get<PlayerDomainController>()->GetItemCount(itemId), count)
                << where << "the client counts item " << itemId << " otherwise than the server. "
                << DescribeScreen();
        }
    }

    enum class Way { TwiceQuickly, WithItsAnswerLost };

    void TapOnce(Way way, const std::string& screen, const std::string& key, const Ref<Selectable>& button) {
        if (way == Way::TwiceQuickly) {
            DoubleTapOnce(screen, key, button);
        } else {
            TapWithLostAnswer(screen, key, button);
        }
    }

    /// Taps the widget of home at `stop`, then every button of what it opens, each on that screen as it first
    /// showed, in that way.
    void PlayStop(const std::string& stop, Way way) {
        SCOPED_TRACE(stop);
        std::set<std::string> home;
        for (const auto& [key, widget] : Buttons()) {
            home.insert(key);
        }
        TapOnce(way, "home", stop, HomeWidgets().at(stop));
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
                TapOnce(way, screen, keys[index], button);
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

/// Counts home's widgets for `scripts/soak`.
TEST_F(DoubleTap, CountsTheWidgetsOfHome) {
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    EXPECT_FALSE(stops.empty());
    std::cout << "Home shows " << stops.size() << " widgets\n";
}

}  // namespace
}  // namespace Taviolo
