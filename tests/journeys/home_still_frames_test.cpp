// A home that nobody touches is drawn again only where it changes: a countdown's seconds, the fade of the
// marquee's timer, the carousel's turn. Its frames allocate nothing and send no picture to the driver, and
// vertices only where texts change (a countdown's seconds, an entry turned to): a fade changes none. What it
// shows after a while of such frames is what a frame drawn whole shows.
#include <algorithm>

#include "engine/render/gl/frame.h"
#include "engine/render/render_counters.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"
#include "framework/assets/asset_downloader.h"
#include "sandbox/core/player_rules.h"
#include "support/allocation_count.h"
#include "support/journey.h"

namespace Taviolo {
namespace {

constexpr int WIDTH = 640;
constexpr int HEIGHT = 360;
/// Long enough for each entry of the marquee and the carousel to have shown once, drawn.
constexpr float WARM_UP_S = 32;
/// Ten seconds: each of them turns at least once.
constexpr int MEASURED_FRAMES = 600;

class HomeStillFrames : public Journey {
protected:
    /// Home of a level 2 player with the marquee, the carousel and the daily activity on show.
    void StartIdleHome() {
        SetLevel(2);
        Server().Edit(
            [](World& world) { Sandbox::Unlock(world, Gamedata::LockableFeature::ScheduledEvents); });
        StartAtHome();
        // The bundles' background downloads are the downloader's frames, not home's.
        Get<IAssetDownloader>()->StopBackgroundDownloads();
    }
};

TEST_F(HomeStillFrames, AnIdleHomeIsDrawnOnlyWhereItChangesAndAllocatesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartIdleHome());
    const Engine::Window window({.width = WIDTH, .height = HEIGHT, .isHidden = true});
    Wait(WARM_UP_S);
    const Rect whole{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // The stack of each allocation goes to the log.
    std::vector<int> allocatingFrames;
    std::vector<int> uploadingFrames;
    std::vector<int> sendingFrames;
    allocatingFrames.reserve(MEASURED_FRAMES);
    uploadingFrames.reserve(MEASURED_FRAMES);
    sendingFrames.reserve(MEASURED_FRAMES);
    int drawnFrames = 0;
    int partlyDrawnFrames = 0;
    {
        const Engine::AllocationStacks stacks;
        for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
            const int64_t allocations = Engine::AllocationCount();
            const int64_t drawn = Engine::RenderStats::FramesDrawn();
            Step();
            if (Engine::AllocationCount() != allocations) {
                allocatingFrames.push_back(frame);
            }
            if (Engine::RenderStats::FramesDrawn() == drawn) {
                continue;
            }
            ++drawnFrames;
            partlyDrawnFrames += Engine::Gl::LastDrawnArea() != whole ? 1 : 0;
            if (Engine::RenderStats::LastFrame().textureUploads > 0) {
                uploadingFrames.push_back(frame);
            }
            if (Engine::RenderStats::LastFrame().bufferUploads > 0) {
                sendingFrames.push_back(frame);
            }
        }
    }
    EXPECT_THAT(allocatingFrames, testing::IsEmpty());
    EXPECT_THAT(uploadingFrames, testing::IsEmpty());
    // Two countdowns' seconds, and the turns of the marquee and the carousel, some in the same frames.
    constexpr size_t MOST_SENDING_FRAMES = 2 * MEASURED_FRAMES / 60 + 4;
    EXPECT_LE(sendingFrames.size(), MOST_SENDING_FRAMES) << testing::PrintToString(sendingFrames);
    EXPECT_LT(drawnFrames, MEASURED_FRAMES / 2) << "most frames show the last one again";
    EXPECT_GT(partlyDrawnFrames, 0) << "a countdown's seconds are drawn where they show";

    const Bitmap shown = Engine::TakeScreenshot();
    // A picture of another size is drawn whole, and so is the one after it, at the size before.
    Screen::SetNativeSize(Screen::NativeWidth() + 2, Screen::NativeHeight());
    Engine::TakeScreenshot();
    Screen::SetNativeSize(Screen::NativeWidth() - 2, Screen::NativeHeight());
    const Bitmap drawnWhole = Engine::TakeScreenshot();
    ASSERT_EQ(Engine::Gl::LastDrawnArea(), whole);
    ASSERT_EQ(shown.Pixels().size(), drawnWhole.Pixels().size());
    size_t differing = 0;
    for (size_t pixel = 0; pixel < shown.Pixels().size(); ++pixel) {
        differing += shown.Pixels()[pixel] == drawnWhole.Pixels()[pixel] ? 0 : 1;
    }
    EXPECT_EQ(differing, 0u) << "the pixels that the frames drawn in part left differ from those drawn whole";
    PhotographAtEveryShape("home_idle");
}

}  // namespace
}  // namespace Taviolo
