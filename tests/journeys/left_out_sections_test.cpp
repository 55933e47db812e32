// A screen that merges an answer of many sections shows, once a later answer leaves a section or an optional
// field out, what that absence means: nothing more of it (a war that no fetch tells of has ended, or is not
// the player's since they left its club), or what the earlier answer told, kept. What the player reads is
// compared with what the screen showed before (kept) or shows after a new start whose answers never held the
// part (none); nothing may throw or be logged as an error.
//
// CI plays a sample: the one section whose absence means none, one section that is kept and one field within
// a section. `scripts/soak` plays every part: LEFT_OUT_SECTIONS=all.

#include <cstdlib>
#include <string>
#include <string_view>

#include "home/screen/home_view.h"
#include "player/services/badging_controller.h"
#include "support/left_out_sections.h"

namespace Taviolo {
namespace {

bool IsSoaked() {
    const char* all = std::getenv("LEFT_OUT_SECTIONS");
    return all != nullptr && std::string_view(all) == "all";
}

bool IsSampled(const LeftOutPart& part) {
    return IsSoaked() || part.Path == "home_club_war" || part.Path == "home_koth" ||
           part.Path == "home_store.store";
}

class HomesLeftOutSections : public LeftOutSections, public testing::WithParamInterface<LeftOutPart> {};

TEST_P(HomesLeftOutSections, HomeShowsWhatTheAbsenceMeans) {
    if (!IsSampled(GetParam())) {
        GTEST_SKIP() << "soak plays this part: LEFT_OUT_SECTIONS=all";
    }
    SeeEverySection();
    PlayWithThenWithout(Home(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Home, HomesLeftOutSections, testing::ValuesIn(HomesLeftOutParts()),
                         [](const testing::TestParamInfo<LeftOutPart>& info) { return info.param.Name(); });

}  // namespace
}  // namespace Taviolo
