/*
 * Follows the expedition domain through the actions that feed it: unit statuses, sent units, the
 * definition, the status and floor progress. Tests dispatch those actions, move the server time
 * and then ask the controller, so both the order of dispatches and the moment of the question
 * matter. The last test leaves the controller aside and calls the ExpeditionExtensions functions
 * on a definition and status directly.
 */
#include "events/expedition/model/expedition_domain_controller.h"
#include "events/expedition/model/expedition_extensions.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

namespace {

using namespace serverproto;
using Ids = std::vector<uint64_t>;

class ExpeditionDomainTest : public TimedContentFixture {
protected:
    Ref<ExpeditionDomainController> _expedition = Start<ExpeditionDomainController>();
};

TEST_F(ExpeditionDomainTest, ConsumedUnitsComeBackAfterTheirRefreshTime) {
    _dispatch->Dispatch(DExpeditionUnitsStatusChanged{
        FromText<ExpeditionUnitStatus>("consumed_units: 9 refresh_time: 2000")});
    // This status replaces the list, so unit 9 is gone, but it brings no refresh time and the 2000
    // from the first one stays in force. Unit 2 is then added to the list without replacing it.
    _dispatch->Dispatch(DExpeditionUnitsStatusChanged{FromText<ExpeditionUnitStatus>("consumed_units: 1")});
    _dispatch->Dispatch(DExpeditionUnitsConsumed::Of({FromText<Unit>("definition_id: 2")}));
    // The refresh second itself still counts as rest: at 2000 the units are held, at 2001 they are
    // back.
    SetServerTime(2000);
    EXPECT_EQ(_expedition->GetConsumedUnits(), (Ids{1, 2}));
    SetServerTime(2001);
    EXPECT_EQ(_expedition->GetConsumedUnits(), Ids{});
}

TEST_F(ExpeditionDomainTest, UnitsSentAfterTheRefreshRestUntilTheNextStatusTellsOtherwise) {
    _dispatch->Dispatch(DExpeditionUnitsStatusChanged{
        FromText<ExpeditionUnitStatus>("consumed_units: 9 refresh_time: 2000")});
    // Past the refresh, no screen has asked yet; a unit sent now belongs to the next rest.
    SetServerTime(2005);
    // The list from before 2000 has to be cleared before unit 2 joins it, otherwise 9 would come
    // back in the answer or 2 would be cleared along with it.
    _dispatch->Dispatch(DExpeditionUnitsConsumed::Of({FromText<Unit>("definition_id: 2")}));
    EXPECT_EQ(_expedition->GetConsumedUnits(), Ids{2});
    // The old refresh time is used up, so no amount of waiting frees unit 2 until a status names a
    // new one, here 9500.
    SetServerTime(9000);
    EXPECT_EQ(_expedition->GetConsumedUnits(), Ids{2});
    _dispatch->Dispatch(DExpeditionUnitsStatusChanged{
        FromText<ExpeditionUnitStatus>("consumed_units: 2 refresh_time: 9500")});
    SetServerTime(9501);
    EXPECT_EQ(_expedition->GetConsumedUnits(), Ids{});
}

TEST_F(ExpeditionDomainTest, RewardsAndMembershipFollowTheStatus) {
    SignIn("item_inventory {id: 7 count: 20}");
    _dispatch->Dispatch(DExpeditionDefinitionLoaded{FromText<ExpeditionDefinition>("end_time: 5000")});
    _dispatch->Dispatch(DExpeditionStatusLoaded{FromText<ExpeditionStatus>(R"(
        milestone_reward_table {expiration_timestamp: 2000}
        milestone_reward_status {milestone_point_item_id: 7 club_points: 5 club_rewards {required_value: 5}
            personal_rewards [{required_value: 20}, {required_value: 21}]})")});
    // Holding 20 of item 7 meets the personal 20 but not 21, and 5 club points meet the club's 5,
    // which makes two.
    EXPECT_EQ(_expedition->GetCountOfExpeditionRewards(), 2);
    // At the very second of the table's expiry nothing counts any more.
    SetServerTime(2000);
    EXPECT_EQ(_expedition->GetCountOfExpeditionRewards(), 0);

    EXPECT_FALSE(_expedition->InActiveExpedition());
    // The stored 5000 equals the definition's end_time, and storing it is the one thing that
    // changes between the two answers.
    _container->Resolve<AccountPrefs>()->SetPlayerLong("EXPEDITION_LAST_SEEN_DIFFICULTY_SELECT_OUTRO_ID",
                                                       5000);
    EXPECT_TRUE(_expedition->InActiveExpedition());
}

TEST_F(ExpeditionDomainTest, ProgressLeavesOutEmptyRooms) {
    const auto floor = FromText<ExpFloorProgress>("rooms {room_type: Empty visibility: Completed}");
    _dispatch->Dispatch(DExpeditionProgressLoaded{{floor}});
    // With the Empty room left out there is nothing to divide by, and the result must be 0 rather
    // than 0/0.
    EXPECT_EQ(_expedition->GetExpeditionProgress(), 0.0f);
    _dispatch->Dispatch(DExpeditionProgressLoaded{
        {floor, FromText<ExpFloorProgress>(
                    "floor: 1 rooms [{room_type: Battle visibility: Completed}, {room_type: Boss}]")}});
    // Battle is done and Boss is not, so 1 of 2. Counting the completed Empty room would give 2 of
    // 3.
    EXPECT_EQ(_expedition->GetExpeditionProgress(), 0.5f);

    EXPECT_EQ(ExpeditionExtensions::ExpeditionProgress(ExpeditionStatus()), 0.0f);
    EXPECT_EQ(
        ExpeditionExtensions::ExpeditionProgress(*FromText<ExpeditionStatus>("floor_progress: [1, 0.5]")),
        0.75f);
}

TEST_F(ExpeditionDomainTest, FloorsOpenWhenReachedAndDue) {
    const auto definition = FromText<ExpeditionDefinition>(
        "season_id: 7 start_time: 1000 floor_unlock_times: [1000, 2000, 3000]");
    const auto status = FromText<ExpeditionStatus>("difficulty: 2");
    const struct {
        uint64_t Now;
        uint32_t Reached;
        int Highest;
    } cases[] = {{999, 0, -1}, {1000, 0, 0}, {1999, 2, 0}, {2000, 2, 1},
                 {3000, 2, 2}, {3000, 1, 1}, {3000, 4, 4}};
    for (const auto& [now, reached, highest] : cases) {
        SCOPED_TRACE(now + reached);
        SetServerTime(now);
        status->set_highest_unlocked_floor(reached);
        EXPECT_EQ(ExpeditionExtensions::GetHighestUnlockedFloor(*definition, *status), highest);
        EXPECT_FALSE(ExpeditionExtensions::IsFloorUnlocked(*definition, *status, highest + 1));
        // The first half keeps -1 from being passed as a floor.
        EXPECT_TRUE(highest < 0 || ExpeditionExtensions::IsFloorUnlocked(*definition, *status, highest));
    }
    // The parts are the season 7, the start time 1000, the difficulty 2 and then the two
    // arguments. The start time keeps two runs of one season apart.
    EXPECT_EQ(ExpeditionExtensions::expedition_room_id(*definition, *status, 3, 4), "7_1000_2_3_4");
}

}  // namespace

}  // namespace Taviolo
