// Another account takes the device over from a first account that did everything a player does: every screen
// that the second account sees looks as it does on a fresh device signed in as the second account.
//
// CI plays a few of home's widgets in each way; `scripts/soak` plays every widget: TAKEOVER_TOUR=all.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/sample_gamedata.h"
#include "support/takeover_tour.h"

namespace Taviolo {
namespace {

/// Home's widgets that CI tours: the social screens, whose searches and chat take typing, and the inbox,
/// whose messages are the account's own.
const std::vector<std::string> CI_STOPS{"HomeView/Rect/Dock/SocialButton", "HomeView/Rect/Dock/InboxButton"};

class TakeoverTours : public TakeoverTour, public testing::WithParamInterface<TakeoverTour::Way> {};

TEST_P(TakeoverTours, TheNextAccountSeesEveryScreenAsOnAFreshDevice) {
    const char* all = std::getenv("TAKEOVER_TOUR");
    const bool isWhole = all != nullptr && std::string_view(all) == "all";
    SetLevel(20);
    // Up to the level's most, 98, where it grows back no more: the devices look minutes apart.
    Give(Sample::PVE_ENERGY, 38);
    const std::vector<std::string> findings =
        PlayTheTour(GetParam(), isWhole ? std::vector<std::string>{} : CI_STOPS);
    std::string told;
    for (const std::string& finding : findings) {
        told += "\n  " + finding;
    }
    EXPECT_TRUE(findings.empty()) << "The next account is shown what the first left behind:" << told;
}

INSTANTIATE_TEST_SUITE_P(Each, TakeoverTours,
                         testing::Values(TakeoverTour::Way::InTheSameRun, TakeoverTour::Way::AfterARestart),
                         [](const testing::TestParamInfo<TakeoverTour::Way>& info) {
                             return TakeoverTour::NameOf(info.param);
                         });

}  // namespace
}  // namespace Taviolo
