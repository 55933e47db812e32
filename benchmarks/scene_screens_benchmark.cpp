// The screens with a scene, drawn at sixty frames a second as the game runs them while nobody touches them:
// each at rest, and again under its most common dialog. Nothing on them moves but what their art asks to,
// so they are drawn no more than what changes asks for; see MeasureDrawnFrames.

#include <benchmark/benchmark.h>

#include <optional>

#include "drawn_frames.h"
#include "support/engine/test_device.h"
#include "support/scene_screens.h"

namespace Taviolo {
namespace {

constexpr int DRAWN_WARM_UP_FRAMES = 30;

/// The real app, on a screen with a scene that it reaches by the ways a player takes, drawn into a hidden
/// window.
class SceneScreen final : public SceneScreens {
public:
    using Journey::Step;

private:
    void TestBody() override {}
    void OpenWindow() override { _window.emplace(); }

    std::optional<DrawnWindow> _window;
};

void Measure(benchmark::State& state, SceneScreen& screen) {
    MeasureDrawnFrames(state, [&] { screen.Step(); }, DRAWN_WARM_UP_FRAMES, Pace::SixtyHertz);
}

/// A row at rest, and one under the dialog that `button` opens.
#define SCENE_ROWS(SCREEN, OPEN, BUTTON)                                                       \
    void Drawn##SCREEN##AtRest(benchmark::State& state) {                                      \
        const Engine::Testing::TestDevice device;                                              \
        SceneScreen screen;                                                                    \
        screen.OPEN();                                                                         \
        Measure(state, screen);                                                                \
    }                                                                                          \
    BENCHMARK(Drawn##SCREEN##AtRest)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond); \
    void Drawn##SCREEN##UnderDialog(benchmark::State& state) {                                 \
        const Engine::Testing::TestDevice device;                                              \
        SceneScreen screen;                                                                    \
        screen.OPEN();                                                                         \
        screen.OpenDialog(BUTTON);                                                             \
        Measure(state, screen);                                                                \
    }                                                                                          \
    BENCHMARK(Drawn##SCREEN##UnderDialog)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond)

// Under "Join the War".
SCENE_ROWS(ClubWarMap, OpenClubWarMap, "ClubWarView.MemberRegisterButton");
// Under Settings.
SCENE_ROWS(Home, OpenHome, "HudView.SettingsButton");
// Under Training.
SCENE_ROWS(HeroScreen, OpenHeroScreen, "UnitDetailsView.TrainButton");
SCENE_ROWS(CampaignMap, OpenCampaignMap, "CampaignView.InfoButton");
SCENE_ROWS(Tower, OpenTower, "TowerView.InfoButton");
SCENE_ROWS(ExpeditionFloorSelect, OpenExpeditionFloorSelect, "ExpeditionFloorSelectView.InfoButton");
SCENE_ROWS(ExpeditionBoard, OpenExpeditionBoardScreen, "ExpeditionBoardView.InfoButton");
SCENE_ROWS(CoopHub, OpenCoopHub, "RaidSelectView.InfoButton");
SCENE_ROWS(ArenaLobby, OpenArenaLobby, "PvpLobbyView.SeasonRewardsButton");
SCENE_ROWS(LimitedTimeArena, OpenLimitedTimeArena, "LtaPvpLobbyView.RewardsButton");

/// Home under the question whether to quit.
void DrawnHomeUnderQuitQuestion(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    SceneScreen screen;
    screen.OpenHome();
    screen.AskToQuit();
    Measure(state, screen);
}
BENCHMARK(DrawnHomeUnderQuitQuestion)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo
