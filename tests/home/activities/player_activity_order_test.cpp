/*
 * Pins how the activity list is ordered and how far along an activity counts as being. Both checks
 * call static functions of APlayerActivityView on plain messages, so no view or scene is built.
 * The Activity helper makes those messages from the only four values that the order depends on
 * here.
 */
#include <gtest/gtest.h>

#include "home/activities/player_activity_view.h"

namespace Taviolo {
namespace {

Serverproto::PlayerActivity Activity(
    uint64_t current, uint64_t required, uint64_t sortOrder,
    Serverproto::PlayerActivityType type = Serverproto::DAILY_PLAYER_ACTIVITY) {
    Serverproto::PlayerActivity activity;
    activity.set_current_value(current);
    activity.set_required_value(required);
    activity.set_sort_order(sortOrder);
    activity.set_type(type);
    return activity;
}

TEST(PlayerActivityOrder, WatchAdsGoLastThenTheMostCompleteThenTheSortOrder) {
    const auto ad = Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY;
    struct Case {
        const char* What;
        Serverproto::PlayerActivity A;
        Serverproto::PlayerActivity B;
        int Expected;
    };
    // In the rows about ratios the sort orders point the other way, so an order by sort order
    // alone would fail them: 4/5 with sort order 9 still precedes 1/5 with 0. Ratios are not
    // capped at one, as 7/5 precedes 5/5.
    const Case cases[] = {
        {"a watch-ad activity after any other", Activity(5, 5, 0, ad), Activity(0, 5, 9), 1},
        {"any other before a watch-ad activity", Activity(0, 5, 9), Activity(5, 5, 0, ad), -1},
        {"two watch-ad activities alike", Activity(1, 5, 1, ad), Activity(4, 5, 2, ad), 0},
        {"the more complete first", Activity(4, 5, 9), Activity(1, 5, 0), -1},
        {"beyond done before done", Activity(7, 5, 9), Activity(5, 5, 0), -1},
        {"nothing required counts as done", Activity(0, 0, 9), Activity(5, 5, 1), 1},
        {"equal ratios by sort order", Activity(2, 4, 3), Activity(1, 2, 7), -1},
        {"the same in every way", Activity(2, 4, 3), Activity(2, 4, 3), 0},
    };
    for (const Case& test : cases) {
        // The exact values -1, 0 and 1 are compared, not just their sign.
        EXPECT_EQ(APlayerActivityView::SortActivities(test.A, test.B), test.Expected) << test.What;
    }
}

TEST(PlayerActivityOrder, ANothingRequiredActivityHasARatioOfOne) {
    EXPECT_FLOAT_EQ(APlayerActivityView::CompletionRatio(Activity(0, 0, 0)), 1.0f);
    // Progress does not matter when nothing is required: 3 of 0 is one, with no division by zero.
    EXPECT_FLOAT_EQ(APlayerActivityView::CompletionRatio(Activity(3, 0, 0)), 1.0f);
    EXPECT_FLOAT_EQ(APlayerActivityView::CompletionRatio(Activity(3, 4, 0)), 0.75f);
}

}  // namespace
}  // namespace Taviolo
