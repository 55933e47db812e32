/*
 * Checks an arena's timetable, its units' stamina and its milestone arithmetic under a clock that
 * the tests set. The fixture schedules arena 3 with a running domain controller and keeps its
 * definition; tests then move the server time, dispatch actions as if news had arrived, and query
 * the controller or the static helpers. Phase changes are found by comparing a tick with an
 * earlier one, so several passed between two ticks come out as a single change. Refresh prices
 * come from a unit's own record, so a status has to be sent before they are asked for.
 */
#include <limits>

#include "engine/core/lists.h"
#include "events/arena/model/limited_time_arena_model.h"
#include "events/arena/model/lta_phase_controller.h"
#include "events/arena/model/lta_unit_stamina_refresh_utils.h"
#include "events/arena/widgets/lta_combat_points_list_item.h"
#include "events/arena/widgets/lta_leaderboard_progress_widget.h"
#include "events/model/event_domain_controller.h"
#include "support/timed_content_fixture.h"

namespace Taviolo {

namespace {

using namespace serverproto;
using Ids = std::vector<uint64_t>;

using Phase = LtaPhaseController::Phase;

constexpr uint64_t ARENA = 3;
// What sets these units apart is the status in `SendStamina`: the first has used one of two free
// battles, the second both and one refresh, the third both and the two refreshes that have a
// price.
constexpr uint64_t FRESH_UNIT = 10;
constexpr uint64_t TIRED_UNIT = 11;
constexpr uint64_t SPENT_UNIT = 12;

class ArenaModelTest : public TimedContentFixture {
protected:
    // Member initializers run before this body, so `_events` is already started when the arena is
    // scheduled and can be asked for it straight away.
    ArenaModelTest() {
        Schedule(
            R"(limited_time_arenas {definition_id: 3 start_time: 2000 hidden_start_time: 8000 end_time: 9000
            celebration_end_time: 9500 closed_times {closed_start_time: 3000 closed_end_time: 4000}
            show_closing_time_threshold_seconds: 100
            stamina_data {stamina_item_id: 1 free_stamina_usage_count: 2 stamina_cost: [10, 25]}})");
        _arena = _events->GetLtaDefinition(ARENA);
    }

    void SendStamina(bool isCached = false) {
        const auto status = FromText<LimitedTimeArenaStatus>(R"(definition_id: 3 unit_stamina_data [
            {unit_id: 10 times_battled: 1}, {unit_id: 11 times_battled: 2 times_refreshed: 1},
            {unit_id: 12 times_battled: 4 times_refreshed: 2}])");
        _dispatch->Dispatch(DLtaStatusUpdatedAction{{status}, isCached});
    }

    Ref<EventDomainController> _events = Start<EventDomainController>();
    Message<LimitedTimeArena> _arena;
};

TEST(ArenaCombatPoints, KindsAreKeyedByTheirLowByteAndUnnamedOnesByTheirNumber) {
    // 257 is 256 + 1, so its low byte is 1 and it shares the key of kind 1. 42 and 200 have no
    // name and keep their number.
    const std::vector<std::pair<int32_t, std::string>> cases = {
        {1, "COMBAT_POINT_TYPE_BATTLECOMPLETE"}, {257, "COMBAT_POINT_TYPE_BATTLECOMPLETE"},
        {5, "COMBAT_POINT_TYPE_DEFEATEDUNITS"},  {42, "COMBAT_POINT_TYPE_42"},
        {200, "COMBAT_POINT_TYPE_200"},
    };
    for (const auto& [type, key] : cases) {
        EXPECT_EQ(LtaCombatPointsListItem::TypeKey(type), key) << type;
    }
}

TEST_F(ArenaModelTest, PhasesAndCountdownsFollowTheClock) {
    // Bounds are exclusive: at exactly 2000, 9000 and 9500 no phase holds and the arena counts as
    // `Finished`. The closing notice starts at 3000 - 100 = 2900, and the range shown then ends at
    // the closing, 3000. While the arena is closed the range starts at the reopening, 4000.
    const struct {
        uint64_t Now;
        Phase Expected;
        std::string Prefix;
        int64_t From, To;
    } cases[] = {
        {1999, Phase::Preview, "", 2000, 9000},
        {2000, Phase::Finished, "", 2000, 9000},
        {2899, Phase::Active, "", 2000, 9000},
        {2900, Phase::Active, "LTA_PVP_MODE_CLOSING_IN", 2000, 3000},
        {3001, Phase::Closed, "LTA_PVP_MODE_ACTIVE_IN", 4000, 9000},
        {4000, Phase::Active, "", 2000, 9000},
        {8001, Phase::LeaderBoardHidden, "", 2000, 9000},
        {9000, Phase::Finished, "", 2000, 9000},
        {9001, Phase::Celebration, "LTA_PVP_MODE_EVENT_ENDED", 2000, 9000},
        {9500, Phase::Finished, "", 2000, 9000},
    };
    for (const auto& [now, phase, prefix, from, to] : cases) {
        SCOPED_TRACE(now);
        SetServerTime(now);
        const auto row = New<LimitedTimeArenaModel>(_arena, *_events);
        EXPECT_EQ(LtaPhaseController::GetPhaseForLta(*_arena), phase);
        EXPECT_EQ(EventDomainController::GetCanShowLta(*_arena), phase != Phase::Finished);
        // Joining the three keys checks them together: the sum equals one key or nothing, so two
        // notices can't show at once.
        EXPECT_EQ(row->StartsInLocKey() + row->EndsInLocKey() + row->EndedLocKey(), prefix);
        EXPECT_EQ(row->GetStartAndEndDateRanges(),
                  std::pair(DateTime::FromUnixSeconds(from), DateTime::FromUnixSeconds(to)));
    }
}

TEST_F(ArenaModelTest, ARunWithNoEndStaysActiveAndAWindowWithNoEndStaysClosed) {
    // Times the server sends as "never" are taken as the last date, not wrapped round to the first.
    SetServerTime(5000);
    // Both values turn negative when read as signed 64-bit seconds; 1 << 63 is the smallest that
    // does.
    for (const uint64_t never : {std::numeric_limits<uint64_t>::max(), uint64_t{1} << 63}) {
        SCOPED_TRACE(never);
        _arena->set_end_time(never);
        _arena->set_hidden_start_time(never);
        // The message is reused in each round. Without this, the window left by the first round,
        // 1000 to `never - 1`, would still hold the arena closed in the second.
        _arena->clear_closed_times();
        EXPECT_EQ(LtaPhaseController::GetPhaseForLta(*_arena), Phase::Active);
        auto* window = _arena->add_closed_times();
        window->set_closed_start_time(4000);
        window->set_closed_end_time(never);
        EXPECT_EQ(LtaPhaseController::GetPhaseForLta(*_arena), Phase::Closed);
        // Nor does an hour after a window's end wrap round to make it just reopened.
        window->set_closed_start_time(1000);
        // For 1 << 63 this is the largest signed 64-bit number, so adding even one second no
        // longer fits.
        window->set_closed_end_time(never - 1);
        EXPECT_FALSE(_events->GetIsLtaJustFinishedBeingClosed(*_arena));
    }
}

TEST_F(ArenaModelTest, ListsPutTheLatestFirst) {
    Schedule(R"(limited_time_arenas [{definition_id: 1 end_time: 2000}, {definition_id: 2 start_time: 1500},
        {definition_id: 3 end_time: 3000 closed_times {closed_end_time: 1001}}, {definition_id: 4 start_time: 1600}])");
    const auto ids = [](const auto& arenas) {
        return Lists::Transform(arenas, &LimitedTimeArena::definition_id);
    };
    // Arena 3 ends at 3000 and arena 1 at 2000, so 3 comes first. Passing true leaves out arena 3,
    // whose window lasts until 1001.
    EXPECT_EQ(ids(_events->GetActiveLtas(false)), (Ids{3, 1}));
    EXPECT_EQ(ids(_events->GetActiveLtas(true)), Ids{1});
    // These start at 1600 and 1500. Neither has an end time, which does not keep them out of the
    // previews.
    EXPECT_EQ(ids(_events->GetPreviewLtas()), (Ids{4, 2}));
}

TEST_F(ArenaModelTest, AChangeBetweenScreensIsReportedByTheNextOne) {
    const auto elapsed = Count<DLtaPhaseElapsedAction>();
    const auto first = New<LtaPhaseController>();
    first->Initialize();
    // Nothing was known before this tick, so it records the phases and reports no change.
    first->TickUpdate();
    EXPECT_EQ(elapsed->Take(), 0);
    SetServerTime(2001);
    first->TickUpdate();
    // The second tick finds the phase the first one recorded, so the move from preview to active
    // is reported once.
    first->TickUpdate();
    EXPECT_EQ(elapsed->Take(), 1);
    EXPECT_TRUE(LtaPhaseUtils::DidPhaseExpire(elapsed->Last.PhaseChanges, ARENA, Phase::Preview));
    EXPECT_FALSE(LtaPhaseUtils::DidPhaseExpire(elapsed->Last.PhaseChanges, ARENA, Phase::Active));
    first->Shutdown();

    SetServerTime(8001);
    const auto second = New<LtaPhaseController>();
    second->Initialize();
    _dispatch->Dispatch(DLtaDataUpdatedAction{{_arena, FromText<LimitedTimeArena>("definition_id: 4")}});
    // This controller has never ticked, yet it reports arena 3 as leaving `Active`, the phase
    // `first` saw last: what was seen outlives the controller. Arena 4 was not seen before, so its
    // previous phase is `None`.
    second->TickUpdate();
    EXPECT_EQ(
        Lists::Transform(elapsed->Last.PhaseChanges, &LtaPhaseController::LtaPhaseChange::PreviousPhase),
        (std::vector{Phase::Active, Phase::None}));
}

/// A screen of the run leaves when the run ends: at its last instant, which is `Finished`, and as the
/// celebration starts a second later, also for a screen that came in after the standings were hidden.
TEST_F(ArenaModelTest, TheRunEndsAtItsLastInstantAndAgainAsItsCelebrationStarts) {
    const auto elapsed = Count<DLtaPhaseElapsedAction>();
    const auto tracker = New<LtaPhaseController>();
    const struct {
        uint64_t Now;
        Phase Current;
        bool ActiveExpired;
        bool Ended;
    } steps[] = {
        {8001, Phase::LeaderBoardHidden, true, false},
        {9000, Phase::Finished, false, true},
        {9001, Phase::Celebration, false, true},
        {9500, Phase::Finished, false, true},
    };
    SetServerTime(2500);
    tracker->Initialize();
    tracker->TickUpdate();
    EXPECT_EQ(elapsed->Take(), 0);
    // The steps depend on their order, as each one's previous phase is the one before it. `Active`
    // expires at 8001 because the last tick was at 2500; the closed window from 3000 to 4000
    // passed between ticks and leaves no trace. At 9000 the phase left is `LeaderBoardHidden`, so
    // `Active` does not expire again.
    for (const auto& [now, current, activeExpired, ended] : steps) {
        SCOPED_TRACE(now);
        SetServerTime(now);
        tracker->TickUpdate();
        ASSERT_EQ(elapsed->Take(), 1);
        // Asserted, not expected, because the next line reads element 0 and must not run on an
        // empty list.
        ASSERT_EQ(elapsed->Last.PhaseChanges.size(), 1u);
        EXPECT_EQ(elapsed->Last.PhaseChanges[0].CurrentPhase, current);
        EXPECT_EQ(LtaPhaseUtils::DidPhaseExpire(elapsed->Last.PhaseChanges, ARENA, Phase::Active),
                  activeExpired);
        EXPECT_EQ(LtaPhaseUtils::DidLtaEnd(elapsed->Last.PhaseChanges, ARENA), ended);
        EXPECT_FALSE(LtaPhaseUtils::DidLtaEnd(elapsed->Last.PhaseChanges, ARENA + 1));
    }
    tracker->Shutdown();
}

TEST_F(ArenaModelTest, EachPhaseIsNewUntilThePlayerEntersDuringIt) {
    const auto enter = [&] {
        _dispatch->Dispatch(DLtaPvpLobbyViewAction{DLtaPvpLobbyViewAction::Type::Enter, _arena});
    };
    EXPECT_TRUE(_events->GetIsLtaPreviewFirstTimeSeen(*_arena));
    enter();
    EXPECT_FALSE(_events->GetIsLtaPreviewFirstTimeSeen(*_arena));

    // The window ended at 4000 and counts as just over for 3600 seconds, so 7599 is the last
    // second that does and 7600 is already too late.
    SetServerTime(7600);
    EXPECT_FALSE(_events->GetIsLtaJustFinishedBeingClosed(*_arena));
    SetServerTime(7599);
    EXPECT_TRUE(_events->GetIsLtaJustFinishedBeingClosed(*_arena));
    // The visit during the preview does not count for the active phase.
    EXPECT_TRUE(_events->GetIsLtaActiveFirstTimeSeen(*_arena));
    enter();
    EXPECT_FALSE(_events->GetIsLtaActiveFirstTimeSeen(*_arena));
    EXPECT_TRUE(_container->Resolve<AccountPrefs>()->HasPlayerKey("3_CLOSED_0_JUST_FINISHED"));
}

TEST_F(ArenaModelTest, OnlyTheFirstCachedStatusesAreTaken) {
    const auto updates = Count<DScheduledEventDomainUpdatedAction>();
    SendStamina(true);
    // An empty cached list would wipe the status if it were taken. The status survives and one
    // update is counted for both messages.
    _dispatch->Dispatch(DLtaStatusUpdatedAction{{}, true});
    EXPECT_TRUE(_events->GetLtaStatus(ARENA));
    EXPECT_EQ(updates->Take(), 1);
    // The same empty list, not cached, does replace what is held, so the status is gone.
    _dispatch->Dispatch(DLtaStatusUpdatedAction{{}, false});
    EXPECT_FALSE(_events->GetLtaStatus(ARENA));
}

TEST_F(ArenaModelTest, JoiningCountsEvenWithoutAStatus) {
    const auto updates = Count<DScheduledEventDomainUpdatedAction>();
    _dispatch->Dispatch(DLtaRegistrationUpdatedAction{ARENA});
    EXPECT_TRUE(_events->GetHasPlayerJoinedLta(ARENA));
    // No status was sent, so joining has to create one that carries the arena's id.
    EXPECT_EQ(_events->GetLtaStatus(ARENA)->definition_id(), ARENA);
    EXPECT_EQ(updates->Take(), 1);
}

TEST_F(ArenaModelTest, UnitsFightForFreeAndThenPayRisingPrices) {
    // Before a status arrives nothing is known of the unit's battles, and it counts as free.
    EXPECT_TRUE(_events->GetIsUnitFreeForLtaBattle(ARENA, TIRED_UNIT));
    SendStamina();
    EXPECT_TRUE(_events->GetIsUnitFreeForLtaBattle(ARENA, FRESH_UNIT));
    EXPECT_FALSE(_events->GetIsUnitFreeForLtaBattle(ARENA, TIRED_UNIT));
    EXPECT_TRUE(_events->GetCanUnitBeRefreshedForLtaBattle(ARENA, TIRED_UNIT));
    EXPECT_FALSE(_events->GetCanUnitBeRefreshedForLtaBattle(ARENA, SPENT_UNIT));
    // The number of refreshes already made picks the price: one made, so the second of [10, 25].
    EXPECT_EQ(_events->GetUnitRefreshCostForLtaBattle(ARENA, TIRED_UNIT), 25u);
    // The price that was paid for the last allowed refresh.
    EXPECT_EQ(_events->GetUnitRefreshCostForLtaBattle(ARENA, SPENT_UNIT, 1), 25u);
    EXPECT_TRUE(TakeErrors().empty());

    // Three requests without a price: every refresh used up, a step of 2 for a unit never
    // refreshed, and a unit with no record. Each gives 0 and logs an error, so a 0 here does not
    // mean free. The errors were emptied just above, so the 3 counts these alone.
    EXPECT_EQ(_events->GetUnitRefreshCostForLtaBattle(ARENA, SPENT_UNIT), 0u);
    EXPECT_EQ(_events->GetUnitRefreshCostForLtaBattle(ARENA, FRESH_UNIT, 2), 0u);
    EXPECT_EQ(_events->GetUnitRefreshCostForLtaBattle(ARENA, 99), 0u);
    EXPECT_EQ(TakeErrors().size(), 3u);
}

TEST_F(ArenaModelTest, ARefreshReplacesKnownUnitsAndLastsOneBattle) {
    SendStamina();
    const auto refreshed = FromText<RefreshUnitsStaminaResponse>(
        "unit_stamina_data [{unit_id: 11 is_refreshed: true}, {unit_id: 99}]");
    _dispatch->Dispatch(DLtaUnitStaminaUpdatedAction{ShareAll(refreshed->unit_stamina_data()), ARENA});
    // Unit 99 has no record in the status, so the response does not add it and the count stays at
    // 3.
    EXPECT_EQ(_events->GetAllLtaUnitsStaminaStatus(ARENA).size(), 3u);
    EXPECT_TRUE(_events->GetUnitIsRefreshedForLtaBattle(ARENA, TIRED_UNIT));
    // Counting a battle for the unit uses up its refresh.
    _events->UpdateLtaUnitStaminaStatus(ARENA, TIRED_UNIT);
    EXPECT_FALSE(_events->GetUnitIsRefreshedForLtaBattle(ARENA, TIRED_UNIT));
}

TEST_F(ArenaModelTest, GemsBuyTheMissingStamina) {
    using namespace LtaUnitStaminaRefreshUtils;
    SendStamina();
    SignIn("item_inventory {id: 1 count: 25}");
    const auto gems = [&](const UnitIds& units) {
        return GetGemPurchaseCostForUnitRefresh(units, *_arena, *_events, *_playerDC, *_gamedata);
    };
    _gamedata->SetGamedata(
        GamedataFromJson("{constants: [{}], inventory_item: [{id: 1, gem_convert_cost: 2}]}"));
    EXPECT_TRUE(GetCanPlayerAffordUnitRefresh({TIRED_UNIT}, *_arena, *_events, *_playerDC));
    EXPECT_FALSE(GetCanPlayerAffordUnitRefresh({FRESH_UNIT, TIRED_UNIT}, *_arena, *_events, *_playerDC));
    EXPECT_EQ(gems({TIRED_UNIT}), 0u);
    // The two refreshes cost 10 + 25 = 35 against 25 held; the missing 10 at 2 gems each make 20.
    EXPECT_EQ(gems({FRESH_UNIT, TIRED_UNIT}), 20u);

    _gamedata->SetGamedata(GamedataFromJson("{constants: [{}], inventory_item: [{id: 1}]}"));
    // Without a gem price the cost comes out as 0 although 10 are still missing, so a 0 must not
    // be read as affordable.
    EXPECT_EQ(gems({FRESH_UNIT, TIRED_UNIT}), 0u);
}

TEST_F(ArenaModelTest, RefreshPricesTooLargeToAddUpAreNeverAffordable) {
    using namespace LtaUnitStaminaRefreshUtils;
    // Two prices whose wrapped sum would be nothing at all.
    Schedule(R"(limited_time_arenas {definition_id: 4 start_time: 2000 end_time: 9000
        stamina_data {stamina_item_id: 1 stamina_cost: [9223372036854775808]}})");
    // Both units need a record here, since a unit without one is priced at 0 and the sum would not
    // overflow.
    const auto status = FromText<LimitedTimeArenaStatus>(R"(definition_id: 4 unit_stamina_data [
        {unit_id: 10 times_battled: 1}, {unit_id: 11 times_battled: 1}])");
    _dispatch->Dispatch(DLtaStatusUpdatedAction{{status}, false});
    SignIn("item_inventory {id: 1 count: 25}");
    const auto arena = _events->GetLtaDefinition(4);
    ASSERT_TRUE(arena);
    const UnitIds both{FRESH_UNIT, TIRED_UNIT};
    // Each price is 2^63, so the true sum of 2^64 is one more than the type can hold. The total
    // stops at the largest value instead, which no balance of 25 covers.
    EXPECT_EQ(GetStaminaRefreshCostForUnits(both, *arena, *_events), std::numeric_limits<uint64_t>::max());
    EXPECT_FALSE(GetCanPlayerAffordUnitRefresh(both, *arena, *_events, *_playerDC));
}

TEST_F(ArenaModelTest, MilestoneProgressFillsFromTheRungPassedAndStopsFullOnTheLast) {
    const auto table = FromText<EventMilestoneRewardTable>(
        "personal_rewards [{required_value: 10}, {required_value: 20}, {required_value: 30}]");
    // The fill runs from the rung passed to the next: 15 lies between 10 and 20, so (15 - 10) /
    // (20 - 10) = 0.5. The last rung is maxed as soon as it is reached, at 30, and points beyond
    // it change nothing.
    const struct {
        uint64_t Points;
        int Next;
        uint64_t Target;
        float Fill;
        bool Maxed;
    } cases[] = {
        {0, 0, 10, 0.0f, false},
        // A rung reached exactly stays the one filled towards, full, until the points pass it.
        {10, 0, 10, 1.0f, false},
        {15, 1, 20, 0.5f, false},
        {30, 2, 30, 1.0f, true},
        {31, 2, 30, 1.0f, true},
    };
    for (const auto& [points, next, target, fill, maxed] : cases) {
        SCOPED_TRACE(points);
        const auto progress = LtaLeaderboardProgressWidget::ProgressOf(points, table->personal_rewards());
        EXPECT_EQ(progress.Next, next);
        EXPECT_EQ(progress.Target, target);
        EXPECT_FLOAT_EQ(progress.Fill, fill);
        EXPECT_EQ(progress.Maxed, maxed);
    }
    // A table without rungs has nothing left to reach.
    EXPECT_TRUE(
        LtaLeaderboardProgressWidget::ProgressOf(0, EventMilestoneRewardTable().personal_rewards()).Maxed);
}

}  // namespace

}  // namespace Taviolo
