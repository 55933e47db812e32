/*
 * Checks that milestone rewards settled in the background are held back until the view is ready
 * and then shown in one popup. The test dispatches grants, calls ViewLoaded, and reads the popup
 * request to see what the player would be shown. Helpers build a one-item grant and turn a
 * request's context into pairs that are easy to compare.
 */
#include "events/milestones/expired_milestone_util.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "events/milestones/resolved_event_milestone_rewards_controller.h"
#include "framework/popups/popup_actions.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

namespace {

using ::testing::ElementsAre;

class ExpiredMilestoneUtilTest : public TimedContentFixture {
protected:
    static constexpr uint64_t GEMS = 2;
    static constexpr uint64_t GOLD = 1;

    Message<Serverproto::InventoryDelta> Delta(int64_t gems, uint64_t itemId = GEMS) {
        const auto delta = NewMessage<Serverproto::InventoryDelta>();
        Serverproto::InventoryItem* item = delta->add_items();
        item->set_id(itemId);
        item->set_count(gems);
        return delta;
    }

    /// What the popup shows, as (item, count) in its order.
    std::vector<std::pair<uint64_t, int64_t>> Shown(const DPopupRequestAction& request) {
        const auto context = Cast<ResolvedEventMilestoneRewardsController::Context>(request.Context);
        std::vector<std::pair<uint64_t, int64_t>> shown;
        // A request with another context or without a delta gives an empty list, so the comparison
        // fails with a readable message instead of following a null pointer.
        if (context && context->Delta) {
            for (const Serverproto::InventoryItem& item : context->Delta->items()) {
                shown.emplace_back(item.id(), item.count());
            }
        }
        return shown;
    }
};

// Both grants reached the inventory as they came: one that waits for the view is shown with the others.
TEST_F(ExpiredMilestoneUtilTest, HoldsTheGrantsUntilTheViewHasLoadedAndThenShowsEachAtOnce) {
    // The counter has to exist before the first grant, or a popup opened too early would go
    // unnoticed.
    const auto popups = Count<DPopupRequestAction>();
    const auto util = New<ExpiredMilestoneUtil>();
    util->Initialize(_dispatch);
    _dispatch->Dispatch(DEventMilestoneRewardsResolvedAction{Delta(5), nullptr});
    _dispatch->Dispatch(DEventMilestoneRewardsResolvedAction{Delta(7), nullptr});
    _dispatch->Dispatch(DEventMilestoneRewardsResolvedAction{Delta(400, GOLD), nullptr});
    // A grant without a delta adds nothing and must not upset those already waiting.
    _dispatch->Dispatch(DEventMilestoneRewardsResolvedAction{nullptr, nullptr});
    EXPECT_EQ(popups->Take(), 0);

    util->ViewLoaded();
    // Last is read next, so the test stops here if no popup was requested.
    ASSERT_EQ(popups->Take(), 1);
    // The two GEMS grants are added up, 5 + 7 = 12, and GOLD keeps its own entry after them, in
    // the order the items first came.
    EXPECT_THAT(Shown(popups->Last),
                ElementsAre(std::pair<uint64_t, int64_t>{GEMS, 12}, std::pair<uint64_t, int64_t>{GOLD, 400}));
    EXPECT_FALSE(util->HasPendingRewards());

    _dispatch->Dispatch(DEventMilestoneRewardsResolvedAction{Delta(3), nullptr});
    ASSERT_EQ(popups->Take(), 1);
    // A count of 3 rather than 15 shows that the grants already shown were let go. With the view
    // loaded, a new one no longer waits.
    EXPECT_THAT(Shown(popups->Last), ElementsAre(std::pair<uint64_t, int64_t>{GEMS, 3}));

    // After this the util must no longer react to grants, even though the dispatcher lives on.
    util->Shutdown();
    _dispatch->Dispatch(DEventMilestoneRewardsResolvedAction{Delta(1), nullptr});
    EXPECT_EQ(popups->Take(), 0);
}

}  // namespace

}  // namespace Taviolo
