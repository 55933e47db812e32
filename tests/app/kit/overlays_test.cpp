#include "app/kit/backdrop/backdrop_controller.h"
#include "app/kit/backdrop/backdrop_view.h"
#include "app/kit/downloads/download_overlay_controller.h"
#include "app/kit/downloads/download_overlay_view.h"
#include "app/kit/scrims/backdrop_scrim_view.h"
#include "app/kit/scrims/loading_scrim_view.h"
#include "app/kit/scrims/scrim_controller.h"
#include "engine/ui/graphic_raycaster.h"
#include "kit_fixture.h"

namespace Taviolo {
namespace {

using OverlayTest = KitFixture;

TEST_F(OverlayTest, TheLoadingScrimBlocksAtOnceButShowsOnlyAfterItsDelay) {
    Start(Get<ScrimController>());
    const auto& scrim = View<LoadingScrimView>()->Fields();
    for (int pass = 0; pass < 2; ++pass) {
        Dispatch(DShowScrimAction{});
        Wait(0.3f);
        EXPECT_TRUE(GraphicRaycaster::Raycast({20, 20}));
        EXPECT_EQ(scrim.CanvasGroup->Alpha(), 0);
        Wait(1);
        EXPECT_EQ(scrim.CanvasGroup->Alpha(), 1);
        Dispatch(DShowScrimAction{});
        Dispatch(DHideScrimsAction{});
        EXPECT_FALSE(GraphicRaycaster::Raycast({20, 20}));
    }
    Dispatch(DShowScrimAction{ScrimOptions::Immediate, "Wait {0} s", 5.0f});
    EXPECT_EQ(scrim.CanvasGroup->Alpha(), 1);
    EXPECT_EQ(scrim.Label->Text(), "Wait 5 s");
}

TEST_F(OverlayTest, TheBackdropScrimFadesOutUnlessItIsAskedForAgain) {
    Start(Get<ScrimController>());
    const auto cover = View<BackdropScrimView>();
    Dispatch(DShowScrimAction::ForStateChange());
    Dispatch(DHideScrimsAction{});
    Wait(0.1f);
    EXPECT_TRUE(cover->IsHiding());
    EXPECT_LT(cover->Fields().CanvasGroup->Alpha(), 1);

    Dispatch(DShowScrimAction::ForStateChange());
    Wait(1);
    EXPECT_TRUE(cover->IsShowing());
    EXPECT_EQ(cover->Fields().CanvasGroup->Alpha(), 1);
    Dispatch(DHideScrimsAction{});
    Wait(1);
    EXPECT_FALSE(cover->IsShowing());
}

TEST_F(OverlayTest, DownloadsShowOnceTheyAddUpAndGoWhenAllHaveFinished) {
    using enum DBundleDownloadStatus::Status;
    constexpr uint64_t MB = 1024 * 1024;
    Start(Get<DownloadOverlayController>());
    const auto overlay = View<DownloadOverlayView>();
    const auto report = [&](const char* bundle, DBundleDownloadStatus::Status status, uint64_t megabytes) {
        Dispatch(DBundleDownloadStatus{bundle, status, megabytes * MB, 2 * MB});
        Wait(1);
    };
    for (int pass = 0; pass < 2; ++pass) {
        report("a", Downloading, 1);
        EXPECT_FALSE(overlay->IsShowing());
        report("b", Downloading, 1);
        report("a", Finished, 2);
        EXPECT_EQ(overlay->Fields().ProgressLabel->Text(), "3.0 of 4.0 MB");
        EXPECT_GT(overlay->Fields().Container->ScreenBounds().y, 0);
        report("b", Finished, 2);
        EXPECT_FALSE(overlay->GetSceneObject()->IsActiveSelf());
    }
}

TEST_F(OverlayTest, TheBackdropsStarsMoveOnlyWhileTheirPatternIsOn) {
    Start(Get<BackdropController>())->Show(true);
    const auto stars = View<BackdropView>()->GetSceneObject()->GetComponentsInChildren<BackdropStar>();
    ASSERT_EQ(stars.size(), 34u);
    const auto position = [&] { return stars.back()->Position(); };

    Dispatch(DBackdropViewShowPatternAction{DBackdropViewShowPatternAction::ANIMATED_STARS, false});
    const Vector2 start = position();
    Wait(10);
    EXPECT_EQ(position(), start);
    for (const int index : {-1, 3, DBackdropViewShowPatternAction::ANIMATED_STARS}) {
        Dispatch(DBackdropViewShowPatternAction{index, true});
    }
    Wait(10);
    EXPECT_GT(position().y, start.y);
}

}  // namespace
}  // namespace Taviolo
