// CI sends every record with far numbers at once, one result for each kind of far number; `scripts/soak` also
// sends each record by itself: FAR_RECORDS=all.

#include <cmath>
#include <cstdlib>
#include <string_view>

#include "battle/services/battle.h"
#include "battle/stage/battle_unit.h"
#include "battle/stage/battle_units_controller.h"
#include "engine/render/camera.h"
#include "framework/time/chronos.h"
#include "framework/views/view_controller.h"
#include "sandbox/battle/battle_server.h"
#include "support/battle_journey.h"
#include "support/drawn_numbers.h"
#include "support/far_battle_records.h"

namespace Taviolo {
namespace {

using Sandbox::World;

/// A battle engine that writes far numbers into what it reports: the stage keeps what it can show, and the
/// player can go on.
class BattleFarRecords : public BattleJourney {
protected:
    void Send(const BattleUpdate& result) {
        Serverproto::BattleLib_UpdateResultList results;
        *results.add_results() = result;
        Server().Edit([&](World& world) {
            Sandbox::SendToBattleClients(world, results.SerializeAsString(), FrameKind::Binary);
        });
    }

    FarRecordsTarget Aim() {
        return {.UnitId = Enemies().front()->Id(),
                .PlayerId = InBattle<BattleLib::ABattle>()->PlayerId(),
                .VisualId = Setup()->visual_effect_ids(0),
                .ClockS = Chronos::BattleClockS()};
    }

    /// Every unit on the stage stands at a place, and the camera that shows them is at one. (A record may
    /// hide a unit, or a shot cull it, for a while: that is the engine's to say.)
    void ExpectTheStageInPlace() {
        EXPECT_TRUE(IsFinite(Camera::Main()->GetTransform()->Position()));
        for (const Ref<BattleUnit>& unit : InBattle<BattleUnitsController>()->GetUnits()) {
            EXPECT_TRUE(IsFinite(unit->Position())) << int{unit->Id()};
        }
    }

    /// Nothing that the HUD shows is drawn from a number that is none: no bar, gauge or text.
    void ExpectTheHudDrawnFromNumbers() {
        for (const Ref<AView>& view : Get<ViewController>()->Views()) {
            if (view && view->HasFields()) {
                EXPECT_THAT(DrawnFromNoNumber(view->GetSceneObject()->GetTransform()), testing::IsEmpty())
                    << view->TypeName();
            }
        }
    }

    void Leave() {
        Tap("BattleAutoBattleView.MenuButton");
        Tap("BattleMenuView.QuitButton");
        Tap("DialogView.CancelButton");
        WaitForTheEnd();
        EXPECT_TRUE(View("BattleDefeatView"));
        EXPECT_THAT(Exceptions(), testing::IsEmpty());
    }
};

TEST_F(BattleFarRecords, EveryRecordWithFarNumbersLeavesTheStageInPlace) {
    // Far ids of abilities, auras and elements name nothing that the game data holds, and are told so.
    AllowErrors();
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    for (const FarValue value : AllFarValues()) {
        SCOPED_TRACE(NameOf(value));
        Send(FarRecords(value, Aim()));
        // Past the end of a camera shot that a far record may start.
        Wait(1.5f);
        EXPECT_THAT(Exceptions(), testing::IsEmpty());
        ExpectTheStageInPlace();
        ExpectTheHudDrawnFromNumbers();
    }
    Leave();
}

// Visuals that the engine sets at points of the stage, as an ability's camera shot is, with points that are
// no numbers: none is played, for a shot would blank the screen while it lasted.
TEST_F(BattleFarRecords, VisualsAtNoPointOfTheStageAreLeftOut) {
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    for (const float far :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(far);
        const FarRecordsTarget aim = Aim();
        BattleUpdate result;
        result.set_clock_s(aim.ClockS);
        BattleUpdate::AbilityCamera& camera = *result.add_ability_cameras();
        camera.set_visual_id(aim.VisualId);
        camera.set_duration(2.0f);
        camera.set_source_unit_id(INVALID_BYTE_ID);
        camera.set_target_unit_id(INVALID_BYTE_ID);
        camera.set_source_pos_x(far);
        camera.set_target_pos_y(far);
        BattleUpdate::VisualAtPosition& between = *result.add_visuals_at_position();
        between.set_visual_id(aim.VisualId);
        between.set_expire_time(aim.ClockS + 2.0f);
        between.mutable_origin_pos()->set_verticality(far);
        between.mutable_target_pos();
        BattleUpdate::VisualOnWorld& onWorld = *result.add_visuals_on_world();
        onWorld.set_visual_id(aim.VisualId);
        onWorld.set_expire_time(aim.ClockS + 2.0f);
        onWorld.set_caster_unit_id(aim.UnitId);
        onWorld.set_target_pos_x(far);
        Send(result);
        Wait(0.5f);
        ExpectTheStageInPlace();
        Wait(2.0f);
    }
    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

// A spawn at no point of the stage: the unit takes its spawn point, where a change of scene would put it.
TEST_F(BattleFarRecords, AUnitSpawnedAtNoPointOfTheStageTakesItsSpawnPoint) {
    constexpr uint8_t NEWCOMER = 60;
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    const Ref<BattleUnit> model = Enemies().front();
    for (const float far :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(far);
        const uint8_t id = std::isnan(far) ? NEWCOMER : NEWCOMER + 1;
        BattleUpdate result;
        result.set_clock_s(Chronos::BattleClockS());
        BattleUpdate::Spawn& spawn = *result.add_spawns();
        spawn.set_unit_id(id);
        spawn.set_bootstrap_unique_id(model->UnitData()->bootstrap_unique_id());
        spawn.set_player_id(model->PlayerId());
        spawn.set_team_id(model->TeamId());
        spawn.set_spawn_index(model->SpawnIndex());
        spawn.set_x(far);
        spawn.set_y(1.0f);
        Send(result);
        Wait(0.5f);
        const Ref<BattleUnit> newcomer = InBattle<BattleUnitsController>()->GetUnit(id, false);
        ASSERT_TRUE(newcomer);
        const Vector3 point = model->GetSpawnPos();
        EXPECT_FLOAT_EQ(newcomer->Position().x, point.x);
        EXPECT_FLOAT_EQ(newcomer->Position().z, point.z);
        ExpectTheStageInPlace();
    }
    Leave();
}

/// Each record by itself, so that what one does is not hidden by another of the same result.
class BattleFarRecordsOneByOne : public BattleFarRecords, public testing::WithParamInterface<FarValue> {};

TEST_P(BattleFarRecordsOneByOne, EachRecordLeavesTheStageInPlace) {
    if (const char* all = std::getenv("FAR_RECORDS"); all == nullptr || std::string_view(all) != "all") {
        GTEST_SKIP() << "soak plays these: FAR_RECORDS=all";
    }
    AllowErrors();
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    for (const std::string& name : FarRecordNames()) {
        SCOPED_TRACE(name);
        Send(FarRecord(GetParam(), Aim(), name));
        Wait(1.5f);
        EXPECT_THAT(Exceptions(), testing::IsEmpty());
        ExpectTheStageInPlace();
        ExpectTheHudDrawnFromNumbers();
    }
    Leave();
}

INSTANTIATE_TEST_SUITE_P(Each, BattleFarRecordsOneByOne, testing::ValuesIn(AllFarValues()),
                         [](const auto& info) { return NameOf(info.param); });

}  // namespace
}  // namespace Taviolo
