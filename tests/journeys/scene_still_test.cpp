// A scene under a popup or a dialog stands still: a still of it as the cover came stands beneath the cover,
// its cameras draw nothing meanwhile, and they draw again in the frame in which the cover goes.

#include <algorithm>

#include "engine/animation/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/render_counters.h"
#include "engine/render/screen.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/raw_image.h"
#include "framework/assets/asset_downloader.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

constexpr int WAR_LEVEL = 12;
constexpr int FRAMES = 30;

class SceneStillJourney : public Journey {
protected:
    void OpenClubWarMap() {
        SetLevel(WAR_LEVEL);
        StartAtHome();
        Get<IAssetDownloader>()->StopBackgroundDownloads();
        JoinClubFromHome();
        Tap("ClubHubView.ClubWarButton");
        WaitForView("ClubWarView");
    }

    /// What the cameras drew in one frame, stepped.
    int64_t StepCountingSceneDraws() {
        int64_t draws = 0;
        Engine::RenderStats::WatchShares([&draws](const Engine::DrawnShare&) { ++draws; });
        Step();
        Engine::RenderStats::WatchShares(nullptr);
        return draws;
    }

    /// What the cameras drew in `FRAMES` frames, while something of the scene turns on its own, as water or a
    /// flag does: a frame that draws the scene then draws it anew.
    int64_t SceneDraws() {
        const Ref<Camera> camera = Camera::Main();
        int64_t draws = 0;
        for (int frame = 0; frame < FRAMES; ++frame) {
            if (camera) {
                camera->GetTransform()->Rotate({0.0f, 0.01f, 0.0f});
            }
            draws += StepCountingSceneDraws();
        }
        return draws;
    }

    static bool IsAnyCameraHeld() {
        return std::ranges::any_of(Camera::All(), [](const Camera* camera) { return camera->IsHeld; });
    }
};

TEST_F(SceneStillJourney, TheWarMapUnderAPopupIsNotDrawnAndIsDrawnAgainTheFrameItGoes) {
    ASSERT_NO_FATAL_FAILURE(OpenClubWarMap());
    const Engine::Window window({.width = 640, .height = 360, .isHidden = true});
    ASSERT_GT(SceneDraws(), 0) << "the map is drawn while nothing covers it";
    EXPECT_FALSE(IsAnyCameraHeld());

    Tap("ClubWarView.MemberRegisterButton");
    WaitForView("ClubWarMemberRegisterPopupView");
    EXPECT_EQ(SceneDraws(), 0) << "the map is drawn under Join the War";
    EXPECT_TRUE(IsAnyCameraHeld());
    const Ref<SceneObject> stillObject = SceneObject::Find("Scene Still/Still");
    ASSERT_TRUE(stillObject);
    const Ref<RawImage> still = stillObject->GetComponent<RawImage>();
    ASSERT_TRUE(still);
    ASSERT_TRUE(still->IsActiveAndEnabled());
    ASSERT_TRUE(still->GetTexture());
    EXPECT_EQ(still->GetTexture()->Width(), Screen::Width());
    EXPECT_EQ(still->GetTexture()->Height(), Screen::Height());

    // A window of another shape has the still taken again, of the scene framed for it.
    Screen::SetNativeSize(Screen::NativeWidth() + 40, Screen::NativeHeight());
    WaitUntil([&] { return still->GetTexture() && still->GetTexture()->Width() == Screen::Width(); },
              "a still of the new shape");
    EXPECT_EQ(SceneDraws(), 0);
    Screen::SetNativeSize(Screen::NativeWidth() - 40, Screen::NativeHeight());
    WaitUntil([&] { return still->GetTexture() && still->GetTexture()->Width() == Screen::Width(); },
              "a still of the first shape");

    // The popup may go within the back key's frames: the first drawn without it draws the map, and a still
    // map is then shown again as it stands.
    int64_t drawsAsItGoes = 0;
    Engine::RenderStats::WatchShares([&drawsAsItGoes](const Engine::DrawnShare&) { ++drawsAsItGoes; });
    PressBack();
    for (int frame = 0; frame < 5 * FRAMES && IsShowing("ClubWarMemberRegisterPopupView"); ++frame) {
        Step();
    }
    Engine::RenderStats::WatchShares(nullptr);
    ASSERT_FALSE(IsShowing("ClubWarMemberRegisterPopupView"));
    EXPECT_GT(drawsAsItGoes, 0) << "the map is drawn again as the popup goes";
    EXPECT_FALSE(IsAnyCameraHeld());
    EXPECT_FALSE(still->IsActiveAndEnabled());
    EXPECT_GT(SceneDraws(), 0);
}

// What moves by itself in the map, as sparks that fly up from a base, stands still under a popup, since the
// still shows it as it was, and goes on from there in the frame in which the popup goes.
TEST_F(SceneStillJourney, WhatMovesInTheMapStandsStillUnderAPopupAndGoesOnAsItGoes) {
    ASSERT_NO_FATAL_FAILURE(OpenClubWarMap());
    const Engine::Window window({.width = 640, .height = 360, .isHidden = true});
    const Ref<SceneObject> world = SceneObject::Find("Scene/World");
    ASSERT_TRUE(world);
    const Ref<Engine::ParticleSystem> sparks =
        SceneObject::Create("Sparks", world->GetTransform())->AddComponent<Engine::ParticleSystem>();
    sparks->Loop = true;
    sparks->Rate = 60;
    sparks->Lifetime = Engine::FloatRange{100, 100};
    sparks->Play();
    Step(FRAMES);
    ASSERT_GT(sparks->ParticleCount(), 0);

    Tap("ClubWarView.MemberRegisterButton");
    WaitForView("ClubWarMemberRegisterPopupView");
    Step();
    const int held = sparks->ParticleCount();
    Step(FRAMES);
    EXPECT_EQ(sparks->ParticleCount(), held) << "sparks fly under the popup";

    PressBack();
    WaitUntilGone("ClubWarMemberRegisterPopupView");
    Step(FRAMES);
    EXPECT_GT(sparks->ParticleCount(), held) << "the sparks go on once the popup has gone";
}

// The map's lines, water and air stand still while nobody touches it, so that its frames are shown again
// but for the second's tick of its countdown.
TEST_F(SceneStillJourney, TheWarMapThatNothingMovesIsNotDrawnAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenClubWarMap());
    const Engine::Window window({.width = 640, .height = 360, .isHidden = true});
    constexpr float SETTLING_S = 3;
    Wait(SETTLING_S);
    constexpr int SECOND_OF_FRAMES = 60;
    const int64_t drawnBefore = Engine::RenderStats::FramesDrawn();
    for (int frame = 0; frame < SECOND_OF_FRAMES; ++frame) {
        Step();
    }
    EXPECT_LE(Engine::RenderStats::FramesDrawn() - drawnBefore, 2) << "frames of a second drawn";
}

TEST_F(SceneStillJourney, WithoutAWindowNothingIsHeld) {
    ASSERT_NO_FATAL_FAILURE(OpenClubWarMap());
    Tap("ClubWarView.MemberRegisterButton");
    WaitForView("ClubWarMemberRegisterPopupView");
    EXPECT_FALSE(IsAnyCameraHeld());
}

}  // namespace
}  // namespace Taviolo
