/*
 * Tests events from their time windows up to the groups they are shown in: activity and expiry,
 * milestone statuses merged from several sources, claimable rewards, playable battles, chests,
 * tower maps and the top bar of a group. Most tests feed the domain controllers with a schedule, a
 * signed-in player or a dispatched action, and then ask EventUtility. Group tests build their
 * models directly from text instead. Many answers depend on the server time, which starts from the
 * fixture and is moved as a test goes on.
 */
#include <limits>

#include "engine/core/format.h"
#include "events/model/event_domain_controller.h"
#include "events/model/event_group_model.h"
#include "events/model/event_model.h"
#include "events/model/event_utility.h"
#include "player/model/player_actions.h"
#include "pve/pve_installer.h"
#include "pve/tower/model/tower_domain_controller.h"
#include "pve/tower/model/tower_map_event_model.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

namespace {

using namespace serverproto;
using Ids = std::vector<uint64_t>;

class EventDomainTest : public TimedContentFixture {
protected:
    // The initialisers of _events and _utility run before this body, so both exist by the time the
    // pve services are installed and the tower domain is started.
    EventDomainTest() {
        InstallPve(*_container);
        Start<TowerDomainController>();
    }

    // Makes a group straight from event texts without going through the schedule. The events keep
    // the order given, and the group's own content_id is 1 whatever theirs are.
    Ref<EventGroupModel> GroupOf(const std::vector<std::string>& eventTexts) {
        const auto group = New<EventGroupModel>(FromText<EventGroup>("content_id: 1"));
        for (const std::string& text : eventTexts) {
            group->Events.push_back(New<EventModel>(FromText<serverproto::Event>(text)));
        }
        return group;
    }

    Ref<EventDomainController> _events = Start<EventDomainController>();
    Ref<EventUtility> _utility = _container->Resolve<EventUtility>();
};

TEST_F(EventDomainTest, EventsRunFromTheirBeginningUpToTheirEnd) {
    const auto event = FromText<serverproto::Event>("begin_timestamp: 1000 end_timestamp: 2000");
    EXPECT_TRUE(EventExtensions::IsActive(*event));
    // The second argument puts off the beginning: 1000 + 2 has not come yet at the fixture's
    // starting time. The third one, used below, puts off the end in the same way.
    EXPECT_FALSE(EventExtensions::IsActive(*event, 2));

    SetServerTime(2000);
    // The end itself is outside the window, so at 2000 the event is over, unless a buffer or
    // is_permanent keeps it open.
    EXPECT_FALSE(EventExtensions::IsActive(*event));
    EXPECT_TRUE(EventExtensions::IsActive(*event, 0, 2));
    event->set_is_permanent(true);
    EXPECT_TRUE(EventExtensions::IsActive(*event));

    // A status with no reset time set has not expired, although its 0 would read as long past. A
    // reset time that equals the current second has.
    EXPECT_FALSE(EventExtensions::HasExpired(EventStatus()));
    EXPECT_TRUE(
        EventExtensions::HasExpired(*FromText<EventStatus>("next_battle_limit_reset_timestamp: 2000")));
}

TEST_F(EventDomainTest, TimesBeyondTheLastDateNeverComeRatherThanWrapRound) {
    SetServerTime(2000);
    constexpr uint64_t MAX = std::numeric_limits<uint64_t>::max();
    constexpr uint64_t LAST = EventExtensions::LAST_SERVER_TIMESTAMP_S;
    // A reset or an end the server sends as "never" must not read as long past, or the screen asks for the
    // status, or reloads its list, on every frame.
    for (const uint64_t farOff : {MAX, MAX - 1, uint64_t{1} << 63, LAST + 1, LAST}) {
        SCOPED_TRACE(farOff);
        const auto status = FromText<EventStatus>("");
        status->set_next_battle_limit_reset_timestamp(farOff);
        EXPECT_FALSE(EventExtensions::HasExpired(*status, EventExtensions::DEFAULT_BUFFER_WINDOW_S));
        const auto event = FromText<serverproto::Event>("begin_timestamp: 1000");
        event->set_end_timestamp(farOff);
        EXPECT_FALSE(EventExtensions::HasEnded(*event, EventExtensions::DEFAULT_BUFFER_WINDOW_S));
        // This event has begun and its end does not come, so it stays active. Once its beginning
        // is moved far off as well, it has not begun.
        EXPECT_TRUE(EventExtensions::IsActive(*event, 0, EventExtensions::DEFAULT_BUFFER_WINDOW_S));
        event->set_begin_timestamp(farOff);
        EXPECT_FALSE(EventExtensions::HasBegun(*event, EventExtensions::DEFAULT_BUFFER_WINDOW_S));
    }
    // The buffer still puts off a time within range.
    const auto status = FromText<EventStatus>("next_battle_limit_reset_timestamp: 1999");
    // The two answers fit a buffer of 2 seconds: 1999 + 2 = 2001, so not yet at 2000 and expired
    // at 2001.
    EXPECT_FALSE(EventExtensions::HasExpired(*status, EventExtensions::DEFAULT_BUFFER_WINDOW_S));
    SetServerTime(2001);
    EXPECT_TRUE(EventExtensions::HasExpired(*status, EventExtensions::DEFAULT_BUFFER_WINDOW_S));
}

TEST_F(EventDomainTest, MilestoneStatusesOnlyGrow) {
    const auto updates = Count<DEventMilestoneRewardStatusDomainUpdatedAction>();
    Schedule(R"(milestone_reward_statuses {reward_table_id: 5 club_points: 40 expiration_timestamp: 3000
        personal_rewards [{id: 1 claimed: true}, {id: 2}] club_rewards [{id: 1}, {id: 2}]})");
    // Sent while the first run is still open, so lower values change nothing: 10 points do not
    // replace 40, nor 2000 the later expiry. Rung 1 stays claimed, rung 2 becomes claimed, and
    // rung 3, unknown to the held status, is left out.
    Schedule(R"(milestone_reward_statuses {reward_table_id: 5 club_points: 10 expiration_timestamp: 2000
        personal_rewards [{id: 1}, {id: 2 claimed: true}, {id: 3}]})");
    Schedule("");
    _dispatch->Dispatch(DEventMilestoneRewardClaimed{5, 2, EventMilestoneRewardType::Club});
    // Three schedules, the empty one among them, and one claim raise four updates in all.
    EXPECT_EQ(updates->Take(), 4);
    // This reference is read again after the fetches below, so the test counts on a table of the
    // same run being merged into the held object in place.
    const auto held = _events->GetEventMilestoneRewardStatus(5);
    EXPECT_EQ(held->ShortDebugString(), FromText<EventMilestoneRewardStatus>(R"(
        reward_table_id: 5 club_points: 40 expiration_timestamp: 3000
        personal_rewards [{id: 1 claimed: true}, {id: 2 claimed: true}]
        club_rewards [{id: 1}, {id: 2 claimed: true}])")
                                            ->ShortDebugString());

    // The table carries no club id at first: its claim on rung 1 is taken over, but the members'
    // sum of 55 is not. Once the id is set, 30 + 25 = 55 replaces the 40.
    const auto table = FromText<GetEventMilestoneRewardsResponse>(R"(
        reward_table {id: 5 club_rewards {id: 1 claimed: true}}
        club_members [{amount_earned: 30}, {amount_earned: 25}])");
    _dispatch->Dispatch(DEventMilestoneRewardTableFetchedAction{table});
    EXPECT_EQ(held->club_points(), 40u);
    EXPECT_TRUE(held->club_rewards(0).claimed());
    table->set_stamped_public_club_id("c");
    _dispatch->Dispatch(DEventMilestoneRewardTableFetchedAction{table});
    EXPECT_EQ(held->club_points(), 55u);
    // Merging a fetched table does not raise the status update, so code that listens for that
    // action alone does not hear of it.
    EXPECT_EQ(updates->Take(), 0);
}

// A table that runs again under its id, as a raid's milestones do each week, starts its run with its rungs
// unclaimed and its club's points at nothing: once the held run's window has closed, a later run's status
// replaces it, and a table fetched of the later run sets its claims and points afresh. A status of a run
// still open keeps growing only.
TEST_F(EventDomainTest, AMilestoneTableThatRunsAgainStartsItsNextRunAfresh) {
    SignIn("club_id: 'c' item_inventory {id: 7 count: 150}");
    const std::string firstRun = R"(milestone_reward_statuses {reward_table_id: 5 milestone_point_item_id: 7
        expiration_timestamp: 2000 stamped_public_club_id: 'c' club_points: 90
        personal_rewards [{id: 1 required_value: 100 claimed: true}, {id: 2 required_value: 200}]
        club_rewards [{id: 1 required_value: 80 claimed: true}, {id: 2 required_value: 120}]})";
    const std::string nextRun = R"(milestone_reward_statuses {reward_table_id: 5 milestone_point_item_id: 7
        expiration_timestamp: 3000 stamped_public_club_id: 'c' club_points: 85
        personal_rewards [{id: 1 required_value: 100}, {id: 2 required_value: 200}]
        club_rewards [{id: 1 required_value: 80}, {id: 2 required_value: 120}]})";
    // Asked for afresh each time, since a later run replaces the held status and an earlier
    // reference could still show the old one.
    const auto held = [this] { return _events->GetEventMilestoneRewardStatus(5); };
    Schedule(firstRun);
    // The player has 150 points: rung 100 is already claimed and rung 200 not yet reached.
    EXPECT_EQ(_utility->GetCountOfClaimablePersonalEventMilestoneRewards(5), 0);

    // Between the two expiries: the first run closed at 2000 and the next one is open until 3000.
    SetServerTime(2500);
    Schedule(nextRun);
    EXPECT_EQ(held()->expiration_timestamp(), 3000u);
    EXPECT_FALSE(held()->personal_rewards(0).claimed());
    EXPECT_FALSE(held()->club_rewards(0).claimed());
    EXPECT_EQ(held()->club_points(), 85u);
    // With the claims gone, rung 100 is open again for the same 150 points. The club's 85 reaches
    // 80 but not 120.
    EXPECT_EQ(_utility->GetCountOfClaimablePersonalEventMilestoneRewards(5), 1);
    EXPECT_EQ(_utility->GetCountOfClaimableClubEventMilestoneRewards(5), 1);
    // A status of the run that is over, arriving late, takes nothing back.
    Schedule(firstRun);
    EXPECT_FALSE(held()->personal_rewards(0).claimed());
    // The late status carries 90 points, more than the 85 held, so taking the larger number would
    // let the old run leak into the new one.
    EXPECT_EQ(held()->club_points(), 85u);
    EXPECT_EQ(held()->expiration_timestamp(), 3000u);

    // The same for the table itself, fetched as its screen opens once the run held has closed.
    SetServerTime(3500);
    const auto table = FromText<GetEventMilestoneRewardsResponse>(R"(stamped_public_club_id: 'c'
        reward_table {id: 5 expiration_timestamp: 4000 personal_rewards [{id: 1}, {id: 2 claimed: true}]}
        club_members [{amount_earned: 30}])");
    // Claimed by hand so that the table has something to undo. It marks rung 1 unclaimed and rung
    // 2 claimed, and both must be taken as they stand.
    held()->mutable_personal_rewards(0)->set_claimed(true);
    _dispatch->Dispatch(DEventMilestoneRewardTableFetchedAction{table});
    EXPECT_FALSE(held()->personal_rewards(0).claimed());
    EXPECT_TRUE(held()->personal_rewards(1).claimed());
    // The points may fall from 85 to 30 here because the held run closed at 3000 and the table
    // belongs to a later one.
    EXPECT_EQ(held()->club_points(), 30u);
    EXPECT_EQ(held()->expiration_timestamp(), 4000u);
}

TEST_F(EventDomainTest, ClaimableMilestonesNeedPointsTimeTheClubAndAnActivatedGroup) {
    SignIn("club_id: 'c' item_inventory {id: 7 count: 20}");
    Schedule(R"(event_groups {content_id: 1}
        tower_events {event_group_id: 1 milestone_reward_table_id: 5 begin_timestamp: 1000}
        milestone_reward_statuses {reward_table_id: 5 milestone_point_item_id: 7 expiration_timestamp: 2000
            stamped_public_club_id: 'c' club_points: 50 club_rewards [{required_value: 50}, {required_value: 51}]
            personal_rewards [{claimed: true}, {required_value: 1}, {required_value: 20}, {required_value: 21}]})");
    // 20 of item 7 meet the rungs of 1 and 20. The one without a requirement is already claimed,
    // and 21 is out of reach.
    EXPECT_EQ(_utility->GetCountOfClaimablePersonalEventMilestoneRewards(), 2);
    // The club's 50 points meet 50 but not 51.
    EXPECT_EQ(_utility->GetCountOfClaimableClubEventMilestoneRewards(), 1);
    // The rewards above exist, but their group is not activated, so within groups they count as 0.
    // The group itself is what there is to play at this point, hence the 1 below, which falls to 0
    // on activation.
    EXPECT_EQ(_utility->GetCountOfClaimableEventMilestoneRewardsWithinEventGroups(), 0);
    EXPECT_EQ(_utility->GetCountOfPlayableScheduledEventsWithinEventGroups(), 1);

    _dispatch->Dispatch(DEventGroupActivatedAction{1});
    // Two personal rewards and one of the club.
    EXPECT_EQ(_utility->GetCountOfClaimableEventMilestoneRewardsWithinEventGroups(), 3);
    EXPECT_EQ(_utility->GetCountOfPlayableScheduledEventsWithinEventGroups(), 0);

    // The status is stamped with club 'c', so a member of another club loses the club's reward and
    // keeps the two personal ones.
    SignIn("club_id: 'other' item_inventory {id: 7 count: 20}");
    EXPECT_EQ(_utility->GetCountOfClaimableEventMilestoneRewardsWithinEventGroups(), 2);
    // The expiry second already closes the table, for personal rewards as well.
    SetServerTime(2000);
    EXPECT_EQ(_utility->GetCountOfClaimableEventMilestoneRewardsWithinEventGroups(), 0);
}

TEST_F(EventDomainTest, PlayableBattles) {
    // Event, Status and Progress are pieces of protobuf text put inside the messages for event 9,
    // so an empty piece leaves the fields at their defaults. An event without tiers has no
    // battles, whatever its status says. A cooldown at 1000 is over while one at 1001 still
    // blocks. A lifetime event gives 1 instead of 3 as long as it has no star, and then 0.
    const struct {
        std::string Event, Status, Progress;
        uint64_t Battles;
    } cases[] = {
        {"tiers {}", "battles_remaining: 3", "", 3},
        {"tiers {}", "", "", 0},
        {"", "battles_remaining: 3", "", 0},
        {"tiers {} begin_timestamp: 1001", "battles_remaining: 3", "", 0},
        {"tiers {}", "battles_remaining: 3 next_battle_cooldown_timestamp: 1000", "", 3},
        {"tiers {}", "battles_remaining: 3 next_battle_cooldown_timestamp: 1001", "", 0},
        {"tiers {} lifetime_progress_event: true", "battles_remaining: 3", "", 1},
        {"tiers {} lifetime_progress_event: true", "battles_remaining: 3", "star_count: 1", 0},
    };
    for (const auto& [event, status, progress, battles] : cases) {
        Schedule("scheduled_events {content_id: 9 end_timestamp: 2000 " + event + "}");
        SignIn("event_status {event_content_id: 9 " + status + "} event_progress {id {event_content_id: 9} " +
               progress + "}");
        // The trace prints all three pieces because the rows share one event id.
        EXPECT_EQ(_utility->GetPlayableBattlesRemaining(9), battles) << event << status << progress;
    }
}

TEST_F(EventDomainTest, ChestsAndPersistentRewardsFollowThePlayersRecord) {
    SignIn(
        R"(event_progress [{id {event_content_id: 9}}, {id {event_content_id: 9 tier_index: 1} star_count: 1},
            {id {event_content_id: 9 tier_index: 2} reward_chest_claimed: true}]
        event_status {event_content_id: 9 persistent_rewards [{item_id: 1 goal: 5 reward_count: 5},
            {item_id: 1 goal: 8 reward_count: 2 tier_index: 1}]})");
    // The rows stand for tiers 0 to 3 in turn. No star keeps a chest Locked, a star makes it
    // Claimable, and the claimed flag makes it Claimed. Tier 3 has no record at all and is Locked.
    // Tier 0 has 5 of 5 persistent rewards and tier 1 has 2 of 8; tiers without any do not count
    // as all earned.
    const struct {
        EventRewardChestState Chest;
        bool HasEarnedAll;
    } tiers[] = {{EventRewardChestState::Locked, true},
                 {EventRewardChestState::Claimable, false},
                 {EventRewardChestState::Claimed, false},
                 {EventRewardChestState::Locked, false}};
    const auto chest = FromText<EventRewardChest>("tier_id {event_content_id: 9}");
    for (const auto& tier : tiers) {
        EXPECT_EQ(_utility->GetEventRewardChestState(chest), tier.Chest);
        EXPECT_EQ(_utility->HasEarnedAllPersistentRewards(chest->tier_id()), tier.HasEarnedAll);
        // Moves the one shared chest to the next tier, so the rows depend on their order.
        chest->mutable_tier_id()->set_tier_index(chest->tier_id().tier_index() + 1);
    }
    // What is left of item 1 over both tiers: (5 - 5) + (8 - 2) = 6.
    EXPECT_EQ(GroupOf({"content_id: 9"})->GetRemainingPersistentRewards(1), 6u);
    // An item that no persistent reward gives has no value at all, so it cannot be mistaken for
    // one fully earned, which would be 0.
    EXPECT_EQ(GroupOf({"content_id: 9"})->GetRemainingPersistentRewards(2), std::nullopt);
}

TEST_F(EventDomainTest, ATowerMapOpensWhenTheOneBeforeIsFinished) {
    Schedule(
        "tower_events {content_id: 7 maps [{id {tower_id: 7} node_count: 3}, {id {tower_id: 7 map_id: 1}}]}");
    // Sends a tower status and then asks about map 1. Statuses sent earlier stay in the domain, so
    // each answer depends on the calls before it as well.
    const auto report = [&](const std::string& status) {
        _dispatch->Dispatch(DTowerStatusUpdatedAction{FromText<TowerStatus>(status)});
        return _utility->CanPlayTowerEventMap(7, 1);
    };
    // The first map needs no status. Map 2 is not in the schedule and cannot be played.
    EXPECT_TRUE(_utility->CanPlayTowerEventMap(7, 0));
    EXPECT_FALSE(_utility->CanPlayTowerEventMap(7, 2));
    EXPECT_FALSE(report("id {tower_id: 7} current_node: 3"));
    // A status for map 1 itself opens it, without any node passed.
    EXPECT_TRUE(report("id {tower_id: 7 map_id: 1}"));
    EXPECT_FALSE(report("id {tower_id: 7} current_node: 2"));

    _dispatch->Dispatch(DTowerMapRefreshedAction{FromText<TowerIdentifier>("tower_id: 7")});
    // The same status was refused above and is accepted after this refresh, then refused again
    // after the other refresh action. The two actions must not be swapped or merged.
    EXPECT_TRUE(report("id {tower_id: 7} current_node: 3"));
    _dispatch->Dispatch(DTowerEventMapRefreshedAction{FromText<TowerIdentifier>("tower_id: 7")});
    EXPECT_FALSE(report("id {tower_id: 7} current_node: 3"));
}

TEST_F(EventDomainTest, AMemberOfAGroupToActivateIsHeldBackWhetherBattleOrTower) {
    const auto schedule = [this](bool activated) {
        // Format reads single braces as placeholders, so those of the protobuf text are doubled
        // and {0} takes the flag.
        Schedule(Format(R"(event_groups {{content_id: 3 has_player_activated: {0}}}
            scheduled_events {{content_id: 8 event_group_id: 3 begin_timestamp: 500 end_timestamp: 5000}}
            tower_events {{content_id: 7 event_group_id: 3 begin_timestamp: 500 end_timestamp: 5000
                maps {{id {{tower_id: 7}}}}}})",
                        activated ? "true" : "false"));
    };
    schedule(false);
    // 8 is a scheduled event and 7 a tower, two kinds held in separate lists of the schedule, and
    // both must be found through their group.
    for (const uint64_t member : {8, 7}) {
        EXPECT_TRUE(_utility->EventRequiresEventGroupActivation(member)) << member;
    }
    // An id that is not scheduled requires nothing, so a false answer does not show that the event
    // exists.
    EXPECT_FALSE(_utility->EventRequiresEventGroupActivation(9));
    schedule(true);
    for (const uint64_t member : {8, 7}) {
        EXPECT_FALSE(_utility->EventRequiresEventGroupActivation(member)) << member;
    }
}

TEST_F(EventDomainTest, TowerProgressBelongsToThePlayerWhoMadeIt) {
    const auto tower = _container->Resolve<TowerDomainController>();
    // Dispatches the player change directly, as this test needs control over the player's id, on
    // which keeping or dropping the progress depends.
    const auto signIn = [&](const std::string& id) {
        _dispatch->Dispatch(DPlayerChangeAction{FromText<Player>("id: \"" + id + "\"")});
    };
    signIn("first");
    _dispatch->Dispatch(DTowerStatusUpdatedAction{FromText<TowerStatus>("id {tower_id: 7} current_node: 2")});
    signIn("first");
    // A change that carries no player must not clear the progress either, nor be taken for a
    // different player.
    _dispatch->Dispatch(DPlayerChangeAction{});
    // Stops the test if the status is gone, since the next line reads through it.
    ASSERT_TRUE(tower->GetTowerStatus(7, 0)) << "a refetch of the same player keeps the progress";
    EXPECT_EQ(2U, tower->GetTowerStatus(7, 0)->current_node());

    signIn("second");
    EXPECT_FALSE(tower->GetTowerStatus(7, 0));
}

TEST_F(EventDomainTest, AGroupOrdersItsEvents) {
    const auto group = GroupOf({"content_id: 1 begin_timestamp: 1200 end_timestamp: 1300",
                                "content_id: 2 begin_timestamp: 1100 end_timestamp: 9000",
                                "content_id: 3 begin_timestamp: 10 end_timestamp: 5000 sort_order: 1",
                                "content_id: 4 begin_timestamp: 20 end_timestamp: 5000 sort_order: -1",
                                "content_id: 5 begin_timestamp: 30 end_timestamp: 4000 sort_order: 9",
                                "content_id: 6 begin_timestamp: 8000 end_timestamp: 8001"});
    // Without the argument, 6 would come late, as it begins at 8000; naming it moves it to the
    // front. Then come the running events: 5, which ends at 4000, before 4 and 3, which both end
    // at 5000 and have sort_order -1 and 1. The ones still to begin follow, 2 at 1100 before 1 at
    // 1200.
    group->Sort(6);
    EXPECT_EQ(Lists::Transform(group->Events, &IEventModel::ContentId), (Ids{6, 5, 4, 3, 2, 1}));
    // The range joins the earliest beginning, 10 from event 3, with the latest end, 9000 from
    // event 2, so it need not match the window of any one event.
    EXPECT_EQ(group->GetStartAndEndDateRanges(),
              std::pair(DateTime::FromUnixSeconds(10), DateTime::FromUnixSeconds(9000)));

    // Event 1 ends at 1300 but counts as expired two seconds later, so 1301 is still too early and
    // 1302 is not.
    SetServerTime(1301);
    EXPECT_FALSE(group->HasExpiredChildren());
    SetServerTime(1302);
    EXPECT_TRUE(group->HasExpiredChildren());
}

TEST_F(EventDomainTest, OnlyGroupsOfFinishedLifetimeEventsAreComplete) {
    SignIn("event_progress {id {event_content_id: 9} star_count: 3}");
    const std::string finished =
        "content_id: 9 lifetime_progress_event: true tiers {id {event_content_id: 9}}";
    EXPECT_TRUE(GroupOf({finished})->IsComplete());
    // Event 8 is no lifetime event, and one such member is enough to keep the whole group
    // incomplete.
    EXPECT_FALSE(GroupOf({finished, "content_id: 8"})->IsComplete());
    // An empty group is not complete, although a plain check over all its events would be true for
    // none.
    EXPECT_FALSE(GroupOf({})->IsComplete());
}

TEST_F(EventDomainTest, ARunningTowerPutsItsEnergyInTheTopBar) {
    // Items are looked up by the content id of the event they belong to, here 9.
    const IEventGroupModel::CustomHudDataCache cache{{9, New<HudItemData>()}};
    const auto group = GroupOf({"content_id: 9"});
    DHudConfig config = group->GetHudConfig(*_gamedata, cache);
    EXPECT_TRUE(config.GrindCurrency && !config.PveEnergy);
    EXPECT_EQ(config.CustomItem1, cache.at(9));

    // The tower has no beginning set and ends at 2000, so it is running now. Its energy takes the
    // first custom place and moves the item of event 9 to the second, and premium currency stands
    // in for grind currency.
    group->Events.push_back(New<TowerMapEventModel>(FromText<TowerEvent>("end_timestamp: 2000"), nullptr));
    config = group->GetHudConfig(*_gamedata, cache);
    EXPECT_TRUE(config.PremiumCurrency && !config.GrindCurrency);
    EXPECT_EQ(config.CustomItem1->ItemContentId, _gamedata->EnergyIds().TowerEvent()->ItemId());
    EXPECT_EQ(config.CustomItem2, cache.at(9));

    // At its end second the tower is over, and the item of event 9 moves back to the first place
    // even though the tower is still in the group.
    SetServerTime(2000);
    EXPECT_EQ(group->GetHudConfig(*_gamedata, cache).CustomItem1, cache.at(9));
}

}  // namespace

}  // namespace Taviolo
