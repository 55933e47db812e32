// A monkey: seeded random taps, drags, back presses and pauses, from home, while the server answers late now
// and then. Whatever it does, the app logs no exception and stays reachable.
//
// CI plays a few hundred inputs. MONKEY_INPUTS=N plays more, MONKEY_SEED=S repeats a run.

#include <cstdlib>
#include <random>

#include "engine/device/application.h"
#include "engine/render/screen.h"
#include "engine/ui/selectable.h"
#include "framework/states/application_lifecycle_actions.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

constexpr int CI_INPUTS = 250;
constexpr uint64_t CI_SEED = 20261228;

uint64_t Setting(const char* name, uint64_t fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::stoull(value) : fallback;
}

class Monkey : public Journey {
protected:
    void PlayOne() {
        const int roll = Dice(100);
        const std::vector<Ref<Selectable>> reachable = Reachable();
        if (roll < 60 && !reachable.empty()) {
            User().Tap(reachable[Dice(reachable.size())]);
        } else if (roll < 72) {
            User().TapAt(Vector2{Real(0.0f, 1.0f), Real(0.0f, 1.0f)} * Screen::Size());
        } else if (roll < 84 && !reachable.empty()) {
            const Vector2 offset = Vector2{Real(-0.5f, 0.5f), Real(-0.5f, 0.5f)} * Screen::Size();
            User().Drag(reachable[Dice(reachable.size())], offset, Real(0.05f, 0.6f));
        } else if (roll < 90) {
            User().PressBack();
        } else {
            Wait(Real(0.0f, 3.0f));
        }
        if (Dice(4) == 0) {
            // Now and then one of the next few answers comes late.
            Server().InjectAt(static_cast<int>(Dice(3)),
                              Fault::Delay(TimeSpan::FromSeconds(Real(0.5f, 8.0f))));
        }
        Step(1 + static_cast<int>(Dice(12)));
        if (Application::IsPaused()) {
            // The back key sent the app away: the player comes back to it.
            Application::SetPaused(false);
            Dispatch(DApplicationFocusAction{.Focus = true});
        }
    }

    size_t Dice(size_t sides) { return std::uniform_int_distribution<size_t>(0, sides - 1)(_random); }
    float Real(float from, float to) { return std::uniform_real_distribution<float>(from, to)(_random); }

    std::mt19937_64 _random;
};

TEST_F(Monkey, RandomInputsFromHomeLeaveTheAppWhole) {
    const uint64_t seed = Setting("MONKEY_SEED", CI_SEED);
    const uint64_t inputs = Setting("MONKEY_INPUTS", CI_INPUTS);
    _random.seed(seed);
    AllowErrors();
    SetLevel(30);
    StartAtHome();
    for (uint64_t input = 0; input < inputs; ++input) {
        SCOPED_TRACE(Format("MONKEY_SEED={0}, input {1}", seed, input));
        try {
            PlayOne();
        } catch (const std::exception& error) {
            FAIL() << error.what() << ". " << DescribeScreen();
        }
        ASSERT_THAT(Exceptions(), testing::IsEmpty()) << DescribeScreen();
    }
}

}  // namespace
}  // namespace Taviolo
