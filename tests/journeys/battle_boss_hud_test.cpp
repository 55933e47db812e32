/*
 * Drives the boss HUD over a running battle by dispatching spawn, health, effect and despawn
 * actions by hand, then reads the result from the fill amounts, texts and buttons on screen. The
 * fixture starts the battle first and loads the HUD on top, so the HUD learns of a boss only when
 * a test announces it. The tests follow a boss's health between the bar over its head, the panels
 * and the raid bar. The last one covers the raid bar's arithmetic with odd counts and shares.
 */
#include <limits>

#include "battle/hud/battle_boss_hud_view.h"
#include "battle/hud/battle_boss_hud_widget.h"
#include "battle/hud/battle_health_bar.h"
#include "battle/hud/battle_health_bars_view.h"
#include "battle/stage/battle_unit.h"
#include "engine/core/format.h"
#include "engine/ui/button.h"
#include "framework/views/view_controller.h"
#include "pve/raid/widgets/raid_important_mutators_widget.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

/// The boss HUD, laid over a battle against three bosses that it has not heard of yet.
class BossHud : public BattleJourney {
protected:
    void SetUp() override {
        StartBattle({.Waves = {{GLOOMWYRM, THORNLING, MUDLING}}});
        WaitForTurn();
        // The last argument dereferences the health bars view, so that view must be up before this
        // call; hence the wait for a turn first.
        Get<ViewController>()->Load<BattleBossHudView>(nullptr, nullptr, true,
                                                       &View<BattleHealthBarsView>()->Scope());
        WaitForView("BattleBossHudView");
    }
    // The fixture loaded the HUD itself, so it releases it while the battle that the base tears
    // down still stands.
    void TearDown() override {
        Get<ViewController>()->Release(Hud());
        BattleJourney::TearDown();
    }

    Ref<BattleBossHudView> Hud() { return View<BattleBossHudView>(); }
    // The slot type is written before the spawn goes out, because the action carries that same
    // unit data and a listener must already find a boss in it. The index must lie within the wave,
    // 0 to 2 here, or `at` throws.
    Ref<BattleUnit> AnnounceBoss(int index, float health) {
        const Ref<BattleUnit> boss = Enemies().at(index);
        boss->UnitData()->set_unit_slot_type(static_cast<uint32_t>(Gamedata::UnitSlotType::Boss));
        Dispatch(DBattleUnitsControllerAction{DBattleUnitsControllerAction::ActionType::Spawn, boss,
                                              boss->UnitData(), 5000});
        Dispatch(DBattleHealthAction{boss->Id(), health});
        Hud()->SetVisible(true);
        return boss;
    }
    float RaidHealth() { return Cast<Image>(Find("BattleBossHudView.RaidHealthBar._fill"))->FillAmount(); }
};

TEST_F(BossHud, BossesTradeTheirBarsForPanels) {
    // The counts are bosses per round: one, then two, then one.
    Hud()->Initialize({}, {1, 2, 1}, 0);
    const Ref<BattleUnit> boss = AnnounceBoss(0, 0.4f);
    EXPECT_FALSE(View<BattleHealthBarsView>()->FindHealthBar(boss->Id()));
    EXPECT_TRUE(IsShowing("BattleBossHudView.SingleTargetWidget"));

    AnnounceBoss(1, 0.6f);
    // Rounds count from 1, so this is the round with two bosses, which uses the side panels
    // instead of the middle one.
    Hud()->SetCurrentRound(2, 3);
    EXPECT_FALSE(IsShowing("BattleBossHudView.SingleTargetWidget"));
    // The first boss moved from the middle panel to the left one with the health it had.
    EXPECT_FLOAT_EQ(Find("BattleBossHudView.LeftTargetWidget/Health")->GetComponent<Image>()->FillAmount(),
                    0.4f);
    // The round behind counts 0, the current pair averages (0.4 + 0.6) / 2 = 0.5 and the round
    // ahead counts 1: (0 + 0.5 + 1) / 3 = 0.5.
    EXPECT_FLOAT_EQ(RaidHealth(), 0.5f);
    EXPECT_FLOAT_EQ(Find("BattleBossHudView.RightTargetWidget/Health")->GetComponent<Image>()->FillAmount(),
                    0.6f);

    const auto effects = NewMessage<BattleUpdate::UnitEffects>();
    effects->set_unit_id(boss->Id());
    effects->add_effects()->set_icon_type(7);
    effects->add_effects()->set_icon_type(2);
    Dispatch(DBattleMsgAction<BattleUpdate::UnitEffects>{effects});
    const std::vector<uint64_t> active{18822};
    const std::vector<uint64_t> inactive{18821};
    Hud()->Fields().MutatorsWidget->GetSceneObject()->SetActive(true);
    Hud()->Fields().MutatorsWidget->ShowForExpedition(active, inactive);
    for (int frame = 0; frame < 30; ++frame) {
        Step();
        Hud()->TickUpdate();
    }
    Screenshot("boss-hud");

    Tap("BattleBossHudView.MutatorsWidget");
    // Mutators in force are listed first, so 18822 is at index 0 and 18821 at index 1.
    EXPECT_EQ(Text("ImportantEffectsView.EffectTitle"), "Gloom (in force)");
    // The icon whose details show takes no tap: it would show them again.
    const auto takes = [this](int index) {
        return Find(Format("ImportantEffectsView.EffectWidgets[{0}]", index))
            ->GetComponent<Button>()
            ->IsEnabled();
    };
    EXPECT_FALSE(takes(0));
    EXPECT_TRUE(takes(1));
    Tap("ImportantEffectsView.EffectWidgets[1]");
    EXPECT_EQ(Text("ImportantEffectsView.EffectTitle"), "Tailwind (not in force)");
    EXPECT_TRUE(takes(0));
    EXPECT_FALSE(takes(1));
    Tap("ImportantEffectsView/Close");
    User().LongPress(Find("BattleBossHudView.LeftTargetWidget._buffPressHandler"), 1.2f);
    WaitForView("BattleUnitDetailPopupView");
}

// Two panels show two bosses. A third keeps its own bar over its head, or its health would show nowhere,
// until a panel is free for it.
TEST_F(BossHud, ABossPastThePanelsKeepsItsBarUntilOneIsFree) {
    Hud()->Initialize({}, {3, 3}, 0);
    const Ref<BattleUnit> first = AnnounceBoss(0, 0.4f);
    AnnounceBoss(1, 0.6f);
    const Ref<BattleUnit> third = AnnounceBoss(2, 0.8f);
    // Looks the bar up anew at each call, so a bar added or removed in between is noticed.
    const auto overheadBar = [&](const Ref<BattleUnit>& boss) {
        return View<BattleHealthBarsView>()->FindHealthBar(boss->Id());
    };
    EXPECT_FALSE(overheadBar(first));
    ASSERT_TRUE(overheadBar(third));
    // Sent while the third boss has no panel, so the panel it gets later can show 0.3 only if this
    // value was remembered.
    Dispatch(DBattleHealthAction{third->Id(), 0.3f});
    EXPECT_FLOAT_EQ(
        overheadBar(third)->GetTransform()->FindDescendant("Health")->GetComponent<Image>()->FillAmount(),
        0.3f);

    Dispatch(DBattleUnitsControllerAction{DBattleUnitsControllerAction::ActionType::Despawn, first});
    Hud()->SetCurrentRound(1, 2);
    EXPECT_FALSE(overheadBar(third));
    const std::vector<Ref<BattleHealthBar>> panelBars =
        FindAll<BattleHealthBar>("BattleBossHudView.RightTargetWidget");
    // An assertion that stops the test, since `front` on an empty vector is undefined.
    ASSERT_EQ(panelBars.size(), 1u);
    EXPECT_EQ(panelBars.front()->GetBattleUnit(), third);
    // It shows the health last told, not a full bar.
    EXPECT_FLOAT_EQ(Find("BattleBossHudView.RightTargetWidget/Health")->GetComponent<Image>()->FillAmount(),
                    0.3f);
}

TEST_F(BossHud, TheRaidBarSurvivesTheServersCounts) {
    const Ref<BattleUnit> boss = AnnounceBoss(0, 0.5f);
    const auto healthOf = [&](const Serverproto::RaidStatus& status, std::vector<int> counts,
                              int battleIndex) {
        // Initializing again replaces the counts and status for each case; the boss's 0.5 is then
        // told afresh.
        Hud()->Initialize(status, std::move(counts), battleIndex);
        Dispatch(DBattleHealthAction{boss->Id(), 0.5f});
        return RaidHealth();
    };
    // The current battle gives 0.5 and the untouched one 1: (0.5 + 1) / 2 = 0.75.
    EXPECT_FLOAT_EQ(healthOf({}, {1, 1}, 0), 0.75f);
    // A battle with no bosses adds 0 but still counts in the divisor: (0 + 1) / 2.
    EXPECT_FLOAT_EQ(healthOf({}, {0, 1}, 0), 0.5f);
    EXPECT_EQ(healthOf({}, {}, 0), 0.0f);

    Serverproto::RaidStatus anyOrder;
    // A reference into `anyOrder`, so later changes through it alter the status that the following
    // cases pass.
    Serverproto::UnitBattleState& other = *anyOrder.add_nonseq_raid_enemies();
    other.set_battle_index(1);
    other.set_health_percent(0.8f);
    EXPECT_FLOAT_EQ(healthOf(anyOrder, {1, 1}, 0), 0.65f);
    // At index -1 no battle is current, so the boss's own 0.5 is left out: (0 + 0.8) / 2 = 0.4.
    EXPECT_FLOAT_EQ(healthOf(anyOrder, {1, 1}, -1), 0.4f);
    // The stored state is for battle 1, which one count does not reach, so it is ignored.
    EXPECT_FLOAT_EQ(healthOf(anyOrder, {1}, 0), 0.5f);
    EXPECT_EQ(healthOf(anyOrder, {}, 0), 0.0f);

    // A share that is no number is none: the rest of the raid still shows.
    other.set_health_percent(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(healthOf(anyOrder, {1, 1}, 0), 0.25f);
    // Infinity is held to a full share: (0.5 + 1) / 2 = 0.75.
    other.set_health_percent(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(healthOf(anyOrder, {1, 1}, 0), 0.75f);
}

}  // namespace
}  // namespace Taviolo
