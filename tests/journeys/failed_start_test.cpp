// Every widget of home tapped with the first request that follows the tap failing: refused by an error, lost
// to a dropped connection, or stalled until the client gives up on it. A start that cannot load asks the
// player, with a "try again" or a notice, while the cover of the change of screen still stands: in every
// frame that dialog must show above the scrims, its buttons must take the player's tap, and after the answers
// the player must stand where they can go on, with a way out and no scrim left up. Each case prints what its
// dialogs said, so that a run can be counted by what the starts ask.
//
// CI plays a sample of the widgets, refused and dropped. `scripts/soak` plays every widget in every way, by
// telling this how many home shows: FAILED_START_STOPS=N. FAILED_START_CASE=WAY:N plays one case again.

#include <array>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/strings.h"
#include "home/screen/home_game_state.h"
#include "store/screen/store_game_state.h"
#include "support/double_tap.h"

namespace Taviolo {
namespace {

enum class Way { Refused, Dropped, Stalled };

constexpr std::array WAYS{Way::Refused, Way::Dropped, Way::Stalled};
/// A spread over home: its first widget, and one in every few after it.
constexpr int SAMPLE_EVERY = 5;
constexpr int SAMPLES = 5;
constexpr std::string_view STORE = "HomeView/Rect/Dock/StoreButton";

std::string NameOf(Way way) {
    switch (way) {
        case Way::Refused:
            return "Refused";
        case Way::Dropped:
            return "Dropped";
        case Way::Stalled:
            return "Stalled";
    }
    return "";
}

Fault FaultOf(Way way) {
    switch (way) {
        case Way::Refused:
            return Fault::Fail(Serverproto::Error);
        case Way::Dropped:
            return Fault::Drop();
        case Way::Stalled:
            return Fault::TimeOut();
    }
    return Fault::Fail(Serverproto::Error);
}

struct Case {
    Way How{};
    /// The widget of home, by its place in the tour.
    int Stop = 0;
};

void PrintTo(const Case& played, std::ostream* out) {
    *out << NameOf(played.How) << ":" << played.Stop;
}

std::vector<Case> Cases() {
    if (const char* one = std::getenv("FAILED_START_CASE")) {
        const std::vector<std::string> fields = Strings::Split(one, ":");
        if (fields.size() != 2) {
            throw std::invalid_argument(Format("A case is WAY:N, such as Refused:3: {0}", one));
        }
        for (const Way way : WAYS) {
            if (NameOf(way) == fields[0]) {
                return {{way, std::stoi(fields[1])}};
            }
        }
        throw std::invalid_argument(Format("No way of failing is named {0}", fields[0]));
    }
    std::vector<Case> cases;
    if (const char* count = std::getenv("FAILED_START_STOPS")) {
        for (int stop = 0; stop < std::stoi(count); ++stop) {
            for (const Way way : WAYS) {
                cases.push_back({way, stop});
            }
        }
        return cases;
    }
    for (int sample = 0; sample < SAMPLES; ++sample) {
        cases.push_back({sample % 2 == 0 ? Way::Refused : Way::Dropped, sample * SAMPLE_EVERY});
    }
    return cases;
}

class FailedStartSweep : public DoubleTap, public testing::WithParamInterface<Case> {};

TEST_P(FailedStartSweep, WhatAWidgetOfHomeOpensAsksAboveItsCover) {
    const auto [way, index] = GetParam();
    StartTour();
    const std::vector<std::string> stops = ScreenTour::Stops();
    if (std::cmp_greater_equal(index, stops.size())) {
        GTEST_SKIP() << "Home shows only " << stops.size() << " widgets";
    }
    const std::string& stop = stops[index];
    const auto widgets = HomeWidgets();
    const auto widget = widgets.find(stop);
    ASSERT_NE(widget, widgets.end()) << "Home shows no " << stop << ". " << DescribeScreen();
    const std::vector<std::string> asked = ChangeScreenWithItsFirstRequestFailing(
        {.What = stop, .How = FaultOf(way)}, [&] { User().Tap(widget->second); });
    std::cout << stop << " " << NameOf(way) << " asked " << asked.size() << ": "
              << Strings::Join(asked, " / ") << "\n";
    ExpectAWayOut(stop);
    EXPECT_THAT(Exceptions(), testing::IsEmpty());
    EXPECT_THAT(ClientFaults(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Home, FailedStartSweep, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return NameOf(info.param.How) + "_" + std::to_string(info.param.Stop);
                         });

/// A start whose load the server answered with a refusal, and one whose load stalled until the client gave it
/// up.
struct Words {
    std::string Name;
    /// The widget of home, by its path.
    std::string Stop;
    /// The load that fails.
    std::string Call;
    Way How{};
    /// The key of what the dialog says.
    std::string Key;
};

void PrintTo(const Words& words, std::ostream* out) {
    *out << words.Name;
}

class FailedStartWords : public DoubleTap, public testing::WithParamInterface<Words> {};

// The server that refused a load was reached: the player is not sent to check a connection that works. A load
// given up says that the server could not be reached. Either way the dialog's button leads back into the
// game.
TEST_P(FailedStartWords, ARefusedLoadIsToldApartFromAServerOutOfReach) {
    const Words& words = GetParam();
    StartTour();
    const auto widgets = HomeWidgets();
    const auto widget = widgets.find(words.Stop);
    ASSERT_NE(widget, widgets.end()) << "Home shows no " << words.Stop << ". " << DescribeScreen();
    Server().Inject(words.Call, FaultOf(words.How));
    User().Tap(widget->second);
    WaitUntil([this] { return IsShowing("SystemDialogView.ButtonOne"); }, "the failed load's dialog");
    EXPECT_THAT(Strings::Join(Texts("SystemDialogView"), " "), testing::StartsWith(Localize(words.Key)));
    Tap("SystemDialogView.ButtonOne");
    WaitForHome();
}

INSTANTIATE_TEST_SUITE_P(
    Home, FailedStartWords,
    testing::Values(Words{"TheHillRefused", "HomeView/WorldScrollRect/KothIcon/KothButton", "koth_lobby",
                          Way::Refused, "RPC_ERROR_GENERIC"},
                    Words{"TheHillStalled", "HomeView/WorldScrollRect/KothIcon/KothButton", "koth_lobby",
                          Way::Stalled, "CONNECTION_FAILURE_DIALOG_TEXT"},
                    Words{"TheStoreRefused", "HomeView/Rect/Dock/StoreButton", "store", Way::Refused,
                          "RPC_ERROR_GENERIC"},
                    Words{"TheStoreStalled", "HomeView/Rect/Dock/StoreButton", "store", Way::Stalled,
                          "CONNECTION_FAILURE_DIALOG_TEXT"}),
    [](const testing::TestParamInfo<Words>& info) { return info.param.Name; });

class FailedStartThenTap : public DoubleTap {};

// A refused load whose answer starts the app again lands on a home entered from the title, which takes no tap
// until its entrance is over. The driver's answers play that out, so that the player's next tap, on the same
// button, opens what it opens, as a driver that tapped at once would not see.
TEST_F(FailedStartThenTap, TheNextTapAfterARetryThatStartsTheAppAgainOpensItsScreen) {
    StartTour();
    const std::map<std::string, Ref<Selectable>> widgets = HomeWidgets();
    const auto store = widgets.find(std::string(STORE));
    ASSERT_TRUE(store != widgets.end()) << "Home shows no store. " << DescribeScreen();
    const Ref<AGameState> before = Get<GameStateMachine>()->Current();
    ChangeScreenWithItsFirstRequestFailing({.What = "the store", .How = Fault::Fail(Serverproto::Error)},
                                           [&] { User().Tap(store->second); });
    ASSERT_TRUE(IsIn<HomeGameState>()) << DescribeScreen();
    ASSERT_NE(Get<GameStateMachine>()->Current(), before) << "the answer did not start the app again";
    const std::map<std::string, Ref<Selectable>> widgetsAgain = HomeWidgets();
    const auto again = widgetsAgain.find(std::string(STORE));
    ASSERT_TRUE(again != widgetsAgain.end()) << "Home shows no store. " << DescribeScreen();
    User().Tap(again->second);
    WaitForState<StoreGameState>();
}

}  // namespace
}  // namespace Taviolo
