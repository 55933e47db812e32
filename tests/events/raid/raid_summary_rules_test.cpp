/*
 * Checks two calculations behind the raid summary: the percentage shown for a health fraction, and
 * the index of the showcase environment that fits a raid's progress. Both are called on their
 * classes without creating a view or a controller. The second takes its definition and status as
 * protobuf text, which FromText turns into messages.
 */
#include <gtest/gtest.h>

#include <limits>

#include <google/protobuf/text_format.h>
#include "events/raid/details/raid_details_summary_controller.h"
#include "events/raid/details/raid_details_summary_view.h"

namespace Taviolo {

namespace {

// Text that does not parse fails the test and is printed, but the message is still returned and
// the caller runs on.
template <class T>
Message<T> FromText(const std::string& text) {
    const Message<T> message = NewMessage<T>();
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, message.Get())) << text;
    return message;
}

// With two decimals, 0.99999 would round to 100 and 0.00001 to 0, so they are held at 99.99 and
// 0.01. A negative fraction passes through, and NaN reads as 0.
TEST(RaidSummaryRules, HealthShowsFullAndNoneOnlyAtTheEnds) {
    const std::pair<float, float> cases[] = {
        {0.9995f, 99.95f},
        {0.99999f, 99.99f},
        {0.00001f, 0.01f},
        {1.0f, 100.0f},
        {0.0f, 0.0f},
        {-0.5f, -50.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& [health, shown] : cases) {
        // The tolerance is far below the 0.01 step that separates 99.99 from 100.
        EXPECT_NEAR(RaidDetailsSummaryView::ProgressPercent(health), shown, 0.0001f) << health;
    }
}

TEST(RaidSummaryRules, TheShowcaseFollowsTheRaidsProgress) {
    struct Case {
        const char* Definition;
        const char* Status;
        int Index;
    };
    // A raid in progress follows its encounter index, held to the last environment: 7 gives 2 of
    // three. Cut to 32 bits, 4294967297 would read as 1 and 2147483648 as negative, so the limit
    // must apply to the wide value. A non-sequential raid shows the first environment until it is
    // finished and then the last. Without environments the index is -1.
    const Case cases[] = {
        {"showcase_environments: ['a', 'b', 'c']", "current_state: FINISHED current_tier_stages: 3", 2},
        {"showcase_environments: ['a', 'b', 'c']", "current_state: IN_PROGRESS current_encounter_index: 7",
         2},
        {"showcase_environments: ['a', 'b', 'c']", "current_state: IN_PROGRESS current_encounter_index: 1",
         1},
        // Far past the last encounter, beyond what 32 bits hold.
        {"showcase_environments: ['a', 'b', 'c']",
         "current_state: IN_PROGRESS current_encounter_index: 2147483648", 2},
        {"showcase_environments: ['a', 'b', 'c']",
         "current_state: IN_PROGRESS current_encounter_index: 4294967297", 2},
        {"showcase_environments: ['a', 'b', 'c']", "current_state: FINISHED current_tier_stages: -2147483648",
         0},
        {"showcase_environments: ['a', 'b', 'c']", "current_state: FINISHED current_tier_stages: 0", 0},
        {"", "current_state: IN_PROGRESS", -1},
        {"raid_type: NON_SEQUENTIAL showcase_environments: ['a', 'b']", "current_state: FINISHED", 1},
        {"raid_type: NON_SEQUENTIAL showcase_environments: ['a', 'b']", "current_state: IN_PROGRESS", 0},
        {"raid_type: NON_SEQUENTIAL showcase_environments: ['a']", "current_state: FINISHED", 0},
    };
    for (const Case& each : cases) {
        const auto definition = FromText<Serverproto::RaidDefinition>(each.Definition);
        const auto status = FromText<Serverproto::RaidStatus>(each.Status);
        EXPECT_EQ(RaidDetailsSummaryController::EnvironmentIndex(*definition, *status), each.Index)
            << each.Definition << " / " << each.Status;
    }
}

}  // namespace

}  // namespace Taviolo
