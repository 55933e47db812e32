#include <benchmark/benchmark.h>
#include <malloc.h>

#include <fstream>
#include <set>
#include <string>

#include "battle/model/battle_hud_actions.h"
#include "engine/device/application.h"
#include "engine/ui/selectable.h"
#include "framework/states/application_lifecycle_actions.h"
#include "home/screen/home_game_state.h"
#include "support/battle_journey.h"
#include "support/engine/test_device.h"

namespace Taviolo {
namespace {

constexpr double KIB_PER_MB = 1024.0;
constexpr float HOME_IDLE_S = 32.0f;

/// A figure of /proc/self/status in kB, such as "VmHWM", or 0 when the system has none.
double StatusKib(const std::string& name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(name + ":")) {
            return std::stod(line.substr(name.size() + 1));
        }
    }
    return 0;
}

/// The names of the objects from the scene's root down to the widget's.
std::string PathOf(const Ref<Component>& widget) {
    std::string path;
    for (Ref<Transform> at = widget->GetTransform(); at; at = at->Parent()) {
        path = at->GetSceneObject()->Name() + (path.empty() ? "" : "/" + path);
    }
    return path;
}

/// Lets the peak of the resident memory start again from what the process holds now, once the free memory
/// of what ran before has gone back to the system.
void RestartPeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

/// The real app from a first start on a new device, through home, every screen and popup that home leads
/// to, a fight of five against five on auto battle with its results, and home again.
class MainLoop final : public BattleJourney {
public:
    /// How many of home's widgets have been tapped.
    size_t Visited() const { return _visited.size(); }

    void Play() {
        SetLevel(PLAYER_LEVEL);
        // Home's background downloads of the bundles go on meanwhile, as they would on a phone.
        StartAtHome();
        Wait(HOME_IDLE_S);
        VisitWhatHomeOpens();
        StartBattle({.Squad = {1001, 1002, 1003, 1004, 1005},
                     .Spells = {3001, 3002},
                     .Waves = {{MUDLING, CINDERLING, THORNLING, MUDLING, CINDERLING}}});
        WaitForTurn();
        Dispatch(DBattleAutoBattleAction{DBattleAutoBattleAction::Type::TogglePlay, true});
        WaitForTheEnd();
        Tap("BattleVictoryView.ContinueButton");
        WaitForHome();
        Wait(HOME_IDLE_S);
    }

private:
    /// Where most of home's widgets are open.
    static constexpr int PLAYER_LEVEL = 30;
    static constexpr int MAX_BACK_PRESSES = 6;

    /// Taps each widget of home once, and goes back home by the back key.
    void VisitWhatHomeOpens() {
        std::set<std::string>& visited = _visited;
        for (bool visiting = true; visiting;) {
            visiting = false;
            for (const Ref<Selectable>& widget : Reachable()) {
                const std::string path = PathOf(widget);
                if (!visited.insert(path).second) {
                    continue;
                }
                User().Tap(widget);
                Settle();
                for (int press = 0; press < MAX_BACK_PRESSES && !IsBackHome(path); ++press) {
                    PressBack();
                    if (Application::IsPaused()) {
                        Application::SetPaused(false);
                        Dispatch(DApplicationFocusAction{.Focus = true});
                        Settle();
                    }
                }
                WaitForHome();
                visiting = true;
                break;
            }
        }
    }

    /// At home, with nothing over the widget at that path.
    bool IsBackHome(const std::string& path) const {
        return IsIn<HomeGameState>() && std::ranges::any_of(Reachable(), [&](const Ref<Selectable>& widget) {
                   return PathOf(widget) == path;
               });
    }

    void TestBody() override {}

    std::set<std::string> _visited;
};

/// The peak of the resident memory over the frames of the main loop, without the drawing, in MB
/// (`peak_mb`), beside what the process held before the app started (`before_mb`) and the number of home's
/// widgets that were tapped on the way (`home_widgets_tapped`). The sandbox's servers live in the same
/// process and are counted too, so the app's own figure is a little lower. What the benchmarks before it
/// leave in the process counts as well: scripts/bench runs it in a process of its own.
void MainLoopPeakMemory(benchmark::State& state) {
    double peakKib = 0;
    double beforeKib = 0;
    size_t visited = 0;
    for ([[maybe_unused]] const auto iteration : state) {
        RestartPeakMemory();
        beforeKib = StatusKib("VmRSS");
        {
            const Engine::Testing::TestDevice device;
            MainLoop loop;
            loop.Play();
            peakKib = StatusKib("VmHWM");
            visited = loop.Visited();
        }
    }
    state.counters["peak_mb"] = peakKib / KIB_PER_MB;
    state.counters["before_mb"] = beforeKib / KIB_PER_MB;
    state.counters["home_widgets_tapped"] = static_cast<double>(visited);
}
BENCHMARK(MainLoopPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo
