// The window of a unit's effects, opened by a long press on the stage.

#include "battle/services/battle.h"
#include "battle/stage/battle_unit.h"
#include "battle/stage/battle_units_controller.h"
#include "engine/assets/content_faults.h"
#include "engine/render/camera.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

constexpr uint32_t STUN = 30;
constexpr uint32_t TAUNT = 31;

class BattleUnitDetails : public BattleJourney {
protected:
    void GiveEffects(const Ref<BattleUnit>& unit, std::initializer_list<uint32_t> iconTypes) {
        const auto effects = NewMessage<BattleUpdate::UnitEffects>();
        effects->set_unit_id(unit->Id());
        for (const uint32_t iconType : iconTypes) {
            BattleUpdate::Effect& effect = *effects->add_effects();
            effect.set_icon_type(iconType);
            effect.set_duration_turns(2);
            effect.set_stack_count(1);
        }
        Dispatch(DBattleMsgAction<BattleUpdate::UnitEffects>{effects});
    }
};

TEST_F(BattleUnitDetails, ALongPressOnAUnitListsItsEffects) {
    StartBattle({.Waves = {{MUDLING, CINDERLING}}});
    ASSERT_TRUE(WaitForTurn());
    const Ref<BattleUnit> enemy = Enemies().front();
    GiveEffects(enemy, {STUN, TAUNT});
    LongPressUnit(enemy);
    WaitForView("BattleUnitDetailPopupView");
    EXPECT_EQ(Text("BattleUnitDetailPopupView.UnitNameLabel"), Localize(enemy->UnitData()->name_key()));
    PhotographAtEveryShape("battle_unit_details");
    Tap("BattleUnitDetailPopupView/Close");
    WaitUntilGone("BattleUnitDetailPopupView");

    // The back key closes the window, and only that.
    LongPressUnit(enemy);
    WaitForView("BattleUnitDetailPopupView");
    PressBack();
    WaitUntilGone("BattleUnitDetailPopupView");
    EXPECT_FALSE(IsShowing("BattleMenuView"));
}

TEST_F(BattleUnitDetails, AUnitThatLeavesTheStageWhileItsWindowLoadsLeavesNeitherWindowNorScrim) {
    StartBattle({.Waves = {{MUDLING, CINDERLING}}});
    ASSERT_TRUE(WaitForTurn());
    const Ref<BattleUnit> enemy = Enemies().front();
    GiveEffects(enemy, {STUN});
    ContentFaults::Inject("ui_view_battleunitdetailpopupview/BattleUnitDetailPopupView",
                          ContentFaults::Kind::Slow);
    LongPressUnit(enemy);
    ASSERT_TRUE(IsShowing("LoadingScrimView"));

    // It falls to a blow that the engine reports while the window is on its way.
    InBattle<BattleUnitsController>()->Despawn(enemy->Id());
    WaitUntil([&] { return !enemy->UnitData(); }, "the unit to go back to its pool");
    Wait(ContentFaults::SLOW_S + 1.0f);
    EXPECT_FALSE(View("BattleUnitDetailPopupView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

TEST_F(BattleUnitDetails, AWindowForAUnitWhoseModelServesAnotherWhileItLoadsIsNotShown) {
    StartBattle({.Waves = {{MUDLING, CINDERLING}}});
    ASSERT_TRUE(WaitForTurn());
    const Ref<BattleUnit> enemy = Enemies().front();
    const Message<BattleBootstrap::Unit> later = Enemies().back()->UnitData();
    GiveEffects(enemy, {STUN});
    ContentFaults::Inject("ui_view_battleunitdetailpopupview/BattleUnitDetailPopupView",
                          ContentFaults::Kind::Slow);
    LongPressUnit(enemy);
    ASSERT_TRUE(IsShowing("LoadingScrimView"));

    // It falls while the window is on its way, and what stands for it on the stage serves a unit that comes
    // after it, with effects of its own.
    const Ref<BattleUnit> newcomer = GiveItsIdToALaterUnit(enemy, *later);
    ASSERT_EQ(newcomer, enemy) << "the stage takes back the fallen unit's own";
    GiveEffects(newcomer, {TAUNT});
    Wait(ContentFaults::SLOW_S + 1.0f);
    EXPECT_FALSE(View("BattleUnitDetailPopupView"));
    EXPECT_FALSE(IsShowing("LoadingScrimView"));
}

}  // namespace
}  // namespace Taviolo
