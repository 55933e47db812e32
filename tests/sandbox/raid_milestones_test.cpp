// The raids' milestone table runs a week at a time: what the player reached of a run and did not claim is
// granted with the raid status that the raid details ask for once the run has ended, and the next run starts
// with its rungs to claim again and its points, the raid marks, at nothing; the raid coins stay.

#include <gmock/gmock.h>

#include "engine/core/stepped_clock.h"
#include "engine/device/folders.h"
#include "sandbox/core/handlers.h"
#include "sandbox/events/event_content.h"
#include "sandbox/server.h"
#include "sandbox/social/clubs.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t DAY_S = 86400;
/// The raid coins that the player holds, which no turn of the table touches.
constexpr int64_t RAID_COINS_HELD = 320;

// Each test starts at level 30, in a club, with 450 raid marks and the coins above. The clock is
// declared before the server, so it is built first and outlives it.
class RaidMilestones : public testing::Test {
protected:
    RaidMilestones() {
        _server.Edit([](World& world) {
            world.Player().set_level(30);
            JoinFirstSampleClub(world);
            SetCount(world, RAID_MARKS_ID, 450);
            SetCount(world, RAID_COINS_ID, RAID_COINS_HELD);
        });
    }

    // Hands back a copy, so a table taken before the clock moves still shows the old run's end and
    // rungs afterwards.
    EventMilestoneRewardTable Table() {
        EventMilestoneRewardTable table;
        _server.Edit([&](World& world) { table = MilestoneTable(world, RAID_MILESTONES_ID); });
        return table;
    }

    void ClaimPersonal(int64_t rungId) {
        _server.Edit([rungId](World& world) {
            ClaimEventMilestoneRewardRequest claim;
            claim.set_reward_table_id(RAID_MILESTONES_ID);
            claim.set_reward_id(rungId);
            ClaimEventMilestoneRewardResponse claimed;
            Answer(world, "claim_event_milestone_reward", claim, claimed);
        });
    }

    // The flag decides whether the reply may carry the grant of an ended run; both values are
    // tried below once the run is over.
    GetRaidStatusResponse Status(bool initializeMilestones) {
        GetRaidStatusRequest request;
        request.set_get_unit_spell_status(true);
        request.set_initialize_milestones(initializeMilestones);
        GetRaidStatusResponse response;
        _server.Edit([&](World& world) { Answer(world, "get_raid_status", request, response); });
        return response;
    }

    int64_t Count(uint64_t itemId) {
        int64_t count = 0;
        _server.Edit([&](World& world) { count = CountOf(world, itemId); });
        return count;
    }

    SteppedClock _clock;
    Server _server{Folders::Data(), TAVIOLO_BUILD_DIR};
};

TEST_F(RaidMilestones, AnEndedRunGrantsWhatWasReachedAndNotClaimedWithTheDetailsStatus) {
    const EventMilestoneRewardTable first = Table();
    ASSERT_GE(first.personal_rewards_size(), 3);
    // With the lowest rung claimed, the second is the only personal one left both reached and
    // unclaimed.
    ClaimPersonal(first.personal_rewards(0).id());
    const EventMilestoneReward& reached = first.personal_rewards(1);
    // The 450 marks must lie between the second and third rungs' required values; game data that
    // moves either past that stops the test here.
    ASSERT_LE(reached.required_value(), 450u);
    ASSERT_GT(first.personal_rewards(2).required_value(), 450u);
    EXPECT_FALSE(Status(true).has_inventory_delta()) << "the run has not ended";

    // Lands 60 seconds past the run's end: with 1000 seconds left, the clock moves 1060.
    _clock.Advance(TimeSpan::FromSeconds(static_cast<double>(first.expiration_timestamp() + 60) -
                                         static_cast<double>(Clock::UtcNow().ToUnixSeconds())));
    // This has to come before the asking with true, which uses up the grant.
    EXPECT_FALSE(Status(false).has_inventory_delta()) << "only the details are told";
    const int64_t gems = Count(reached.items(0).item_id());
    const GetRaidStatusResponse told = Status(true);
    ASSERT_TRUE(told.has_inventory_delta());
    const auto& items = told.inventory_delta().items();
    // Takes the first positive entry of the item, so the personal rung's grant must stand in the
    // delta ahead of the club's, and apart from it.
    const auto granted = std::ranges::find_if(items, [&](const InventoryItem& item) {
        return item.id() == reached.items(0).item_id() && item.count() > 0;
    });
    ASSERT_NE(granted, items.end());
    EXPECT_EQ(granted->count(), static_cast<int64_t>(reached.items(0).count_min()));
    // The club's first rung, which its mates have reached, is granted too.
    int64_t grantedInAll = 0;
    // Adds up every entry of the item: were the personal rung to give 50 and the club's 30, the
    // sum would be 80, and the player's holding must grow by just that.
    for (const InventoryItem& item : items) {
        grantedInAll += item.id() == reached.items(0).item_id() ? item.count() : 0;
    }
    EXPECT_GT(grantedInAll, granted->count());
    EXPECT_EQ(Count(reached.items(0).item_id()), gems + grantedInAll);
    EXPECT_EQ(Count(RAID_MARKS_ID), 0) << "the next run's points start at nothing";
    EXPECT_EQ(Count(RAID_COINS_ID), RAID_COINS_HELD) << "the raid coins are the player's to keep";

    const EventMilestoneRewardTable next = Table();
    // The new end is counted from the old one, 604800 seconds on, and not from the moment of
    // asking.
    EXPECT_EQ(next.expiration_timestamp(), first.expiration_timestamp() + 7 * DAY_S);
    for (const EventMilestoneReward& rung : next.personal_rewards()) {
        EXPECT_FALSE(rung.claimed()) << rung.id();
    }
    EXPECT_FALSE(Status(true).has_inventory_delta()) << "told once";
}

TEST_F(RaidMilestones, ARunWhoseRungsWereNotReachedGrantsNothing) {
    _server.Edit([](World& world) {
        SetCount(world, RAID_MARKS_ID, 50);
        // Out of the club, since a rung that its mates reached would be granted here as well. The
        // 50 marks must stay below the first personal rung.
        world.Player().clear_club_id();
        world.Player().set_club_role(INVALID_ROLE);
    });
    _clock.Advance(TimeSpan::FromSeconds(static_cast<double>(Table().expiration_timestamp() + 60) -
                                         static_cast<double>(Clock::UtcNow().ToUnixSeconds())));
    const GetRaidStatusResponse told = Status(true);
    // An unset delta reads as an empty one, so a reply without any passes too. An entry of -50
    // marks taken is allowed; a count of 1 or more fails.
    for (const InventoryItem& item : told.inventory_delta().items()) {
        EXPECT_LT(item.count(), 1) << "nothing but the run's points taken";
    }
    EXPECT_EQ(Count(RAID_MARKS_ID), 0);
    EXPECT_EQ(Count(RAID_COINS_ID), RAID_COINS_HELD);
}

}  // namespace
}  // namespace Taviolo::Sandbox
