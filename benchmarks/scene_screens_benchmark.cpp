// The screens with a scene, drawn at sixty frames a second as the game runs them while nobody touches them:
// each at rest, and again under its most common dialog. Nothing on them moves but what their art asks to,
// so they are drawn no more than what changes asks for; see MeasureDrawnFrames.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <string>

#include "drawn_frames.h"
#include "framework/assets/asset_downloader.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "player/model/player_domain_controller.h"
#include "support/battle_ways.h"
#include "support/engine/test_device.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"

namespace Taviolo {
namespace {

/// Enough for every picture that the screen shows to have gone to the driver, and for what it opens with
/// (a popup's entrance, the camera's settling) to have ended.
constexpr float SCENE_WARM_UP_S = 3.0f;
constexpr int DRAWN_WARM_UP_FRAMES = 30;

/// The real app, on a screen with a scene that it reaches by the ways a player takes, drawn into a hidden
/// window.
class SceneScreen final : public BattleWays {
public:
    /// The club war's map of a member of a club, while its registration is open.
    void OpenClubWarMap() {
        constexpr int WAR_LEVEL = 12;
        SetLevel(WAR_LEVEL);
        Begin();
        JoinClubFromHome();
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
        Settled();
    }

    /// Home as a new day finds it, its banner turning, once each of the banner's entries has shown once and
    /// so has loaded its picture and laid out its texts.
    void OpenHome() {
        constexpr float BANNER_TURNED_S = 32;
        SetLevel(2);
        Begin();
        Wait(BANNER_TURNED_S);
    }

    /// The hero screen of a hero of the player's.
    void OpenHeroScreen() {
        BecomeSeasonedPlayer();
        Begin();
        Enter<UnitDetailsGameState>(
            New<UnitDetailsGameState::Context>(Get<PlayerDomainController>()->Record().id(), Sample::PASK));
        WaitForView("UnitDetailsView");
        Settled();
    }

    /// The heroes' campaign's map, its battle's details closed.
    void OpenCampaignMap() {
        BecomeSeasonedPlayer();
        Begin();
        OpenHeroesCampaign();
        PressBack();
        WaitUntilGone("CampaignNodeDetailsView");
        Settled();
    }

    /// The first tower's map, beside the details of the floor that it has come to.
    void OpenTower() {
        BecomeSeasonedPlayer();
        Begin();
        OpenTheTowers();
        OpenTheFirstTowersMap();
        WaitForTower();
        Settled();
    }

    /// The expedition's floors, once the club has set out.
    void OpenExpeditionFloorSelect() {
        BecomeSeasonedPlayer();
        SetOutOnTheExpedition();
        Begin();
        OpenExpeditionFloors();
        Settled();
    }

    /// The board of the expedition's first floor.
    void OpenExpeditionBoardScreen() {
        BecomeSeasonedPlayer();
        SetOutOnTheExpedition();
        Begin();
        OpenExpeditionBoard();
        Settled();
    }

    /// The club's co-op hub, its raid running.
    void OpenCoopHub() {
        StartTheRaidsTier(0);
        Begin();
        Tap("HomeView.ClubDungeonButton");
        WaitForView("RaidSelectView");
        Settled();
    }

    /// The ranked arena's lobby over its squad screen.
    void OpenArenaLobby() {
        OpenArenaSquad();
        Settled();
    }

    /// The limited-time arena's lobby, once it has opened.
    void OpenLimitedTimeArena() {
        BecomeSeasonedPlayer();
        Begin();
        OpenLimitedTimeArenaLobby();
        Settled();
    }

    /// Opens a dialog over the screen by a tap, and waits for it to stand.
    void OpenDialog(const std::string& button) {
        Tap(button);
        WaitForCover();
    }

    /// Asks whether to quit, as the back key does at home.
    void AskToQuit() {
        PressBack();
        WaitForCover();
    }

    using Journey::Step;

private:
    void TestBody() override {}

    /// Starts at home, its bundles' downloads stopped (their frames are the downloader's, not the screen's),
    /// with the window open from then on.
    void Begin() {
        StartAtHome();
        Get<IAssetDownloader>()->StopBackgroundDownloads();
        _window.emplace();
    }

    void Settled() { Wait(SCENE_WARM_UP_S); }

    void WaitForCover() {
        WaitUntil(
            [this] {
                return std::ranges::any_of(Get<ViewController>()->Views(), [](const Ref<AView>& view) {
                    return view && view->HasFields() && view->IsShowing() && view->CoversTheScene();
                });
            },
            "a dialog over the screen");
        Settled();
    }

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
