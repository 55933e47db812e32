// The events, raids, milestone tables and challenges that a server sends in shapes that no sample record has
// (no tiers, tiers the other way round, an end before its start, rewards of nothing or of the largest counts,
// ranges turned round, rungs all alike), played through the screens that show them: none throws, shows a
// number below zero, asks the server for what a correct client could not, or strands the player.

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "events/screen/event_view.h"
#include "sandbox/events/event_content.h"
#include "social/pvp/arena/pvp_mode_list_item.h"
#include "support/far_numbers.h"
#include "support/kind_names.h"
#include "support/screen_tour.h"
#include "support/timed_record_shapes.h"

namespace Taviolo {
namespace {

using testing::IsEmpty;

/// The screens that show the records, each reached by taps from home.
enum class Way {
    TheTrialsTiers,
    TheDailyTiers,
    TheFestivalsMilestones,
    TheSprintsRewards,
    TheRaidsTabs,
    TheArenasSquad
};

/// Each way, with the name that its cases carry.
constexpr std::array WAY_NAMES = std::to_array<KindName<Way>>({
    {Way::TheTrialsTiers, "TheTrialsTiers"},
    {Way::TheDailyTiers, "TheDailyTiers"},
    {Way::TheFestivalsMilestones, "TheFestivalsMilestones"},
    {Way::TheSprintsRewards, "TheSprintsRewards"},
    {Way::TheRaidsTabs, "TheRaidsTabs"},
    {Way::TheArenasSquad, "TheArenasSquad"},
});

std::string NameOf(Way way) {
    return std::string(NameIn(WAY_NAMES, way, "Unknown"));
}

std::vector<Way> Ways() {
    std::vector<Way> ways;
    for (const KindName<Way>& way : WAY_NAMES) {
        ways.push_back(way.What);
    }
    return ways;
}

using Case = std::tuple<TimedRecordShape, Way>;

/// CI plays each shape once, on the ways in turn, so that each way plays too; `scripts/soak` plays every
/// shape on every way: TIMED_RECORD_SHAPES=all.
bool IsSampled(const Case& played) {
    const char* all = std::getenv("TIMED_RECORD_SHAPES");
    if (all != nullptr && std::string_view(all) == "all") {
        return true;
    }
    const auto [shape, way] = played;
    return static_cast<size_t>(shape.What) % WAY_NAMES.size() == static_cast<size_t>(way);
}

class TimedRecordShapes : public ScreenTour, public testing::WithParamInterface<Case> {
protected:
    TimedRecordShapes() {
        // A record so shaped may name what the client logs as missing; an exception still fails the case.
        AllowErrors();
        BecomeAClubMember();
        // An officer, who may choose a raid's tier.
        Server().Edit([](Sandbox::World& world) { world.Player().set_club_role(Serverproto::LEADER_ROLE); });
    }

    void Play(Way way) {
        switch (way) {
            case Way::TheTrialsTiers:
                OpenTheEmberGroup();
                TapEntry(Sandbox::EMBER_TRIAL_ID);
                Settle();
                EXPECT_EQ(View<ScheduledEventView>()->ShownList(), AEventView::EventListType::EventTiers);
                ShowTheTiersRewards("ScheduledEventView");
                break;
            case Way::TheDailyTiers:
                StartAtHome();
                Tap("HomeView.DailyEventsButton");
                WaitForView("DailyEventView");
                Settle();
                // A day's events that have ended before they began are listed no more.
                if (IsShowing("DailyEventView.EventList/EventListItem[0]._enterButton")) {
                    Tap("DailyEventView.EventList/EventListItem[0]._enterButton");
                    Settle();
                    EXPECT_EQ(View<DailyEventView>()->ShownList(), AEventView::EventListType::EventTiers);
                    ShowTheTiersRewards("DailyEventView");
                }
                break;
            case Way::TheFestivalsMilestones:
                OpenTheEmberGroup();
                Tap("ScheduledEventView.EventMilestoneRewardButton");
                WaitForView("EventMilestoneRewardView");
                Settle();
                break;
            case Way::TheSprintsRewards:
                StartAtHome();
                OpenTheLeaderboardChallenge(Sandbox::EMBER_SPRINT_ID);
                Settle();
                EXPECT_TRUE(View("LeaderboardChallengeView"));
                LookAround();
                // The tab of the rewards of each band of ranks.
                if (Shows("Rewards")) {
                    TapText("Rewards");
                    Settle();
                }
                break;
            case Way::TheRaidsTabs:
                StartAtHome();
                OpenTheRaid();
                LookAround();
                // An officer chooses the tier of a raid not yet begun.
                EXPECT_TRUE(IsShowing("RaidDetailsSummaryView.StartRaidButton"));
                if (IsShowing("RaidDetailsSummaryView.StartRaidButton")) {
                    Tap("RaidDetailsSummaryView.StartRaidButton");
                    WaitForView("RaidTierSelectView");
                    Settle();
                    Tap("RaidTierSelectView.RewardsToggle");
                    Settle();
                    LookAround();
                    PressBack();
                    WaitForView("RaidDetailsSummaryView");
                    Settle();
                }
                for (const int tab : {1, 2, 3}) {
                    OpenTheRaidsTab(tab);
                    LookAround();
                }
                break;
            case Way::TheArenasSquad:
                StartAtHome();
                // Joined, once the sample arena has opened, a little after the day's schedule was made.
                Server().Edit([](Sandbox::World& world) {
                    world.Number("lta." + std::to_string(Sandbox::CINDER_ARENA_ID) + ".joined") = 1;
                });
                Skip(TimeSpan::FromSeconds(static_cast<double>(Sandbox::TIDE_DELAY_S + 60)));
                // An arena that no time of its shows lists no row.
                if (const auto rows = OpenPvpModes(); rows.size() >= 2) {
                    Tap(rows[1]->LtaButton());
                    Settle();
                    Wait(1);
                    EXPECT_TRUE(View("LtaPvpLobbyView")) << DescribeScreen();
                }
                break;
        }
        LookAround();
    }

    /// What the player sees now: nothing thrown, and no number below zero.
    void LookAround() {
        EXPECT_THAT(Exceptions(), IsEmpty());
        EXPECT_THAT(NumbersBelowZero(Texts()), IsEmpty()) << DescribeScreen();
    }

private:
    void ShowTheTiersRewards(const std::string& view) {
        LookAround();
        if (IsShowing(view + ".RewardsToggle")) {
            Tap(view + ".RewardsToggle");
            Settle();
        }
    }
};

TEST_P(TimedRecordShapes, ShowWhatTheyCanAndLeaveAWayOut) {
    const auto [shape, way] = GetParam();
    if (!IsSampled(GetParam())) {
        GTEST_SKIP() << "soak plays every shape on every way: TIMED_RECORD_SHAPES=all";
    }
    ServeTimedRecordsShaped(Server(), shape);
    Play(way);
    ExpectAWayOut(NameOf(way));
}

INSTANTIATE_TEST_SUITE_P(Each, TimedRecordShapes,
                         testing::Combine(testing::ValuesIn(Taviolo::TimedRecordShapes()),
                                          testing::ValuesIn(Ways())),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::get<0>(info.param).Name() + "_" + NameOf(std::get<1>(info.param));
                         });

// The shapes themselves, on one record of each kind.
TEST(TimedRecordShapesOfRecords, EachShapeChangesEachKindOfRecordAsItSays) {
    serverproto::GetScheduledEventsResponse answer;
    serverproto::Event& event = *answer.add_scheduled_events();
    event.set_begin_timestamp(100);
    event.set_end_timestamp(200);
    for (uint64_t index = 0; index < 2; ++index) {
        serverproto::EventTier& tier = *event.add_tiers();
        tier.mutable_id()->set_tier_index(index);
        serverproto::ItemCountRange& reward = *tier.mutable_battle_node()->add_possible_reward_ranges();
        reward.set_count_min(5);
        reward.set_count_max(9);
    }
    event.add_battle_limit_refresh_cost()->set_count(20);
    serverproto::EventMilestoneRewardStatus& status = *answer.add_milestone_reward_statuses();
    for (const uint64_t threshold : {10, 30}) {
        status.add_personal_rewards()->set_required_value(threshold);
    }
    serverproto::LeaderboardChallengeDefinition& challenge = *answer.add_lc_definitions();
    challenge.set_start_time(500);
    challenge.set_end_time(900);
    for (const int32_t rank : {1, 10}) {
        challenge.mutable_global_rewards()->add_rewards()->set_min_rank(rank);
    }

    const auto shaped = [&](TimedRecordShape::Kind kind) {
        serverproto::GetScheduledEventsResponse copy = answer;
        EXPECT_TRUE(TimedRecordShape{kind}.ApplyTo(copy));
        return copy;
    };
    using enum TimedRecordShape::Kind;
    EXPECT_EQ(shaped(Empty).scheduled_events(0).tiers_size(), 0);
    EXPECT_EQ(shaped(Empty).milestone_reward_statuses(0).personal_rewards_size(), 0);
    EXPECT_EQ(shaped(Empty).lc_definitions(0).global_rewards().rewards_size(), 0);
    EXPECT_EQ(shaped(Reversed).scheduled_events(0).tiers(0).id().tier_index(), 1u);
    EXPECT_EQ(shaped(Reversed).milestone_reward_statuses(0).personal_rewards(0).required_value(), 30u);
    EXPECT_EQ(shaped(Reversed).lc_definitions(0).global_rewards().rewards(0).min_rank(), 10);
    const auto late = shaped(EndBeforeStart);
    EXPECT_LT(late.scheduled_events(0).end_timestamp(), late.scheduled_events(0).begin_timestamp());
    EXPECT_LT(late.lc_definitions(0).end_time(), late.lc_definitions(0).start_time());
    EXPECT_EQ(late.lc_definitions(0).start_time(), 500u) << "the start names the occurrence";
    const auto nothing = shaped(RewardsOfNothing);
    EXPECT_EQ(nothing.scheduled_events(0).tiers(1).battle_node().possible_reward_ranges(0).count_max(), 0u);
    EXPECT_EQ(nothing.scheduled_events(0).battle_limit_refresh_cost(0).count(), 20u)
        << "a price is no reward";
    const auto round =
        shaped(RangesTurnedRound).scheduled_events(0).tiers(0).battle_node().possible_reward_ranges(0);
    EXPECT_GT(round.count_min(), round.count_max());
    EXPECT_EQ(shaped(AllAlike).lc_definitions(0).global_rewards().rewards(1).min_rank(), 1);
    EXPECT_EQ(shaped(AllAlike).milestone_reward_statuses(0).personal_rewards(1).required_value(), 10u);

    serverproto::GetDailyEventsResponse none;
    EXPECT_FALSE(TimedRecordShape{Empty}.ApplyTo(none));
}

}  // namespace
}  // namespace Taviolo
