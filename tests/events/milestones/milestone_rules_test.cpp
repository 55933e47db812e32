/*
 * Exercises the static helpers behind the milestone screens and the widget: how full a rung's bar
 * is, which tab and which rung a table opens on, the analytics names, and which items of a settled
 * grant are shown. Tables and deltas are built field by field, and no controller or view is
 * created. Two separate fill functions are tested, one for the list item and one for the widget.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "events/milestones/event_milestone_reward_controller.h"
#include "events/milestones/event_milestone_reward_view.h"
#include "events/milestones/resolved_event_milestone_rewards_controller.h"
#include "events/widgets/milestone_widget.h"

namespace Taviolo {

namespace {

using namespace serverproto;

TEST(MilestoneRung, FillsFromTheRungBefore) {
    struct Case {
        bool claimed;
        uint64_t current, previous, required;
        float fill;
    };
    // The fill is the part of the way from the previous rung to this one: (150 - 100) / (200 -
    // 100) = 0.5, held between 0 and 1. A claimed rung is full whatever the points. The values are
    // unsigned, so 90 - 100 would wrap to a huge number and has to be caught before subtracting. A
    // rung of no width cannot be divided by: 100 points leave it empty and 120 fill it.
    const Case cases[] = {
        {true, 0, 0, 100, 1.0f},      {false, 50, 0, 100, 0.5f},    {false, 150, 100, 200, 0.5f},
        {false, 90, 100, 200, 0.0f},  {false, 300, 100, 200, 1.0f}, {false, 100, 100, 100, 0.0f},
        {false, 120, 100, 100, 1.0f},
    };
    for (const Case& test : cases) {
        EXPECT_FLOAT_EQ(EventMilestoneRewardListItem::ProgressFill(test.claimed, test.current, test.previous,
                                                                   test.required),
                        test.fill)
            << test.current << " of " << test.previous << ".." << test.required;
    }
}

TEST(MilestoneTable, OpensOnTheTabThatHasRewards) {
    EventMilestoneRewardTable both;
    both.add_personal_rewards();
    both.add_club_rewards();
    EventMilestoneRewardTable clubOnly;
    clubOnly.add_club_rewards();
    EventMilestoneRewardTable personalOnly;
    personalOnly.add_personal_rewards();
    using Tab = EventMilestoneRewardType;
    // The requested tab stays if it has rewards; otherwise the other one is chosen.
    EXPECT_EQ(EventMilestoneRewardController::CorrectTab(Tab::Club, both), Tab::Club);
    EXPECT_EQ(EventMilestoneRewardController::CorrectTab(Tab::Personal, clubOnly), Tab::Club);
    EXPECT_EQ(EventMilestoneRewardController::CorrectTab(Tab::Club, personalOnly), Tab::Personal);
}

TEST(MilestoneTable, AnalyticsNameTheOwnersKind) {
    EXPECT_EQ(EventMilestoneRewardController::GetTelemetrySt3(MilestoneTypes::EventTower), "TOWER");
    EXPECT_EQ(EventMilestoneRewardController::GetTelemetrySt3(MilestoneTypes::Raid), "RAID");
    EXPECT_EQ(EventMilestoneRewardController::GetTelemetrySt3(MilestoneTypes::LeaderboardChallenge),
              "LEADERBOARD");
    EXPECT_EQ(EventMilestoneRewardController::GetTelemetrySt3(MilestoneTypes::LimitedTimeArena), "LTA");
    EXPECT_EQ(EventMilestoneRewardController::GetTelemetrySt3(MilestoneTypes::Expeditions), "");
}

TEST(MilestoneTable, OpensOnTheLastClaimedRung) {
    // Builds a table with one personal rung per flag and asks where its list would open.
    const auto track = [](std::vector<bool> claimed) {
        EventMilestoneRewardTable table;
        for (const bool done : claimed) {
            table.add_personal_rewards()->set_claimed(done);
        }
        return EventMilestoneRewardView::InitialScrollIndex(table.personal_rewards());
    };
    EXPECT_EQ(track({false, false}), 0);
    EXPECT_EQ(track({true, true, true, false, false}), 2);
    EXPECT_EQ(track({true, true, true}), 2);
    // 0 stands for an empty table as well as for one with nothing claimed, so the index does not
    // promise that there is a rung to scroll to.
    EXPECT_EQ(track({}), 0);
}

// Neither what was taken nor an item that gives nothing shows as a reward.
TEST(ResolvedMilestoneRewards, DropsWhatWasTakenAndWhatGivesNothingKeepingTheOrder) {
    InventoryDelta delta;
    // INT64_MIN cannot be negated without overflow, so the filter has to compare with zero rather
    // than flip the sign.
    for (const int64_t count : std::initializer_list<int64_t>{5, -2, 0, 3, -1, INT64_MIN, 0}) {
        InventoryItem* item = delta.add_items();
        // The size is read after the item was added, so ids run from 101 in step with position: 5
        // becomes 101 and 3 becomes 104, the two that are kept.
        item->set_id(static_cast<uint64_t>(100 + delta.items_size()));
        item->set_count(count);
    }
    const auto items = ResolvedEventMilestoneRewardsController::RemoveNegativeItems(delta);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].id(), 101u);
    EXPECT_EQ(items[1].id(), 104u);
}

TEST(MilestoneWidgetFill, CountsFromTheRungPassedAndTakesNoWidthAsNothingYet) {
    EXPECT_FLOAT_EQ(MilestoneWidget::Fill(50, 0, 100), 0.5f);
    EXPECT_FLOAT_EQ(MilestoneWidget::Fill(100, 0, 100), 1.0f);
    // Previous and required are equal here, so the width is zero: 400 is past the rung and fills
    // it, while 0 of 0 below stays empty.
    EXPECT_FLOAT_EQ(MilestoneWidget::Fill(400, 300, 300), 1.0f);
    EXPECT_FLOAT_EQ(MilestoneWidget::Fill(0, 0, 0), 0.0f);
    // 150 points into a stretch of 100 would be 1.5 and is held at 1.
    EXPECT_FLOAT_EQ(MilestoneWidget::Fill(250, 100, 200), 1.0f);
}

}  // namespace

}  // namespace Taviolo
