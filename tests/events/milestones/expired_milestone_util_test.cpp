#include "events/milestones/expired_milestone_util.h"
#include "events/milestones/resolved_event_milestone_rewards_controller.h"
#include "framework/popups/popup_actions.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

namespace {

class ExpiredMilestoneUtilTest : public TimedContentFixture {
protected:
    Message<Serverproto::InventoryDelta> Delta(int64_t gems) {
        const auto delta = NewMessage<Serverproto::InventoryDelta>();
        Serverproto::InventoryItem* item = delta->add_items();
        item->set_id(2);
        item->set_count(gems);
        return delta;
    }

    int64_t ShownGems(const DPopupRequestAction& request) {
        const auto context = Cast<ResolvedEventMilestoneRewardsController::Context>(request.Context);
        return context && context->Delta ? context->Delta->items(0).count() : -1;
    }
};

TEST_F(ExpiredMilestoneUtilTest, HoldsTheLatestGrantUntilTheViewHasLoadedAndThenShowsEachAtOnce) {
    const auto popups = Count<DPopupRequestAction>();
    const auto util = New<ExpiredMilestoneUtil>();
    util->Initialize(_dispatch);
    _dispatch->Dispatch(DEventMilestoneRewardsResolvedAction{Delta(5), nullptr});
    _dispatch->Dispatch(DEventMilestoneRewardsResolvedAction{Delta(7), nullptr});
    EXPECT_EQ(popups->Take(), 0);

    util->ViewLoaded();
    ASSERT_EQ(popups->Take(), 1);
    EXPECT_EQ(ShownGems(popups->Last), 7);
    EXPECT_FALSE(util->HasPendingRewards());

    _dispatch->Dispatch(DEventMilestoneRewardsResolvedAction{Delta(3), nullptr});
    ASSERT_EQ(popups->Take(), 1);
    EXPECT_EQ(ShownGems(popups->Last), 3);

    util->Shutdown();
    _dispatch->Dispatch(DEventMilestoneRewardsResolvedAction{Delta(1), nullptr});
    EXPECT_EQ(popups->Take(), 0);
}

}  // namespace

}  // namespace Taviolo
