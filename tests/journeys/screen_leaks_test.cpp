// Every screen and popup that home leads to, entered and left again and again: what is alive afterwards is no
// more than after the first rounds.
//
// CI plays three rounds. LEAK_ROUNDS=N plays more.

#include <algorithm>
#include <cstdlib>

#include "framework/assets/asset_handle.h"
#include "home/model/home_actions.h"
#include "home/widgets/home_passport_season_widget.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

constexpr int CI_ROUNDS = 3;
/// Those before it fill the caches and pools that a screen keeps for the next visit.
constexpr int SETTLING_ROUNDS = 2;
/// Long enough for the home carousel to turn through every entry of the sample content a few times over.
constexpr float CAROUSEL_PATIENCE_S = 120.0f;

/// The assets held more often than when the counts settled.
std::string MoreHeldThan(const std::map<std::string, int>& settled) {
    std::string more;
    for (const auto& [asset, count] : AssetHandle::LiveCountsByAsset()) {
        const auto before = settled.find(asset);
        const int settledCount = before != settled.end() ? before->second : 0;
        if (count > settledCount) {
            more += fmt::format("{}{} ({} against {})", more.empty() ? "" : ", ", asset, count, settledCount);
        }
    }
    return more;
}

class ScreenLeaks : public ScreenTour {
protected:
    /// The home carousel keeps the picture of each entry that it has turned to while it lists that entry, one
    /// handle for each, and lets those of entries no longer listed go once a filling is whole. So what it
    /// holds depends on how long home has been showing, which the time that the loads take changes. Filled
    /// again and turned through every entry, it holds the same at every count.
    void TurnCarouselThroughEveryEntry() {
        Dispatch(DReloadHomeCarouselAction{});
        Dispatch(DReloadHomeCarouselAction{});
        const auto carousel = Cast<HomePassportSeasonWidget>(Find("HomeView.PassportSeasonWidget"));
        const auto hasEveryPicture = [&] {
            return carousel->IsLoaded() && std::ranges::all_of(carousel->Items(), [](const auto& item) {
                       return item->ImagePath.empty() || item->Picture;
                   });
        };
        for (float waitedS = 0; !hasEveryPicture(); waitedS += FRAME_S) {
            ASSERT_LT(waitedS, CAROUSEL_PATIENCE_S) << "The carousel does not turn. " << DescribeScreen();
            Step();
        }
        Settle();
    }
};

TEST_F(ScreenLeaks, WhatHomeOpensLeavesNothingBehind) {
    const char* rounds = std::getenv("LEAK_ROUNDS");
    const int roundCount = rounds != nullptr ? std::stoi(rounds) : CI_ROUNDS;
    // Screens still to come are refused with an error.
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    std::map<std::string, int> settled;
    std::map<std::string, int> settledAssets;
    for (int round = 1; round <= roundCount; ++round) {
        PlayRound();
        ASSERT_FALSE(HasFatalFailure()) << "in round " << round;
        ASSERT_THAT(Exceptions(), testing::IsEmpty()) << "in round " << round;
        Wait(3);
        if (round == SETTLING_ROUNDS || round == roundCount) {
            TurnCarouselThroughEveryEntry();
            ASSERT_FALSE(HasFatalFailure());
        }
        if (round == SETTLING_ROUNDS) {
            settled = LiveObjectCounts();
            settledAssets = AssetHandle::LiveCountsByAsset();
        }
    }
    std::map<std::string, int> last = LiveObjectCounts();
    // There is one for each bundle that has been asked for, and the background downloads go on meanwhile.
    last.erase("Tessark::AssetBundleHandle");
    for (const auto& [type, count] : last) {
        EXPECT_LE(count, settled[type])
            << type << (type == "Tessark::AssetHandle" ? ", held more: " + MoreHeldThan(settledAssets) : "");
    }
}

}  // namespace
}  // namespace Taviolo
