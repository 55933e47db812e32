/*
 * Feeds the raid controller with dispatched actions and sign-ins, then reads back what it caches:
 * definitions, statuses, tier statuses, pending rewards and the selected tier. The attempts a
 * player has viewed are also kept in that player's preferences, as ids joined by semicolons. The
 * fixture starts one controller for each test, and a stored list is written before the first raid
 * action so that the controller can pick it up.
 */
#include "events/raid/model/raid_domain_controller.h"
#include "engine/core/lists.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

namespace {

using namespace serverproto;
using Ids = std::vector<uint64_t>;

class RaidDomainTest : public TimedContentFixture {
protected:
    // The controller is a member and so is started before this body runs; the sign-in reaches it
    // when it is already there.
    RaidDomainTest() { SignIn(""); }

    // The active tier is fixed at index 2, and the tests of the selected tier and of the tier
    // status count on it.
    static Message<RaidStatus> Running(int raidId, const std::string& attemptId) {
        return FromText<RaidStatus>(
            Format("raid_id: {0} attempt_id: '{1}' current_state: IN_PROGRESS currently_active_tier_index: 2",
                   raidId, attemptId));
    }

    std::vector<std::string> Attempts() const {
        return Lists::Transform(_raids->GetRaidStatuses(),
                                [](const auto& status) { return status->attempt_id(); });
    }

    Ref<RaidDomainController> _raids = Start<RaidDomainController>();
};

TEST_F(RaidDomainTest, DefinitionsAreSortedAndStatusesMergedOrReplaced) {
    const auto updates = Count<DRaidDomainUpdate>();
    _dispatch->Dispatch(DRaidDefinitionsLoadedAction{
        {FromText<RaidDefinition>("id: 1 sort_order: 3"), FromText<RaidDefinition>("id: 2 sort_order: -1")}});
    // Order goes by sort_order, lowest first and negatives included: -1 puts id 2 before id 1 with
    // its 3.
    EXPECT_EQ(Lists::Transform(_raids->GetRaidDefinitions(), &RaidDefinition::id), (Ids{2, 1}));

    _dispatch->Dispatch(DRaidStatusesLoadedAction{{Running(1, "a"), Running(2, "b")}, false});
    // With false the list is merged by raid id: raid 1 swaps "a" for "A" in its place, raid 2
    // stays and raid 3 goes to the end. The action without a status after it changes nothing. With
    // true, further down, the new list replaces the old one.
    _dispatch->Dispatch(DRaidStatusesLoadedAction{{Running(1, "A"), Running(3, "c")}, false});
    _dispatch->Dispatch(DRaidStatusLoadedAction{});
    EXPECT_EQ(Attempts(), (std::vector<std::string>{"A", "b", "c"}));
    _dispatch->Dispatch(DRaidStatusesLoadedAction{{Running(2, "B")}, true});
    EXPECT_EQ(Attempts(), std::vector<std::string>{"B"});

    // The entry without an index counts as tier 0. The two entries for tier 2 collapse into one
    // and the later, locked one wins, so three entries leave two.
    _dispatch->Dispatch(DRaidTiersStatusLoadedAction{FromText<RaidTiersStatus>(
        "raid_id: 2 statuses [{tier_index: 2}, {}, {tier_index: 2 is_locked: true}]")});
    EXPECT_EQ(_raids->GetTierStatusesForRaid(2).size(), 2u);
    // Given a status, the lookup takes both the raid id and the active tier index from it, here
    // raid 2 and tier 2.
    EXPECT_TRUE(_raids->GetTierStatus(Running(2, "B"))->is_locked());
    EXPECT_FALSE(_raids->GetTierStatus(2, -1));
    // Six actions were dispatched but the count is 4, so not each of them announces an update.
    EXPECT_EQ(updates->Take(), 4);
}

TEST_F(RaidDomainTest, OpeningARaidAlwaysShowsItsActiveTier) {
    // Raid 1 is opened again at the end, after tier 1 was picked for it, to show that an earlier
    // choice does not survive a new opening.
    for (const auto& status : {Running(1, "a"), Running(2, "b"), Running(1, "a")}) {
        _dispatch->Dispatch(DShowRaidDetailsAction{nullptr, status});
        EXPECT_EQ(_raids->GetSelectedTierIndex(status), 2);
        _raids->SetSelectedTierIndex(1);
        EXPECT_EQ(_raids->GetSelectedTierIndex(status), 1);
    }
}

TEST_F(RaidDomainTest, AClaimedChestLeavesTheCacheAndTheChestsOfOtherRaidsAndExpeditionsStay) {
    _dispatch->Dispatch(DRaidPendingRewardsLoadedAction{
        {FromText<PendingRaidReward>("id: 'a' raid_id: 1"), FromText<PendingRaidReward>("id: 'b' raid_id: 2"),
         FromText<PendingRaidReward>("id: 'c' source: Expedition")}});
    // Counting starts after the load, so only the claims can add to it.
    const auto updates = Count<DRaidDomainUpdate>();
    const auto ids = [this] {
        return Lists::Transform(_raids->GetPendingRaidRewards(), &PendingRaidReward::id);
    };
    // A copy of the chest, as the chests screen holds it.
    _dispatch->Dispatch(DRaidPendingRewardClaimedAction{FromText<PendingRaidReward>("id: 'b' raid_id: 2")});
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "c"}));
    // Claiming the same chest again, or claiming without a chest, finds nothing to remove and so
    // sends no further update.
    _dispatch->Dispatch(DRaidPendingRewardClaimedAction{FromText<PendingRaidReward>("id: 'b' raid_id: 2")});
    _dispatch->Dispatch(DRaidPendingRewardClaimedAction{});
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(updates->Take(), 1);
    EXPECT_TRUE(_raids->HasCachedRewards());
    // A cache that has to be fetched again does not become fresh by losing a chest.
    _raids->InvalidateRewardsCache();
    // The claimed chest carries no raid id here and is still found, so the chest id alone decides.
    _dispatch->Dispatch(DRaidPendingRewardClaimedAction{FromText<PendingRaidReward>("id: 'a'")});
    EXPECT_EQ(ids(), std::vector<std::string>{"c"});
    EXPECT_FALSE(_raids->HasCachedRewards());
}

TEST_F(RaidDomainTest, AnotherPlayerStartsAfresh) {
    const auto prefs = _container->Resolve<AccountPrefs>();
    const char* key = "LAST_SEEN_ACTIVE_RAID_ATTEMPT_IDS";
    prefs->SetPlayerString(key, "old");
    _dispatch->Dispatch(DRaidStatusLoadedAction{Running(1, "old")});
    EXPECT_TRUE(_raids->GetHasRaidAttemptBeenViewed("old"));
    _dispatch->Dispatch(DRaidStartedAction{nullptr, Running(2, "a")});
    _dispatch->Dispatch(DRaidPendingRewardsLoadedAction{{FromText<PendingRaidReward>("raid_id: 1")}});
    // Raid 1's attempt was stored already; starting raid 2 marks its attempt as viewed and adds it
    // behind.
    EXPECT_EQ(prefs->GetPlayerString(key), "old;a");

    // This changes the level but names no new player id, so the cached rewards have to stay.
    SignIn("level: 2");
    EXPECT_TRUE(_raids->HasCachedRewards());
    EXPECT_EQ(_raids->GetPendingRewardsForRaid(1).size(), 1u);

    SignIn("id: 'p2'");
    EXPECT_TRUE(Attempts().empty() && _raids->GetPendingRaidRewards().empty());
    EXPECT_FALSE(_raids->HasCachedRewards());
    EXPECT_FALSE(_raids->GetHasRaidAttemptBeenViewed("a"));
    _dispatch->Dispatch(DShowRaidDetailsAction{nullptr, Running(1, "b")});
    // The string is stored per player, so the second player's list holds "b" alone and nothing of
    // "old;a".
    EXPECT_EQ(prefs->GetPlayerString(key), "b");
}

TEST_F(RaidDomainTest, StoredAttemptsCountAsViewedAndNewOnesAreStoredLast) {
    const auto prefs = _container->Resolve<AccountPrefs>();
    const char* key = "LAST_SEEN_ACTIVE_RAID_ATTEMPT_IDS";
    prefs->SetPlayerString(key, "x;y");
    auto finished = FromText<RaidStatus>("raid_id: 3 attempt_id: 'done' current_state: FINISHED");
    // Loading statuses marks nothing as viewed by itself. "y" counts as viewed although no loaded
    // raid has it, because the stored list says so.
    _dispatch->Dispatch(DRaidStatusesLoadedAction{{Running(1, "x"), Running(2, "new"), finished}, false});
    EXPECT_TRUE(_raids->GetHasRaidAttemptBeenViewed("x"));
    EXPECT_TRUE(_raids->GetHasRaidAttemptBeenViewed("y"));
    EXPECT_FALSE(_raids->GetHasRaidAttemptBeenViewed("new"));
    EXPECT_FALSE(_raids->GetHasRaidAttemptBeenViewed("done"));

    // Opening a raid that is not running marks nothing; opening the running one does, once.
    _dispatch->Dispatch(DShowRaidDetailsAction{nullptr, finished});
    _dispatch->Dispatch(DShowRaidDetailsAction{nullptr, Running(2, "new")});
    _dispatch->Dispatch(DShowRaidDetailsAction{nullptr, Running(2, "new")});
    // Starting a raid whose attempt is already listed neither adds it twice nor moves it, so "x"
    // stays first.
    _dispatch->Dispatch(DRaidStartedAction{nullptr, Running(1, "x")});
    EXPECT_TRUE(_raids->GetHasRaidAttemptBeenViewed("new"));
    EXPECT_FALSE(_raids->GetHasRaidAttemptBeenViewed("done"));
    EXPECT_EQ(prefs->GetPlayerString(key), "x;y;new");
}

}  // namespace

}  // namespace Taviolo
