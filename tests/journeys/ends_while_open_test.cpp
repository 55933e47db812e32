// Each countdown that a screen shows, played past its end with the screen open (`EndsWhileOpen`): no
// countdown reads empty, zero or below, or counts up with nothing read; the screen looks as the same screen
// entered afresh then; and each control still offered, tapped once, earns no client fault and no refusal that
// gives no reason.
//
// A case is a stop of home's tour (home itself, or what a widget of home opens) and a countdown of it,
// nearest end first, played twice, in a game of its own each time: once for its countdowns and its look, and
// once for its controls, since a control that changes the game or leads elsewhere leaves no screen that
// stood to compare. ENDS_CASE=stop:countdown plays one again ("home:0", "12:1"). CI plays a sample, tapping
// a few controls of each; `scripts/soak` plays every countdown of every stop (ENDS_STOPS=N, the number of
// widgets that home shows), tapping every control.

#include <gmock/gmock.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/format.h"
#include "support/ends_while_open.h"
#include "support/event_ways.h"

namespace Taviolo {
namespace {

/// The countdowns of one stop that the soak plays, nearest first: more than any screen shows within the days
/// played.
constexpr size_t MOST_COUNTDOWNS = 6;
/// The controls of a screen that CI taps past an end.
constexpr size_t CONTROLS_IN_CI = 4;

std::vector<std::string> Cases() {
    if (const char* one = std::getenv("ENDS_CASE")) {
        return {one};
    }
    if (const char* count = std::getenv("ENDS_STOPS")) {
        std::vector<std::string> cases;
        for (int stop = -1; stop < std::stoi(count); ++stop) {
            for (size_t countdown = 0; countdown < MOST_COUNTDOWNS; ++countdown) {
                cases.push_back(Format("{0}:{1}", stop < 0 ? "home" : std::to_string(stop), countdown));
            }
        }
        return cases;
    }
    return {"home:0", "4:0", "12:0", "19:0"};
}

class EndsWhileOpenAt : public EndsWhileOpen, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        EndsWhileOpen::SetUp();
        if (!std::getenv("ENDS_CASE") && !std::getenv("ENDS_STOPS")) {
            ControlsTapped = CONTROLS_IN_CI;
        }
    }

    /// Opens the case's stop on a seasoned player who has played some of the events, and plays the end of its
    /// countdown.
    std::vector<std::string> PlayTheCase(Past past) {
        const std::string& name = GetParam();
        const size_t colon = name.find(':');
        if (colon == std::string::npos) {
            ADD_FAILURE() << "a case is stop:countdown, not " << name;
            return {};
        }
        BecomeSeasonedPlayer();
        Server().Edit(&EventWays::PlaySomeOfTheEvents);
        StartAtHome();
        const std::string stop = name.substr(0, colon);
        std::string path;
        if (stop != "home") {
            const std::vector<std::string> stops = Stops();
            const size_t index = std::stoul(stop);
            if (index >= stops.size()) {
                std::cout << "Home shows fewer widgets\n";
                return {};
            }
            path = stops[index];
        }
        return PlayTheEnd(path, std::stoul(name.substr(colon + 1)), past);
    }
};

TEST_P(EndsWhileOpenAt, EachEndShowsAsTheScreenEnteredThen) {
    EXPECT_THAT(PlayTheCase(Past::Looks), testing::IsEmpty());
}

TEST_P(EndsWhileOpenAt, EachControlStillOfferedPastAnEndIsTakenOrRefusedForItsReason) {
    EXPECT_THAT(PlayTheCase(Past::Controls), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Home, EndsWhileOpenAt, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), ':', '_');
                             return name;
                         });

}  // namespace
}  // namespace Taviolo
