// The screens with a scene, drawn at sixty frames a second as the game runs them while nobody touches them:
// each at rest, and again under its most common dialog. Nothing on them moves, so they are drawn no more
// than what changes asks for; see MeasureDrawnFrames.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "drawn_frames.h"
#include "framework/assets/asset_downloader.h"
#include "support/engine/test_device.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

/// Enough for every picture that the screen shows to have gone to the driver, and for what it opens with
/// (a popup's entrance, the camera's settling) to have ended.
constexpr float SCENE_WARM_UP_S = 3.0f;
constexpr int DRAWN_WARM_UP_FRAMES = 30;

/// The real app, on a screen with a scene that it reaches by real taps, drawn into a hidden window.
class SceneScreen final : public Journey {
public:
    /// The club war's map of a member of a club, while its registration is open.
    void OpenClubWarMap() {
        constexpr int WAR_LEVEL = 12;
        SetLevel(WAR_LEVEL);
        StartAtHome();
        // The bundles' background downloads are the downloader's frames, not the screen's.
        Get<IAssetDownloader>()->StopBackgroundDownloads();
        _window.emplace();
        JoinClubFromHome();
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
        Wait(SCENE_WARM_UP_S);
    }

    /// Opens a dialog over the screen by a tap, and waits for it to stand.
    void OpenDialog(const std::string& button, const std::string& view) {
        Tap(button);
        WaitForView(view);
        Wait(SCENE_WARM_UP_S);
    }

    using Journey::Step;

private:
    void TestBody() override {}

    std::optional<DrawnWindow> _window;
};

void DrawnClubWarMapAtRest(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    SceneScreen screen;
    screen.OpenClubWarMap();
    MeasureDrawnFrames(state, [&] { screen.Step(); }, DRAWN_WARM_UP_FRAMES, Pace::SixtyHertz);
}
BENCHMARK(DrawnClubWarMapAtRest)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond);

/// Under "Join the War".
void DrawnClubWarMapUnderDialog(benchmark::State& state) {
    const Engine::Testing::TestDevice device;
    SceneScreen screen;
    screen.OpenClubWarMap();
    screen.OpenDialog("ClubWarView.MemberRegisterButton", "ClubWarMemberRegisterPopupView");
    MeasureDrawnFrames(state, [&] { screen.Step(); }, DRAWN_WARM_UP_FRAMES, Pace::SixtyHertz);
}
BENCHMARK(DrawnClubWarMapUnderDialog)->Iterations(DRAWN_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Taviolo
