// A pack's reveal, drawn as a player sees it. Its first frames load what its cards show, and leave the disk
// to the loader thread as they do; from then on a frame that only waits for a tap or animates allocates
// nothing: the cards dealt, the hand that comes to point at them after a while, its nudge.
#include <algorithm>

#include "engine/assets/bundle_cache.h"
#include "engine/core/files.h"
#include "engine/render/render_counters.h"
#include "engine/render/window.h"
#include "engine/scene/scene_object.h"
#include "framework/assets/asset_downloader.h"
#include "store/pack_opening/pack_opening_card_widget.h"
#include "store/pack_opening/pack_opening_view.h"
#include "store/screen/store_game_state.h"
#include "store/widgets/store_pack_opening_helping_hand.h"
#include "support/allocation_count.h"
#include "support/journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

/// The day's supply: a pack whose reveal deals its cards at once, with nothing raised to show before them.
constexpr const char* GOLD_BUTTON =
    "StoreView.MediumStoreItemScrollRect/StoreItemWidget[1]._buyButtons._buyWithIngameCurrencyButton";
/// Six seconds of waiting for a tap: past the moment that the hand comes to point at the cards.
constexpr int MEASURED_FRAMES = 360;

class PackOpeningFrames : public Journey {
protected:
    /// The day's supply of the packs' tab, bought with gold in a window that was open all along.
    void OpenAPack() {
        GoToThePacks();
        BuyThePack();
    }

    void GoToThePacks() {
        SetLevel(3);
        Give(Sample::GOLD, 20000);
        StartAtHome();
        // The bundles' background downloads are the downloader's frames, not the reveal's.
        Get<IAssetDownloader>()->StopBackgroundDownloads();
        Tap("HomeView.StoreButton");
        WaitForState<StoreGameState>();
        WaitForView("StoreView");
        Tap("StoreTabView.TabScrollRect/StoreUiTab[1]");
        Settle();
    }

    void BuyThePack() {
        // Gold asks for a second tap, to confirm.
        Tap(GOLD_BUTTON);
        Tap(GOLD_BUTTON);
        WaitForView("PackOpeningView");
    }

    void WaitForTheDeal(const PackOpeningView& view) {
        WaitUntil([&] { return std::ranges::any_of(view.Cards(), &PackOpeningCardWidget::CardButtonReady); },
                  "the cards to be dealt");
    }

    /// The hands of the cards dealt, shown or not.
    static std::vector<Ref<StorePackOpeningHelpingHand>> Hands(const PackOpeningView& view) {
        std::vector<Ref<StorePackOpeningHelpingHand>> hands;
        for (const Ref<PackOpeningCardWidget>& card : view.Cards()) {
            for (const auto& hand :
                 card->GetSceneObject()->GetComponentsInChildren<StorePackOpeningHelpingHand>(
                     Engine::Search::IncludeInactive)) {
                hands.emplace_back(hand);
            }
        }
        return hands;
    }
};

TEST_F(PackOpeningFrames, ADealtPackWaitingForATapAllocatesNothingInAnyFrame) {
    const Engine::Window window({.width = 1280, .height = 720, .isHidden = true});
    ASSERT_NO_FATAL_FAILURE(OpenAPack());
    const Ref<PackOpeningView> view = View<PackOpeningView>();
    // Dealt, the cards show their pictures: what they load is in hand.
    WaitForTheDeal(*view);
    const std::vector<Ref<StorePackOpeningHelpingHand>> hands = Hands(*view);
    const auto isAHandShowing = [&] {
        return std::ranges::any_of(hands, &StorePackOpeningHelpingHand::IsActiveAndEnabled);
    };
    ASSERT_FALSE(hands.empty());
    ASSERT_FALSE(isAHandShowing()) << "the hand waits a while before it points";
    std::vector<int> allocatingFrames;
    allocatingFrames.reserve(MEASURED_FRAMES);
    int drawnFrames = 0;
    int handFrames = 0;
    {
        // The stack of each allocation goes to the log.
        const Engine::AllocationStacks stacks;
        for (int frame = 0; frame < MEASURED_FRAMES; ++frame) {
            const int64_t allocations = Engine::AllocationCount();
            const int64_t drawn = Engine::RenderStats::FramesDrawn();
            Step();
            if (Engine::AllocationCount() != allocations) {
                allocatingFrames.push_back(frame);
            }
            drawnFrames += Engine::RenderStats::FramesDrawn() != drawn ? 1 : 0;
            handFrames += isAHandShowing() ? 1 : 0;
        }
    }
    EXPECT_THAT(allocatingFrames, testing::IsEmpty());
    EXPECT_GT(drawnFrames, MEASURED_FRAMES / 2) << "the reveal was drawn";
    EXPECT_GT(handFrames, 0) << "the hand came to point at the cards";
    EXPECT_EQ(view->CardsRevealed(), 0) << "nobody turned a card";
}

// The bundles that the reveal fetches arrive in its frames. The loader thread reads, unpacks and writes them,
// and the cache keeps its index in memory, so no frame asks the disk anything on the main thread, however
// many bundles are stored already.
TEST_F(PackOpeningFrames, TheRevealsLoadingFramesAskTheDiskNothing) {
    const Engine::Window window({.width = 1280, .height = 720, .isHidden = true});
    ASSERT_NO_FATAL_FAILURE(GoToThePacks());
    const std::int64_t walks = Engine::Files::WalksSoFar();
    const std::uint64_t cachedBytes = Engine::BundleCache::Default().UsedBytes();
    std::vector<std::string> diskCalls;
    {
        const Engine::Files::DiskCallWatch watch(
            [&](std::string_view action, const std::filesystem::path& path) {
                diskCalls.push_back(fmt::format("{} {}", action, path.filename().string()));
            });
        ASSERT_NO_FATAL_FAILURE(BuyThePack());
        WaitForTheDeal(*View<PackOpeningView>());
    }
    EXPECT_GT(Engine::BundleCache::Default().UsedBytes(), cachedBytes) << "the reveal fetched its bundles";
    EXPECT_EQ(Engine::Files::WalksSoFar(), walks);
    EXPECT_THAT(diskCalls, testing::IsEmpty());
}

}  // namespace
}  // namespace Taviolo
