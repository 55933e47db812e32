// A monkey: seeded random taps, drags, back presses and pauses, from home or from a new player's first
// launch, while the server answers late now and then. Whatever it does, the app logs no exception, asks the
// server nothing that a correct client could not ask, stays reachable, and never holds the player on one
// unchanging screen, such as a retry dialog that each retry brings back.
//
// Now and then it rests, as a player who puts the phone down: the screen then builds only the few views that
// finish what the last input began, not one after another, and the objects alive at rest on a screen stay
// within a bound of the fewest seen there before. Both are counts, so a slow machine does not change them.
//
// CI plays a few hundred inputs. MONKEY_INPUTS=N plays more, MONKEY_SEED=S repeats a run, MONKEY_PROGRESS=N
// reports every N inputs.

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>

#include "app/kit/dialogs/system_dialog_manager.h"
#include "engine/render/screen.h"
#include "engine/ui/selectable.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view_census.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

constexpr int CI_INPUTS = 250;
constexpr uint64_t CI_SEED = 20261228;
constexpr uint64_t PROGRESS_INPUTS = 5000;
/// A player who taps at random leaves every screen long before this, unless the app holds them there.
constexpr uint64_t STUCK_INPUTS = 2000;
constexpr size_t DESCRIPTION_CHARACTERS = 160;
constexpr float LATEST_ANSWER_S = 8.0f;
/// The monkey rests after every so many inputs, the last of a CI run among them.
constexpr uint64_t REST_EVERY_INPUTS = 250;
constexpr float REST_S = 5.0f;
/// What a screen may still build at rest once its loads have settled: a toast, a popup that a reply opens.
constexpr uint64_t REST_VIEWS = 3;
/// A screen at rest may hold this many times the fewest objects it has held at rest before, and this many
/// more: its lists and pictures differ from visit to visit, but not by so much.
constexpr int LIVE_OBJECT_FACTOR = 2;
constexpr int LIVE_OBJECT_SLACK = 2000;

int LiveObjectTotal() {
    int total = 0;
    for (const auto& [type, count] : LiveObjectCounts()) {
        total += count;
    }
    return total;
}

uint64_t Setting(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::stoull(value) : fallback;
}

class Monkey : public Journey {
protected:
    void PlayOne() {
        const size_t roll = Dice(100);
        const bool wantsWidget = roll < 60 || (roll >= 72 && roll < 84);
        const Ref<Selectable> widget = wantsWidget ? AnyReachable() : nullptr;
        if (roll < 60 && widget) {
            User().Tap(widget);
        } else if (roll < 72) {
            User().TapAt(Vector2{Real(0.0f, 1.0f), Real(0.0f, 1.0f)} * Screen::Size());
        } else if (roll < 84 && widget) {
            const Vector2 offset = Vector2{Real(-0.5f, 0.5f), Real(-0.5f, 0.5f)} * Screen::Size();
            User().Drag(widget, offset, Real(0.05f, 0.6f));
        } else if (roll < 90) {
            User().PressBack();
        } else {
            Wait(Real(0.0f, 3.0f));
        }
        if (Dice(4) == 0) {
            // Now and then one of the next few answers comes late.
            Server().InjectAt(static_cast<int>(Dice(3)),
                              Fault::Delay(TimeSpan::FromSeconds(Real(0.5f, LATEST_ANSWER_S))));
        }
        Step(1 + static_cast<int>(Dice(12)));
    }

    /// One of the widgets that a player could tap now, each as likely, or null. Most of a screen's widgets
    /// lie under a popup or outside a list's window, so it tries them in a random order rather than all of
    /// them.
    Ref<Selectable> AnyReachable() {
        std::vector<Ref<Selectable>> candidates = Interactable();
        while (!candidates.empty()) {
            const size_t pick = Dice(candidates.size());
            if (UiDriver::IsReachable(candidates[pick])) {
                return candidates[pick];
            }
            candidates[pick] = candidates.back();
            candidates.pop_back();
        }
        return nullptr;
    }

    /// What keeps a player on one screen: the state machine's transition and the system dialog on top.
    std::string DescribeHold() {
        std::string hold = Format("Transitioning: {0}.", Get<GameStateMachine>()->IsTransitioning());
        using Dialogs = SystemDialogManager;
        for (const char* id : {Dialogs::CONNECTION_FAILURE_DIALOG_ID, Dialogs::FATAL_ERROR_DIALOG_ID,
                               Dialogs::SERVER_MAINTENANCE_ID, Dialogs::INVALID_AUTH_TOKEN_DIALOG_ID,
                               Dialogs::UPDATE_REQUIRED_DIALOG_ID, Dialogs::PLAYER_BANNED_DIALOG_ID,
                               Dialogs::DISK_FULL_DIALOG_ID, Dialogs::ASSET_BUNDLE_FAIL_DIALOG_ID,
                               Dialogs::AUTO_AUTH_TIMED_OUT_DIALOG_ID, Dialogs::ACCOUNT_DELETED_DIALOG_ID}) {
            if (Get<Dialogs>()->IsShowing(id)) {
                hold += Format(" System dialog: {0}.", id);
            }
        }
        if (View("SystemDialogView")) {
            const testing::AssertionResult reach = UiDriver::CanReach(Find("SystemDialogView.ButtonOne"));
            hold += reach ? " Its button can be reached."
                          : Format(" Its button is out of reach: {0}", reach.message());
        }
        return hold;
    }

    /// Rests, and says what the app did meanwhile that it should not have.
    void Rest() {
        // First the late answers land, and what they start plays out.
        Server().ClearFaults();
        Wait(LATEST_ANSWER_S);
        Settle();
        const uint64_t builtBefore = UI::ViewCensus::Built();
        Wait(REST_S);
        const uint64_t built = UI::ViewCensus::Built() - builtBefore;
        const std::string described = DescribeScreen();
        EXPECT_LE(built, REST_VIEWS) << "The app has built " << built << " views in " << REST_S
                                     << " s while nothing was tapped. " << described;

        const std::string screen = described.substr(0, described.find(" Texts:"));
        const int live = LiveObjectTotal();
        const auto fewest = _fewestAtRest.try_emplace(screen, live).first;
        EXPECT_LE(live, LIVE_OBJECT_FACTOR * fewest->second + LIVE_OBJECT_SLACK)
            << "The live objects have grown from " << fewest->second << " to " << live
            << " on the same screen at rest. " << described;
        fewest->second = std::min(fewest->second, live);
    }

    /// Plays the monkey's inputs from where the app is, with the random generator seeded so.
    void PlayInputs(uint64_t seed) {
        const uint64_t inputs = Setting("MONKEY_INPUTS", CI_INPUTS);
        const uint64_t progressInputs = Setting("MONKEY_PROGRESS", PROGRESS_INPUTS);
        _random.seed(seed);
        const auto start = std::chrono::steady_clock::now();
        std::string screen;
        uint64_t sameScreenInputs = 0;
        for (uint64_t input = 0; input < inputs; ++input) {
            SCOPED_TRACE(Format("MONKEY_SEED={0}, input {1}", seed, input));
            try {
                PlayOne();
            } catch (const std::exception& error) {
                FAIL() << error.what() << ". " << DescribeScreen();
            }
            if ((input + 1) % REST_EVERY_INPUTS == 0) {
                Rest();
                ASSERT_FALSE(HasFailure());
            }
            ASSERT_THAT(Exceptions(), testing::IsEmpty()) << DescribeScreen();
            ASSERT_THAT(ClientFaults(), testing::IsEmpty()) << DescribeScreen();
            const std::string described = DescribeScreen();
            sameScreenInputs = described == screen ? sameScreenInputs + 1 : 0;
            screen = described;
            ASSERT_LT(sameScreenInputs, STUCK_INPUTS)
                << "The app has kept the player on one screen. " << screen << "\n"
                << DescribeHold();
            if ((input + 1) % progressInputs == 0) {
                // A long run says how far it has come, so that a slow one shows where it spends its time.
                const double seconds =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                std::cout << Format("Monkey: {0} inputs in {1:0} s, {2} live objects, {3} views built. {4}\n",
                                    input + 1, seconds, LiveObjectTotal(), UI::ViewCensus::Built(),
                                    screen.substr(0, DESCRIPTION_CHARACTERS))
                          << std::flush;
            }
        }
    }

    size_t Dice(size_t sides) { return std::uniform_int_distribution<size_t>(0, sides - 1)(_random); }
    float Real(float from, float to) { return std::uniform_real_distribution<float>(from, to)(_random); }

    std::mt19937_64 _random;
    /// By the state and views of each screen that the monkey has rested on.
    std::map<std::string, int> _fewestAtRest;
};

TEST_F(Monkey, RandomInputsFromHomeLeaveTheAppWhole) {
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    PlayInputs(Setting("MONKEY_SEED", CI_SEED));
}

// A new player's first launch: the intro, the sign-in, the first battle behind the title and its guidance,
// its victory with the offer to skip the tutorial, the name, and home's first tips. Each of them takes only
// some taps, and holds the rest.
TEST_F(Monkey, RandomInputsFromTheFirstLaunchLeaveTheAppWhole) {
    AllowErrors();
    Launch();
    PlayInputs(Setting("MONKEY_SEED", CI_SEED + 1));
}

}  // namespace
}  // namespace Taviolo
