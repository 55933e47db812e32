// The explorer: from a started game, it plays the whole game by taps, drags, text, the back key and waits,
// preferring what it has not reached, and moves the player's world between its walks as a player's life
// would. Every check of `StepChecks` holds after each step. At its end it prints what it covered and lists
// what it never reached, with why.
//
// CI plays a short seed. EXPLORER_STEPS=N plays more, EXPLORER_SEED=S another seed, EXPLORER_CASE=N stops
// after the step that a finding names; EXPLORER_UNREACHED=1 lists what was not reached.

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "support/engine/case_watchdog.h"
#include "support/explorer.h"

namespace Taviolo {
namespace {

constexpr uint64_t CI_SEED = 20270104;
constexpr int CI_STEPS = 90;
/// What a step may take at most, a battle played out among them, and the start besides.
constexpr std::chrono::seconds STEP_TIME_LIMIT{4};
constexpr std::chrono::seconds START_TIME_LIMIT{120};

uint64_t Setting(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::stoull(value) : fallback;
}

class Explorers : public Explorer {};

/// A check that plugs in as every other does, counting the steps it sees while a case of this file watches.
struct CountedSteps {
    static inline bool IsCounting = false;
    static inline std::vector<StepChecks::Step::Kind> Seen;
};

const bool COUNTED_STEPS_REGISTERED =
    StepChecks::Add("counted by the explorer's test", [](StepChecks::Sight&, const StepChecks::Step& step) {
        if (CountedSteps::IsCounting) {
            CountedSteps::Seen.push_back(step.What);
        }
        return std::vector<std::string>{};
    });

TEST_F(Explorers, ACheckRegisteredOnceRunsAfterEveryStep) {
    ASSERT_TRUE(COUNTED_STEPS_REGISTERED);
    const std::vector<std::string> names = StepChecks::Names();
    EXPECT_THAT(names, testing::IsSupersetOf({"no silent control", "every greyed control says why",
                                              "one change for one tap", "no client fault", "no exception",
                                              "no scrim left", "a way on", "kept gains", "shown counts",
                                              "counted by the explorer's test"}));
    EXPECT_THROW(StepChecks::Add("no exception", {}), std::logic_error);
    StartTour();
    CountedSteps::IsCounting = true;
    Explore(CI_SEED, 5);
    CountedSteps::IsCounting = false;
    EXPECT_EQ(CountedSteps::Seen.size(), 5u);
}

// A greyed page button of the friends' search says why with an alert; tapped again while that alert plays,
// it plays it again, which had moved before the tap too: the step still counts what the tap said.
TEST_F(Explorers, AGreyedButtonTappedAgainWhileItsAlertPlaysStillSaysWhy) {
    SetLevel(8);
    StartAtHome();
    Tap("HomeView.SocialButton");
    WaitForView("ClubListView");
    Tap("SocialTabView.FriendsTab");
    WaitForView("FriendsView");
    TypeInto("FriendsView.SearchInput", "");
    User().PressKey(Key::Enter);
    Settle();
    const std::string previous = "FriendsView.PrevPageSearchButton";
    ASSERT_FALSE(IsInteractable(previous));
    const StepChecks::Step first = TapAsAWalkDoes(previous);
    ASSERT_EQ(first.What, StepChecks::Step::Kind::TapOnOff);
    EXPECT_FALSE(first.Changed.empty());
    const StepChecks::Step again = TapAsAWalkDoes(previous);
    ASSERT_EQ(again.What, StepChecks::Step::Kind::TapOnOff);
    EXPECT_FALSE(again.Changed.empty()) << "the alert played again says why as the first did";
}

TEST_F(Explorers, EveryStepHoldsEveryCheck) {
    const int steps = static_cast<int>(Setting("EXPLORER_STEPS", CI_STEPS));
    Engine::Testing::LimitThisCase(START_TIME_LIMIT + STEP_TIME_LIMIT * steps);
    StartTour();
    Explore(Setting("EXPLORER_SEED", CI_SEED), steps, PlayersLife());
    std::cout << CoverageLine() << "\n";
    if (Setting("EXPLORER_UNREACHED", 0) != 0) {
        for (const std::string& unreached : Unreached()) {
            std::cout << "unreached: " << unreached << "\n";
        }
    }
    std::cout << std::flush;
}

}  // namespace
}  // namespace Taviolo
