#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/layout_fixture.h"

namespace Taviolo {
namespace {

// --- The states that a screen shows only in some play

// Each state of `ScreenStates`, reached by taps from home as a player meets it: an answer on its way, one
// refused, a list that came back empty, a tab or a popup's part that a tap shows, a player in a club or
// without friends. Each is judged at every shape while its parts show; a late answer is held until the
// check has looked at every shape.
class ScreenStatesLayout : public LayoutBelowTheTours {};

TEST_P(ScreenStatesLayout, AStateOfAScreenLooksFinishedAtEveryShape) {
    const State& state = StateNamed(GetParam().Screen);
    LooksFinishedBelowTheTours(GetParam(), [&] {
        ReachTheState(state);
        ASSERT_FALSE(HasFatalFailure());
        CheckEveryShape();
        for (const std::string& part : state.Parts) {
            EXPECT_TRUE(IsShowing(part)) << part << " went before every shape was checked";
        }
    });
}

/// Every state in English, and in the long language those of CI's sample, or every one with LAYOUT_BELOW=all.
std::vector<BelowTheTours> StatesOfScreens() {
    std::vector<BelowTheTours> cases;
    for (const std::string& name : ScreenStates::Names()) {
        cases.push_back({name, std::nullopt});
        if (InTheLongLanguage(name)) {
            cases.push_back({name, BELOW_THE_TOURS_LANGUAGE});
        }
    }
    return cases;
}

std::string NameOfTheState(const testing::TestParamInfo<BelowTheTours>& info) {
    std::string name = NameOfTheCase(info);
    std::ranges::replace(name, '/', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Each, ScreenStatesLayout, testing::ValuesIn(StatesOfScreens()), NameOfTheState);

}  // namespace
}  // namespace Taviolo
