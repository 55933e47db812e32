#include <algorithm>
#include <string>

#include "support/screen_states.h"

namespace Taviolo {
namespace {

/// Each state that a screen shows only in some play, reached by taps: its parts show, and where it waits for
/// a late answer or counts down to the end of a lock, they go once the answer lands or the lock ends, and
/// what comes then shows in their place.
class ScreenStatesJourney : public ScreenStates, public testing::WithParamInterface<std::string> {};

TEST_P(ScreenStatesJourney, ShowsItsPartsWhenReachedByTaps) {
    const State& state = StateNamed(GetParam());
    ReachTheState(state);
    if (HasFatalFailure() || (state.How != Answer::Late && !state.Unlocks)) {
        return;
    }
    LeaveTheState(state);
}

INSTANTIATE_TEST_SUITE_P(Each, ScreenStatesJourney, testing::ValuesIn(ScreenStates::Names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::ranges::replace(name, '/', '_');
                             return name;
                         });

}  // namespace
}  // namespace Taviolo
