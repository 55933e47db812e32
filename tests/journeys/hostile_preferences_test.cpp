// Every screen and popup of the tour, after a start on a preferences file whose every key holds one hostile
// value in place of what the game wrote there: the largest or smallest number, a text of pieces that read as
// nothing, a far long list, a moment at an end of the era. The game takes what it cannot use as unset and
// goes on: nothing throws, nothing is logged as an error, and the tour comes home from every stop.
//
// The keys are those of the game's key table, for the device and for the player, and what the start wrote.
// CI plays the texts that read as nothing, which are also of the wrong type under a key of a number;
// `scripts/soak` plays every kind, after a first tour that leaves the keys of the ids that the screens name
// too: HOSTILE_PREFERENCES=all.

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/services/splash_screen.h"
#include "engine/device/folders.h"
#include "home/screen/home_game_state.h"
#include "home/services/title_controller.h"
#include "player/model/player_domain_controller.h"
#include "support/hostile_preferences.h"
#include "support/screen_tour.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

bool IsSoaked() {
    const char* all = std::getenv("HOSTILE_PREFERENCES");
    return all != nullptr && std::string_view(all) == "all";
}

bool IsSampled(std::string_view name) {
    return IsSoaked() || name == "every value is a text of pieces that read as no number";
}

class HostilePreferences : public ScreenTour, public testing::WithParamInterface<HostilePreferenceKind> {
protected:
    /// Taps from the title to home that the file may ask for.
    static constexpr int MAX_STEPS_HOME = 40;

    /// Starts the app and goes home. A flag that reads as set may make it ask how to sign in, as it asks a
    /// device that once had a games account: the player goes on as a guest, whose id the file does not hold.
    void ComeHome() {
        Launch();
        SplashScreen::Instance()->GetSceneObject()->Destroy();
        const auto isHome = [this] { return IsIn<HomeGameState>() && !Get<TitleController>()->IsActive(); };
        for (int step = 0; step < MAX_STEPS_HOME && !isHome(); ++step) {
            Wait(0.5f);
            const std::vector<std::string> texts = Texts();
            if (std::ranges::find(texts, "Play as guest") != texts.end()) {
                TapText("Play as guest");
            } else if (IsShowing("TitleView.TapToContinueButton")) {
                Tap("TitleView.TapToContinueButton");
            }
        }
        WaitForHome();
    }
};

TEST_P(HostilePreferences, EveryStopIsReachedAndLeftWithoutAThrowOrAnError) {
    if (!IsSampled(GetParam().Name)) {
        GTEST_SKIP() << "soak plays this kind: HOSTILE_PREFERENCES=all";
    }
    SetLevel(30);
    StartAtHome();
    // Soak takes the tour first, so that the file also holds the keys of the ids that the screens name.
    if (IsSoaked()) {
        PlayRound();
        ASSERT_FALSE(HasFatalFailure());
    }
    const std::vector<std::string> keys = PreferenceKeysOf(Get<PlayerDomainController>()->Record().id());
    Quit();
    EXPECT_GT(FillPreferences(Engine::Folders::Data() / "preferences.json", GetParam().Value(), keys),
              static_cast<int>(keys.size()));
    ComeHome();
    std::vector<std::string> thrown;
    const std::vector<std::string> visited = PlayRound([&](const std::string& stop) {
        Settle();
        for (const std::string& exception : Exceptions()) {
            thrown.push_back(stop + " > " + exception);
        }
    });
    EXPECT_FALSE(HasFatalFailure());
    EXPECT_THAT(visited, Not(IsEmpty()));
    EXPECT_THAT(thrown, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Preferences, HostilePreferences, testing::ValuesIn(HostilePreferenceKinds()),
                         [](const testing::TestParamInfo<HostilePreferenceKind>& info) {
                             return CaseNameOf(info.param);
                         });

}  // namespace
}  // namespace Taviolo
