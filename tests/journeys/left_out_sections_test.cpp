// A screen that merges an answer of many sections shows, once a later answer leaves a section or an optional
// field out, what that absence means: nothing more of it (a war that no fetch tells of has ended, or is not
// the player's since they left its club), or what the earlier answer told, kept. What the player reads is
// compared with what the screen showed before (kept) or shows after a new start whose answers never held the
// part (none); nothing may throw or be logged as an error.
//
// Home's sections are played, and the answers that the club's co-op hub reads afresh on each visit.
//
// CI plays a sample: home's one section whose absence means none, one section that is kept, one field within
// a section, and the hub's expedition. `scripts/soak` plays every part: LEFT_OUT_SECTIONS=all.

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
           part.Path == "home_store.store" ||
           (part.RpcName == "get_expedition_definition" && part.Path == "definition");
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

/// The calls of the co-op hub whose answers it merges with what it held.
std::vector<LeftOutPart> PartsOfTheCoopHub() {
    std::vector<LeftOutPart> parts;
    for (const char* call : {"get_raid_status", "get_club_raid_leaderboard_rank", "get_pending_raid_rewards",
                             "get_club_item_inventory", "get_scheduled_raids", "get_expedition_definition"}) {
        const std::vector<LeftOutPart> ofCall = LeftOutPartsOf(call);
        parts.insert(parts.end(), ofCall.begin(), ofCall.end());
    }
    return parts;
}

class CoopHubsLeftOutParts : public LeftOutSections, public testing::WithParamInterface<LeftOutPart> {};

TEST_P(CoopHubsLeftOutParts, TheHubShowsWhatTheAbsenceMeans) {
    if (!IsSampled(GetParam())) {
        GTEST_SKIP() << "soak plays this part: LEFT_OUT_SECTIONS=all";
    }
    SeeEverySection();
    PlayWithThenWithout(CoopHub(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Coop, CoopHubsLeftOutParts, testing::ValuesIn(PartsOfTheCoopHub()),
                         [](const testing::TestParamInfo<LeftOutPart>& info) { return info.param.Name(); });

}  // namespace
}  // namespace Taviolo
