// The work that a screen does by itself while it shows (a restock, a refresh, a countdown whose end reads the
// screen again), each on the game's clock: what the player set on the screen before it (a tab, a popup
// opened) still stands once it has landed, and a screen left while it runs sends nothing more, and what its
// late answer brings shows nowhere else (`BackgroundWork`). CI plays a sample; scripts/soak plays every
// screen in both ways.

#include <ostream>
#include <string>
#include <vector>

#include "support/background_work.h"

namespace Taviolo {
namespace {

enum class Play { Kept, Left };

struct Case {
    std::string Screen;
    Play How;
};

void PrintTo(const Case& each, std::ostream* out) {
    *out << each.Screen << (each.How == Play::Kept ? ", kept" : ", left");
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const BackgroundWork::Screen& screen : BackgroundWork::Screens()) {
        cases.push_back({screen.Name, Play::Kept});
        // A work that only shows the screen anew has nothing on its way to leave.
        if (!screen.Sends.empty()) {
            cases.push_back({screen.Name, Play::Left});
        }
    }
    return cases;
}

class BackgroundWorkOn : public BackgroundWork, public testing::WithParamInterface<Case> {};

TEST_P(BackgroundWorkOn, AScreensOwnWorkLeavesThePlayersChoicesAndEndsWithTheScreen) {
    const Screen& screen = ScreenNamed(GetParam().Screen);
    if (GetParam().How == Play::Kept) {
        PlayKept(screen);
    } else {
        PlayLeft(screen);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BackgroundWorkOn, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<Case>& info) {
                             return info.param.Screen + (info.param.How == Play::Kept ? "_Kept" : "_Left");
                         });

}  // namespace
}  // namespace Taviolo
