/*
 * Drives the scrim, download overlay and backdrop controllers through dispatched actions, then
 * reads the resulting state from their views. Each test first passes its controller to the
 * fixture's Start, which initializes it, ticks it if it has a tick and shuts it down at the end.
 * The scrim tests mix two ways of asking for cover: plain show and hide actions, which have no
 * owner, and ScrimHold claims, which last until released, overwritten or destroyed. A raycast at
 * one fixed screen point tells whether the scrim takes taps, independently of whether it can be
 * seen.
 */
#include "app/kit/backdrop/backdrop_controller.h"
#include "app/kit/backdrop/backdrop_view.h"
#include "app/kit/downloads/download_overlay_controller.h"
#include "app/kit/downloads/download_overlay_view.h"
#include "app/kit/scrims/backdrop_scrim_view.h"
#include "app/kit/scrims/loading_scrim_view.h"
#include "app/kit/scrims/scrim_controller.h"
#include "engine/ui/graphic_raycaster.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_system.h"
#include "kit_fixture.h"

namespace Taviolo {
namespace {

using OverlayTest = KitFixture;

TEST_F(OverlayTest, TheLoadingScrimBlocksAtOnceButShowsOnlyAfterItsDelay) {
    Start(Get<ScrimController>());
    const auto& scrim = View<LoadingScrimView>()->Fields();
    // The second pass shows that a hide resets the delay: the first pass ends with an alpha of 1,
    // yet 0.3 s into the next show it must read 0 again.
    for (int pass = 0; pass < 2; ++pass) {
        Dispatch(DShowScrimAction{});
        Wait(0.3f);
        // The raycast hits while the alpha is still 0, so a quick wait blocks taps without a flash
        // of the scrim.
        EXPECT_TRUE(GraphicRaycaster::Raycast({20, 20}));
        EXPECT_EQ(scrim.CanvasGroup->Alpha(), 0);
        Wait(1);
        EXPECT_EQ(scrim.CanvasGroup->Alpha(), 1);
        // Shows without a holder are not counted: two are outstanding here, and the single hide
        // ends both.
        Dispatch(DShowScrimAction{});
        Dispatch(DHideScrimsAction{});
        EXPECT_FALSE(GraphicRaycaster::Raycast({20, 20}));
    }
    // Immediate skips the delay, so the alpha is checked with no wait. The number fills the
    // label's placeholder, and 5.0f reads as "5".
    Dispatch(DShowScrimAction{ScrimOptions::Immediate, "Wait {0} s", 5.0f});
    EXPECT_EQ(scrim.CanvasGroup->Alpha(), 1);
    EXPECT_EQ(scrim.Label->Text(), "Wait 5 s");
}

TEST_F(OverlayTest, TheLoadingScrimStaysUntilItsLastHolderLetsGo) {
    Start(Get<ScrimController>());
    const auto blocks = [] { return GraphicRaycaster::Raycast({20, 20}); };
    DispatchSystem* const dispatch = Get<DispatchSystem>().Get();

    {
        // The holds live in an inner block so that their destructors run before the last
        // expectation of the test.
        ScrimHold popup;
        ScrimHold purchase;
        popup.Take(dispatch);
        purchase.Take(dispatch);
        popup.Take(dispatch);  // a hold claims once
        popup.Release();
        EXPECT_TRUE(blocks()) << "one holder let go while another still waits";
        popup.Release();
        EXPECT_TRUE(blocks()) << "a second release of the same hold counted";
        // Only the purchase claim stands by now. A hide ends shows that have no holder and leaves
        // claims alone.
        Dispatch(DHideScrimsAction{});
        EXPECT_TRUE(blocks()) << "a hide from someone else took a held scrim away";
        purchase.Release();
        EXPECT_FALSE(blocks()) << "the last holder let go";

        // A show without a holder outlives a claim that ends before it, and goes with the next hide.
        Dispatch(DShowScrimAction{});
        popup.Take(dispatch);
        popup.Release();
        EXPECT_TRUE(blocks()) << "a claim let go took away a show that stands on its own";
        Dispatch(DHideScrimsAction{});
        EXPECT_FALSE(blocks());

        purchase.Take(dispatch);
        // The move hands the claim over without releasing it, so the source must report that it
        // holds nothing and its later Release must do nothing.
        ScrimHold moved = std::move(purchase);
        EXPECT_FALSE(purchase.IsHeld());
        purchase.Release();
        EXPECT_TRUE(blocks()) << "a moved-from hold let go of the claim it handed on";
        // Assigning an empty hold has to release the target's own claim first, or nobody would be
        // left to end it.
        moved = ScrimHold{};
        EXPECT_FALSE(blocks()) << "a hold overwritten kept its claim";

        // Taken again so that the end of the block destroys a hold with a live claim; the other
        // two are empty by now.
        popup.Take(dispatch);
        EXPECT_TRUE(blocks());
    }
    EXPECT_FALSE(blocks()) << "a holder destroyed mid-wait left the scrim standing";
}

// Whoever still waits under the scrim keeps its words on it.
TEST_F(OverlayTest, TheLoadingScrimKeepsTheLabelOfWhoStillWaits) {
    Start(Get<ScrimController>());
    const auto& scrim = View<LoadingScrimView>()->Fields();
    DispatchSystem* const dispatch = Get<DispatchSystem>().Get();
    ScrimHold reward;
    reward.Take(dispatch, {ScrimOptions::Immediate, "Checking {0} s", 8.0f});
    EXPECT_EQ(scrim.CanvasGroup->Alpha(), 1);
    EXPECT_EQ(scrim.Label->Text(), "Checking 8 s");
    EXPECT_FALSE(View<BackdropScrimView>()->IsShowing()) << "a claim without the backdrop raised it";

    // What comes later without words, in whichever order a slow frame puts it, covers the screen but keeps
    // the words of the claim that still waits.
    Dispatch(DShowScrimAction{});
    EXPECT_TRUE(scrim.LabelParent->IsActiveSelf()) << "a show without a label took the claim's words";
    EXPECT_EQ(scrim.Label->Text(), "Checking 8 s");
    Dispatch(DHideScrimsAction{});
    EXPECT_TRUE(scrim.LabelParent->IsActiveSelf());
    EXPECT_EQ(scrim.Label->Text(), "Checking 8 s");
    // This claim has no words and is held almost to the end, so that releasing the last labelled
    // claim can be seen to clear the label while the scrim stays up.
    ScrimHold request;
    request.Take(dispatch, {ScrimOptions::Immediate});
    EXPECT_TRUE(scrim.LabelParent->IsActiveSelf()) << "a claim without a label took the older claim's words";
    EXPECT_EQ(scrim.Label->Text(), "Checking 8 s");

    // From here the newest words win and each ending uncovers the ones before: "Buying" over
    // "Checking 8 s", then "Saving" from a show, back to "Buying" on the hide, and to "Checking 8
    // s" on the release.
    ScrimHold purchase;
    purchase.Take(dispatch, {ScrimOptions::None, "Buying"});
    EXPECT_EQ(scrim.Label->Text(), "Buying");
    Dispatch(DShowScrimAction{ScrimOptions::None, "Saving"});
    EXPECT_EQ(scrim.Label->Text(), "Saving") << "the newest words";
    Dispatch(DHideScrimsAction{});
    EXPECT_EQ(scrim.Label->Text(), "Buying");
    purchase.Release();
    EXPECT_EQ(scrim.Label->Text(), "Checking 8 s");
    reward.Release();
    EXPECT_FALSE(scrim.LabelParent->IsActiveSelf()) << "the words outlived their claim";
    EXPECT_TRUE(View<LoadingScrimView>()->IsShowing()) << "the claim without words still stands";
    request.Release();
    EXPECT_FALSE(GraphicRaycaster::Raycast({20, 20}));

    // Shows alone: each one's label replaces the last one's, and none switches the label off.
    Dispatch(DShowScrimAction{ScrimOptions::Immediate, "Loading"});
    EXPECT_EQ(scrim.Label->Text(), "Loading");
    Dispatch(DShowScrimAction{});
    EXPECT_FALSE(scrim.LabelParent->IsActiveSelf()) << "the show without a label";
    Dispatch(DHideScrimsAction{});
}

TEST_F(OverlayTest, TheBackdropScrimFadesOutUnlessItIsAskedForAgain) {
    Start(Get<ScrimController>());
    const auto cover = View<BackdropScrimView>();
    Dispatch(DShowScrimAction::ForStateChange());
    Dispatch(DHideScrimsAction{});
    Wait(0.1f);
    EXPECT_TRUE(cover->IsHiding());
    EXPECT_LT(cover->Fields().CanvasGroup->Alpha(), 1);

    // This show arrives in the middle of the fade and must cancel it. The wait of 1 s is long
    // enough for a fade to finish, as the end of the test shows, so one left running would be
    // caught.
    Dispatch(DShowScrimAction::ForStateChange());
    Wait(1);
    EXPECT_TRUE(cover->IsShowing());
    EXPECT_EQ(cover->Fields().CanvasGroup->Alpha(), 1);
    Dispatch(DHideScrimsAction{});
    Wait(1);
    EXPECT_FALSE(cover->IsShowing());
}

// A change of screen's claim raises the backdrop too, and only the last such claim to go takes it down.
TEST_F(OverlayTest, TheBackdropOfAClaimStandsUntilTheLastClaimOnItGoes) {
    Start(Get<ScrimController>());
    const auto cover = View<BackdropScrimView>();
    // A backdrop that has begun to fade does not count as up, so a wrong hide fails the check
    // without waiting for the fade to end.
    const auto isUp = [&] { return cover->IsShowing() && !cover->IsHiding(); };
    DispatchSystem* const dispatch = Get<DispatchSystem>().Get();

    ScrimHold change;
    ScrimHold request;
    change.Take(dispatch, DShowScrimAction::ForStateChange());
    request.Take(dispatch);
    EXPECT_EQ(cover->Fields().CanvasGroup->Alpha(), 1) << "the backdrop is opaque at once";
    // Both kinds of hide are tried, the fading one and the immediate one, and neither may end a
    // claim.
    Dispatch(DHideScrimsAction{});
    Dispatch(DHideScrimsAction{.HideImmediate = true});
    EXPECT_TRUE(isUp()) << "a hide from someone else took a change's backdrop away";
    request.Release();
    EXPECT_TRUE(isUp()) << "a claim without the backdrop took it away";

    ScrimHold next;
    // The next change takes its claim before the first lets go; that overlap keeps the backdrop
    // from starting to fade between the two.
    next.Take(dispatch, DShowScrimAction::ForStateChange());
    change.Release();
    EXPECT_TRUE(isUp()) << "one change let go while the next still covers the way";
    EXPECT_TRUE(GraphicRaycaster::Raycast({20, 20}));
    next.Release();
    Wait(0.1f);
    EXPECT_TRUE(cover->IsHiding()) << "the last change let go: the backdrop fades out";
    Wait(1);
    EXPECT_FALSE(cover->IsShowing());
    EXPECT_FALSE(GraphicRaycaster::Raycast({20, 20}));

    // A show without a holder that raised the backdrop keeps it past a claim's end, until its hide.
    Dispatch(DShowScrimAction::ForStateChange());
    change.Take(dispatch, DShowScrimAction::ForStateChange());
    change.Release();
    EXPECT_TRUE(isUp()) << "a claim let go took away a backdrop that a show raised on its own";
    Dispatch(DHideScrimsAction{});
    Wait(1);
    EXPECT_FALSE(cover->IsShowing());
}

TEST_F(OverlayTest, DownloadsShowOnceTheyAddUpAndGoWhenAllHaveFinished) {
    using enum DBundleDownloadStatus::Status;
    constexpr uint64_t MB = 1024 * 1024;
    Start(Get<DownloadOverlayController>());
    const auto overlay = View<DownloadOverlayView>();
    // Every report gives its bundle a full size of 2 MB, so the amount passed in is the part
    // already loaded.
    const auto report = [&](const char* bundle, DBundleDownloadStatus::Status status, uint64_t megabytes) {
        Dispatch(DBundleDownloadStatus{bundle, status, megabytes * MB, 2 * MB});
        Wait(1);
    };
    // The second pass expects the same results under the same bundle names, so finished downloads
    // must not linger in the sums.
    for (int pass = 0; pass < 2; ++pass) {
        report("a", Downloading, 1);
        EXPECT_FALSE(overlay->IsShowing());
        // The second bundle raises the total from 2 MB to 4 MB. With "a" finished at 2 MB and "b"
        // at 1 MB, the label reads 3.0 of 4.0.
        report("b", Downloading, 1);
        report("a", Finished, 2);
        EXPECT_EQ(overlay->Fields().ProgressLabel->Text(), "3.0 of 4.0 MB");
        EXPECT_GT(overlay->Fields().Container->ScreenBounds().y, 0);
        report("b", Finished, 2);
        EXPECT_FALSE(overlay->GetSceneObject()->IsActiveSelf());
    }
}

TEST_F(OverlayTest, DownloadsOfFarSizesShowRatherThanWrapToNothing) {
    using enum DBundleDownloadStatus::Status;
    // Half the range of uint64_t: two such sizes add up to 2^64, which wraps to 0 in a plain sum
    // and would look like nothing to download.
    constexpr uint64_t HALF = uint64_t{1} << 63;
    Start(Get<DownloadOverlayController>());
    const auto overlay = View<DownloadOverlayView>();
    Dispatch(DBundleDownloadStatus{"a", Downloading, HALF, HALF});
    Dispatch(DBundleDownloadStatus{"b", Downloading, HALF, HALF});
    Wait(1);
    EXPECT_TRUE(overlay->IsShowing()) << "sizes whose sum passes the range still count as large";
}

TEST_F(OverlayTest, TheBackdropsStarsMoveOnlyWhileTheirPatternIsOn) {
    Start(Get<BackdropController>())->Show(true);
    const auto stars = View<BackdropView>()->GetSceneObject()->GetComponentsInChildren<BackdropStar>();
    // Stops the test here on a mismatch, because taking the last star of an empty list would be
    // undefined.
    ASSERT_EQ(stars.size(), 34u);
    const auto position = [&] { return stars.back()->Position(); };

    // The pattern goes off before the position is sampled, so the 10 s wait compares against a
    // star that should be at rest.
    Dispatch(DBackdropViewShowPatternAction{DBackdropViewShowPatternAction::ANIMATED_STARS, false});
    const Vector2 start = position();
    Wait(10);
    EXPECT_EQ(position(), start);
    // The indexes -1 and 3 go first, and the stars must still start moving on the request that
    // follows them.
    for (const int index : {-1, 3, DBackdropViewShowPatternAction::ANIMATED_STARS}) {
        Dispatch(DBackdropViewShowPatternAction{index, true});
    }
    Wait(10);
    EXPECT_GT(position().y, start.y);
}

}  // namespace
}  // namespace Taviolo
