// Every dialog that the start stops at when it cannot go on, over no screen of the game's own: a server that
// refuses or cannot be reached, maintenance, an outdated client, a refused or timed-out sign-in, a rejected
// token, a ban, game data that cannot be had, a player's record that never comes; and those that stop play
// at home: a content check refused on the way to another screen, maintenance pushed, a connection dropped, a
// call refused for the client's version.
// Each is played as a
// careless player on a slow network does: its button tapped twice 0.1 s apart; tapped again, and the back key
// pressed, while the call of the try that it starts waits for its answer; tapped while its cause still stands
// and the answers are late; the app put away and brought back while it stands, or while its try waits; and
// the back key pressed twice while it stands.
// Whichever way, the game goes on as after one tap: home once, each call of the start once, no dialog left.
//
// CI plays each dialog once, the ways taken in turn; `scripts/soak` plays every way: STANDING_DIALOGS=all.

#include <cstdlib>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "support/standing_dialogs.h"

namespace Taviolo {
namespace {

using Case = std::tuple<std::string, int>;

std::vector<Case> Cases() {
    const char* all = std::getenv("STANDING_DIALOGS");
    const bool isSoak = all != nullptr && std::string_view(all) == "all";
    std::vector<Case> cases;
    int index = 0;
    for (const StandingDialog& dialog : StandingDialogs::All()) {
        for (int way = 0; way < StandingDialogs::WAYS; ++way) {
            if (isSoak || way == index % StandingDialogs::WAYS) {
                cases.emplace_back(dialog.Name, way);
            }
        }
        ++index;
    }
    return cases;
}

class StandingDialogSweep : public StandingDialogs, public testing::WithParamInterface<Case> {};

TEST_P(StandingDialogSweep, GoesOnAsAfterOneTap) {
    const auto& [name, way] = GetParam();
    Play(Named(name), static_cast<Way>(way));
}

INSTANTIATE_TEST_SUITE_P(Each, StandingDialogSweep, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::get<0>(info.param) +
                                    StandingDialogs::NameOf(
                                        static_cast<StandingDialogs::Way>(std::get<1>(info.param)));
                         });

}  // namespace
}  // namespace Taviolo
