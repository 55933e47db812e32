/*
 * Brings the game to a chosen screen by preparing the player, starting at home and going on from
 * there, then lets time pass until the screen is still. Preparation comes before Begin, which
 * stops the background downloads and opens the window, so the way and the final wait run with the
 * window open; the arena lobby alone orders this differently. OpenDialog and AskToQuit continue
 * from a screen that is already up, and LeaveAlone measures one left untouched.
 */
#include "support/scene_screens.h"

#include <algorithm>

#include "engine/render/render_counters.h"
#include "framework/assets/asset_downloader.h"
#include "framework/views/view.h"
#include "framework/views/view_controller.h"
#include "player/model/player_domain_controller.h"
#include "support/allocation_count.h"
#include "support/sample_gamedata.h"
#include "units/details/unit_details_game_state.h"

namespace Taviolo {
namespace {

/// Enough for every picture that the screen shows to have gone to the driver, and for what it opens with
/// to have ended.
constexpr float SCENE_WARM_UP_S = 3.0f;

}  // namespace

void SceneScreens::OpenClubWarMap() {
    constexpr int WAR_LEVEL = 12;
    SetLevel(WAR_LEVEL);
    Begin();
    JoinClubFromHome();
    Tap("ClubHubView.ClubWarButton");
    WaitForView("ClubWarView");
    Settled();
}

void SceneScreens::OpenHome() {
    constexpr float BANNER_TURNED_S = 32;
    SetLevel(2);
    Begin();
    Wait(BANNER_TURNED_S);
}

void SceneScreens::OpenHeroScreen() {
    BecomeSeasonedPlayer();
    Begin();
    // Enters the state directly instead of by taps. The player's id is read after Begin, once the
    // game has started.
    Enter<UnitDetailsGameState>(
        New<UnitDetailsGameState::Context>(Get<PlayerDomainController>()->Record().id(), Sample::PASK));
    WaitForView("UnitDetailsView");
    Settled();
}

void SceneScreens::OpenCampaignMap() {
    BecomeSeasonedPlayer();
    Begin();
    OpenHeroesCampaign();
    PressBack();
    WaitUntilGone("CampaignNodeDetailsView");
    Settled();
}

void SceneScreens::OpenTower() {
    BecomeSeasonedPlayer();
    Begin();
    OpenTheTowers();
    OpenTheFirstTowersMap();
    WaitForTower();
    Settled();
}

void SceneScreens::OpenExpeditionFloorSelect() {
    BecomeSeasonedPlayer();
    SetOutOnTheExpedition();
    Begin();
    OpenExpeditionFloors();
    Settled();
}

void SceneScreens::OpenExpeditionBoardScreen() {
    BecomeSeasonedPlayer();
    SetOutOnTheExpedition();
    Begin();
    OpenExpeditionBoard();
    Settled();
}

void SceneScreens::OpenCoopHub() {
    StartTheRaidsTier(0);
    Begin();
    Tap("HomeView.ClubDungeonButton");
    WaitForView("RaidSelectView");
    Settled();
}

// Does without Begin: the downloads are stopped and the window opened only after OpenArenaSquad
// has returned.
void SceneScreens::OpenArenaLobby() {
    OpenArenaSquad();
    Get<IAssetDownloader>()->StopBackgroundDownloads();
    OpenWindow();
    Settled();
}

void SceneScreens::OpenLimitedTimeArena() {
    BecomeSeasonedPlayer();
    Begin();
    OpenLimitedTimeArenaLobby();
    Settled();
}

void SceneScreens::OpenDialog(const std::string& button) {
    Tap(button);
    WaitForCover();
}

void SceneScreens::AskToQuit() {
    PressBack();
    WaitForCover();
}

// Compares the counters before and after each step. If only the second of three frames allocates,
// allocating holds {1}.
SceneScreens::StillFrames SceneScreens::LeaveAlone(int frames) {
    StillFrames still;
    for (int frame = 0; frame < frames; ++frame) {
        const int64_t drawnBefore = Engine::RenderStats::FramesDrawn();
        const int64_t allocationsBefore = Engine::AllocationCount();
        Step();
        if (Engine::AllocationCount() != allocationsBefore) {
            // Lives to the end of the block, to keep the vector's own growth out of the allocation
            // count.
            const Engine::UncountedAllocations uncounted;
            still.allocating.push_back(frame);
        }
        // Adds at most one for a step, even if the counter moved by more.
        still.drawn += Engine::RenderStats::FramesDrawn() > drawnBefore ? 1 : 0;
    }
    return still;
}

void SceneScreens::Begin() {
    StartAtHome();
    Get<IAssetDownloader>()->StopBackgroundDownloads();
    OpenWindow();
}

void SceneScreens::Settled() {
    Wait(SCENE_WARM_UP_S);
}

// A view that already covers the scene ends the wait at once, so the screen beneath the expected
// dialog must not cover it.
void SceneScreens::WaitForCover() {
    WaitUntil(
        [this] {
            // The order matters: null entries and views without fields are passed over before
            // being asked whether they show or cover.
            return std::ranges::any_of(Get<ViewController>()->Views(), [](const Ref<AView>& view) {
                return view && view->HasFields() && view->IsShowing() && view->CoversTheScene();
            });
        },
        "a dialog over the screen");
    Settled();
}

}  // namespace Taviolo
