/*
 * Puts a battle in front of the player and checks what its HUD makes of it: health bars, effect
 * icons, flying numbers, cast alerts and the turn order. Most tests share a fixture that stops in
 * the first turn and holds the front enemy. They then dispatch battle actions and update messages
 * themselves rather than wait for a fight to produce them, let the animations run for a set time,
 * and read the widgets back. Several cases turn on unit ids being used again, so bars are looked
 * up by id at the moment of the check. The last test builds its own two-wave battle instead of
 * using the fixture.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "battle/hud/battle_buff_icon_glossary_list_item.h"
#include "battle/hud/battle_buff_items.h"
#include "battle/hud/battle_flying_text.h"
#include "battle/hud/battle_health_bar.h"
#include "battle/hud/battle_health_bars_view.h"
#include "battle/hud/battle_turn_order_unit_widget.h"
#include "battle/hud/battle_turn_order_view.h"
#include "battle/model/battle_buff_icon_ui_data.h"
#include "battle/model/battle_hud_actions.h"
#include "battle/stage/battle_unit.h"
#include "battle/stage/battle_units_controller.h"
#include "engine/render/camera.h"
#include "engine/ui/text_graphic.h"
#include "framework/controls/label.h"
#include "framework/prefs/shared_prefs.h"
#include "support/battle_journey.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

// Id of the HUD element that the tests send to a unit's bar; once it has loaded, they find its
// parts there under the names "Fury" and "FuryGauge".
constexpr uint64_t FURY_GAUGE = 18841;

/// In the player's first turn, with nothing moving.
class BattleBars : public BattleJourney {
protected:
    // The enemy is picked only once the wait for the turn is over, because front() needs a list
    // that already holds a unit.
    void SetUp() override {
        StartBattle({});
        WaitForTurn();
        _enemy = Enemies().front();
    }
    // The fixture lets go of its unit before the base class tears down, so that it holds no
    // reference into the battle while that runs.
    void TearDown() override {
        _enemy = nullptr;
        BattleJourney::TearDown();
    }

    // Looks the bar up by the unit's id on each call and keeps nothing. After a despawn and spawn
    // it therefore gives the bar that has the id now, which the tests on recycled bars depend on.
    Ref<BattleHealthBar> Bar() { return View<BattleHealthBarsView>()->FindHealthBar(_enemy->Id()); }
    // Nothing on the way is checked for null, so the name must be that of a part that the bar has
    // and that carries an Image. A hidden part is found too: the shield's sprite is still read
    // after it has gone.
    Ref<Image> Part(std::string_view name) {
        return Bar()->GetTransform()->FindDescendant(name)->GetComponent<Image>();
    }
    // Health is a share of the full bar, not points: 0.3 ends as a fill of 0.3. The shield is left
    // out by default, which sends it as 0.
    void SetHealth(float health, float shield = 0.0f) {
        Dispatch(DBattleHealthAction{_enemy->Id(), health, shield});
    }
    // Counts the portrait widgets without asking whether they are active. The tests that need the
    // number on show filter by IsActiveInHierarchy instead.
    size_t Portraits() {
        return FindAll<BattleTurnOrderUnitWidget>("BattleTurnOrderView.NextUnitsRoot").size();
    }

    Ref<BattleUnit> _enemy;
};

TEST_F(BattleBars, AHitShowsItsNumberAndShortensTheBar) {
    // Tapping the enemy makes it the target, which fills the target slot checked next.
    TapUnit(_enemy);
    EXPECT_TRUE(IsShowing("BattleTurnOrderView.TargetUnit"));
    Screenshot("bars-turn");
    const Ref<Image> health = Part("Health");
    PlayCard(0);
    PlayUntil([&] { return !FindAll<BattleFlyingText>("BattleFlyingTextView").empty(); });
    // The number flies as soon as the hit lands, while the bar is given a quarter of a second more
    // to shorten.
    Wait(0.25f);
    Screenshot("bars-hit");
    EXPECT_LT(health->FillAmount(), 1.0f);
}

TEST_F(BattleBars, HitsInOneFrameDrainOneAfterAnother) {
    for (const float health : {0.8f, 0.6f, 0.3f}) {
        SetHealth(health);
    }
    // The three hits arrive without a frame between them. At 0.3 s the trail still stands at 1.0,
    // where the first hit began; at 1.0 s it is at 0.6, where the second ended and the third
    // began; by 1.6 s it is empty, at 0 and not at the 0.3 that the health bar keeps. Had the hits
    // been merged into one, the stop at 0.6 would be missing.
    const Ref<Image> trail = Part("_damageDrainSprite");
    Wait(0.3f);
    EXPECT_EQ(trail->FillAmount(), 1.0f);
    Wait(0.7f);
    EXPECT_FLOAT_EQ(trail->FillAmount(), 0.6f);
    Wait(0.6f);
    EXPECT_EQ(trail->FillAmount(), 0.0f);
    EXPECT_FLOAT_EQ(Part("Health")->FillAmount(), 0.3f);
}

TEST_F(BattleBars, AShieldShowsWhatIsLeftOfItAndDecaysFirst) {
    SetHealth(1.0f, 0.3f);
    // The sprite's fill is what is left of the shield, measured against what it held before and
    // not against health: 0.15 of 0.3 gives 0.5.
    SetHealth(1.0f, 0.15f);
    EXPECT_FLOAT_EQ(Part("_shieldSprite")->FillAmount(), 0.5f);

    // One dispatch starts a decay that goes on by itself. The amount is only half of the unit's
    // health, yet three seconds later shield and health are both empty. After the first three
    // frames health is still full, because the shield is used up before it.
    Dispatch(DBattleHpDecayAction{_enemy->Id(), _enemy->UnitData()->health() / 2});
    Step(3);
    EXPECT_EQ(Part("Health")->FillAmount(), 1.0f);
    Wait(3.0f);
    EXPECT_FALSE(Part("_shieldSprite")->IsActiveAndEnabled());
    EXPECT_EQ(Part("Health")->FillAmount(), 0.0f);
}

TEST_F(BattleBars, EffectsShowInOrderUpToTheLimitAndLeadTheGlossary) {
    const auto effects = NewMessage<BattleUpdate::UnitEffects>();
    effects->set_unit_id(_enemy->Id());
    // The types are sent out of order on purpose. The bar sorts them upwards and stops at four, so
    // 9, 200, 3, 7, 2, 10 shows as 2, 3, 7, 9 and the rest wait behind the mark for more. Only
    // type 7 is stacked, which ties the "×3" looked for below to its icon.
    for (const uint32_t iconType : {9, 200, 3, 7, 2, 10}) {
        BattleUpdate::Effect& effect = *effects->add_effects();
        effect.set_icon_type(iconType);
        effect.set_duration_turns(2);
        effect.set_stack_count(iconType == 7 ? 3 : 1);
    }
    Dispatch(DBattleMsgAction<BattleUpdate::UnitEffects>{effects});
    SetHealth(0.5f, 0.2f);
    Wait(1.0f);
    // Whatever the screen's shape, no bar's effect icons hide under the target slot at the edge, even
    // while the camera is still reframing the new shape.
    AtEveryShape([&](const std::string& shape) {
        Wait(0.3f);
        Screenshot("bars-effects_" + shape);
        ASSERT_TRUE(IsShowing("BattleTurnOrderView.TargetUnit")) << shape;
        // The labels' rectangles are tested beside the slot's own, since text may reach outside
        // the rectangle of the object that holds it.
        std::vector<Rect> slot = {OnScreen("BattleTurnOrderView.TargetUnit")};
        for (const Ref<TextGraphic>& label : FindAll<TextGraphic>("BattleTurnOrderView.TargetUnit")) {
            slot.push_back(OnScreen(label));
        }
        std::vector<Ref<Component>> marks;
        for (const Ref<BattleBuffIconComponent>& icon :
             FindAll<BattleBuffIconComponent>("BattleHealthBarsView")) {
            marks.push_back(icon);
        }
        for (const Ref<BattleHealthBar>& bar : FindAll<BattleHealthBar>("BattleHealthBarsView")) {
            // The mark for further effects counts only where a bar has one and shows it; a hidden
            // one covers nothing and would fail the overlap check for no reason.
            const Ref<Transform> more = bar->GetTransform()->FindDescendant("_moreBuffsIcon");
            if (more && more->GetSceneObject()->IsActiveInHierarchy()) {
                marks.push_back(more);
            }
        }
        // Four icons and the mark for more on the enemy's bar make five. Without this floor, the
        // loop below would pass on an empty list.
        ASSERT_GE(marks.size(), 5u) << shape;
        for (const Ref<Component>& mark : marks) {
            for (const Rect& part : slot) {
                EXPECT_FALSE(part.Overlaps(OnScreen(mark)))
                    << shape << ": " << mark->Name() << " under the target";
            }
        }
    });
    Wait(0.3f);

    const auto icons = Bar()->GetComponentsInChildren<BattleBuffIconComponent>();
    EXPECT_THAT(Lists::Transform(icons, [](const auto& icon) { return icon->IconType; }),
                ElementsAre(2, 3, 7, 9));
    EXPECT_TRUE(Part("_moreBuffsIcon")->IsActiveAndEnabled());
    EXPECT_THAT(Texts("BattleHealthBarsView"), Contains("×3"));
    const auto view = View<BattleHealthBarsView>();
    // The key names the icon type and then the unit. Type 7 is third in the sorted row of 2, 3, 7,
    // 9, hence icons[2]. The second key asks for a unit that has no bar, and the answer must be
    // null.
    EXPECT_EQ(view->GetPointAtObject(Format("*effect_icon:7:{0}", _enemy->Id())), icons[2]->GetTransform());
    EXPECT_FALSE(view->GetPointAtObject("*health_bar:300"));

    Tap("BattleAutoBattleView.MenuButton");
    Tap("BattleMenuView.StatusEffectsButton");
    const auto texts = Texts("BattleBuffIconGlossaryView");
    EXPECT_LT(Lists::IndexOf(texts, "Burning"), Lists::IndexOf(texts, "Stunned"));
    Screenshot("bars-glossary");
}

// The glossary leads with every effect on the stage: one that its unit's bar has no room for, and one on a
// unit whose bar has gone, as a boss's does for its panel, as well as those the bars show.
TEST_F(BattleBars, TheGlossaryLeadsWithEveryEffectOnTheStageShownOrNot) {
    const auto give = [&](const Ref<BattleUnit>& unit, std::initializer_list<uint32_t> iconTypes) {
        const auto effects = NewMessage<BattleUpdate::UnitEffects>();
        effects->set_unit_id(unit->Id());
        for (const uint32_t iconType : iconTypes) {
            effects->add_effects()->set_icon_type(iconType);
        }
        Dispatch(DBattleMsgAction<BattleUpdate::UnitEffects>{effects});
    };
    const Ref<BattleUnit> boss = Enemies().back();
    // Two different enemies are needed. If front and back were the same unit, disabling the boss's
    // bar would also take away the bar on which the fifth effect has to overflow.
    ASSERT_NE(boss, _enemy);
    Dispatch(DDisableHealthBarAction{boss});
    // Four fit under the bar, and the fifth waits behind its mark.
    give(_enemy, {9, 3, 7, 2, 10});
    give(boss, {4});
    Settle();
    const BattleBuffIconUiData& table = *View<BattleHealthBarsView>()->Fields().BuffIconUiData;
    ASSERT_TRUE(Part("_moreBuffsIcon")->IsActiveAndEnabled());

    Tap("BattleAutoBattleView.MenuButton");
    Tap("BattleMenuView.StatusEffectsButton");
    WaitForView("BattleBuffIconGlossaryView");
    // Maps the name on each row to whether the row is greyed. Names are the only link back to the
    // icon types, so the loop below goes from type to table entry to localized name before it
    // looks here.
    std::map<std::string, bool> greyed;
    for (const Ref<BattleBuffIconGlossaryListItem>& item :
         FindAll<BattleBuffIconGlossaryListItem>("BattleBuffIconGlossaryView")) {
        const auto name = item->GetTransform()->FindDescendant("_name")->GetComponent<Label>();
        greyed[name->Text()] = item->GetTransform()
                                   ->FindDescendant("_unselectedContainer")
                                   ->GetSceneObject()
                                   ->IsActiveInHierarchy();
    }
    for (const uint32_t iconType : {9u, 3u, 7u, 2u, 10u, 4u}) {
        const BattleBuffIconUiDatum* datum = table.Get(iconType);
        ASSERT_NE(datum, nullptr) << iconType;
        const std::string name = Localize(datum->LocKeyName);
        ASSERT_TRUE(greyed.contains(name)) << name << " is not among the glossary's first rows";
        EXPECT_FALSE(greyed[name]) << name << " is on the stage, yet the glossary greys it";
    }
    // At least one row must be grey; otherwise a glossary that never greys anything would pass the
    // loop above.
    EXPECT_THAT(greyed, Contains(testing::Pair(testing::_, true))) << "no effect is greyed at all";
}

TEST_F(BattleBars, ARecycledBarHasLostItsHudElements) {
    const auto element = NewMessage<BattleUpdate::HudElementData>();
    element->set_id(FURY_GAUGE);
    element->set_unit_id(_enemy->Id());
    element->set_spawn(true);
    Dispatch(DBattleMsgAction<BattleUpdate::HudElementData>{element});
    const Ref<BattleHealthBar> bar = Bar();
    WaitUntil([&] { return static_cast<bool>(bar->GetTransform()->FindDescendant("Fury")); });
    Screenshot("bars-element");

    Dispatch(DBattleUnitsControllerAction{DBattleUnitsControllerAction::ActionType::Spawn, _enemy,
                                          _enemy->UnitData(), 100});
    Step();
    // The bar must be the very same object as before. On a fresh bar the missing gauge would say
    // nothing about whether recycling clears it.
    ASSERT_EQ(Bar(), bar);
    EXPECT_FALSE(bar->GetTransform()->FindDescendant("Fury"));
}

TEST_F(BattleBars, AnElementTakenOffWhileItLoadsNeverShows) {
    const auto element = [&](bool spawn) {
        const auto change = NewMessage<BattleUpdate::HudElementData>();
        change->set_id(FURY_GAUGE);
        change->set_unit_id(_enemy->Id());
        change->set_spawn(spawn);
        Dispatch(DBattleMsgAction<BattleUpdate::HudElementData>{change});
    };
    element(true);
    element(false);
    // Both messages went out before a frame could pass. The full second gives a load that was
    // already under way time to finish, so that a gauge attached late would be seen.
    Wait(1.0f);
    EXPECT_FALSE(Bar()->GetTransform()->FindDescendant("Fury"));

    element(true);
    element(false);
    element(true);
    WaitUntil([&] { return static_cast<bool>(Bar()->GetTransform()->FindDescendant("Fury")); });
    // Putting the element on, off and on again can leave two loads in flight. The extra half
    // second lets the slower one arrive before the gauges are counted, and exactly one may be
    // there.
    Wait(0.5f);
    const auto& parts = Bar()->GetTransform()->Children();
    EXPECT_EQ(std::ranges::count_if(parts, [](const auto& part) { return part->Name() == "FuryGauge"; }), 1);
}

// The unit goes while its gauge is on its way, and the engine gives its id to a later unit: that one's bar
// does not take the gauge of the unit that had the id before.
TEST_F(BattleBars, AnElementOfAUnitThatWentWhileItLoadedStaysOffTheNextUnitsBar) {
    const auto element = NewMessage<BattleUpdate::HudElementData>();
    element->set_id(FURY_GAUGE);
    element->set_unit_id(_enemy->Id());
    element->set_spawn(true);
    Dispatch(DBattleMsgAction<BattleUpdate::HudElementData>{element});
    using Change = DBattleUnitsControllerAction::ActionType;
    // No frame runs between the request for the gauge, the despawn and the spawn, so the load is
    // still open when the id passes on. The bar is asserted afterwards, because the missing gauge
    // has to be checked on a bar that exists.
    Dispatch(DBattleUnitsControllerAction{Change::Despawn, _enemy});
    Dispatch(DBattleUnitsControllerAction{Change::Spawn, _enemy, _enemy->UnitData(), 100});
    ASSERT_TRUE(Bar());
    Wait(1.0f);
    EXPECT_FALSE(Bar()->GetTransform()->FindDescendant("Fury"));
}

TEST_F(BattleBars, WithoutNumbersOnlyTheWordsFly) {
    const auto hit = [&] {
        // A critical hit gives two texts, "1,200" and "Critical!", and an amount of -250 is
        // written without its sign, as "250".
        Dispatch(DBattleDamageAction{_enemy, 1200, true});
        Dispatch(DBattleDamageAction{Allies().front(), -250});
        Dispatch(DBattleDamageAction{Allies().back(), 0});
        Wait(0.4f);
        return Texts("BattleFlyingTextView");
    };
    EXPECT_THAT(hit(), IsSupersetOf({"1,200", "Critical!", "250"}));
    Screenshot("bars-numbers");
    // The first round's texts must be gone before the setting changes, or they would spoil the
    // count of exactly one below.
    Wait(2.0f);
    EXPECT_THAT(FindAll<BattleFlyingText>("BattleFlyingTextView"), IsEmpty());

    // The action carries no value of its own, so the preference has to be written before it is
    // dispatched.
    Get<SharedPrefs>()->SetBool(DBattleDamageNumbersSettingChangedAction::PREF_KEY, false);
    Dispatch(DBattleDamageNumbersSettingChangedAction{});
    EXPECT_THAT(hit(), Contains("Critical!"));
    EXPECT_EQ(FindAll<BattleFlyingText>("BattleFlyingTextView").size(), 1u);

    // With numbers off, each critical hit still adds its word. Twenty-five at once go past the
    // limit, and no more than 20 texts stay up.
    for (int count = 0; count < 25; ++count) {
        Dispatch(DBattleDamageAction{_enemy, 1, true});
    }
    EXPECT_EQ(FindAll<BattleFlyingText>("BattleFlyingTextView").size(), 20u);
}

TEST_F(BattleBars, AFailedCastSaysWhy) {
    // One turn of cooldown has a wording of its own, "Ready next turn", while three are counted
    // out. A failed cast takes its text from the failure code and not from the status alone.
    const std::pair<DCastAttemptAction, const char*> cases[] = {
        {{.Status = CastAttemptStatus::AbilityOnCooldown, .CooldownRemaining = 1}, "Ready next turn"},
        {{.Status = CastAttemptStatus::CastFailed, .FailureCode = 3}, "Choose another target."},
        {{.Status = CastAttemptStatus::AbilityOnCooldown, .CooldownRemaining = 3}, "Ready in 3 turns"},
    };
    for (const auto& [attempt, text] : cases) {
        Dispatch(attempt);
        Wait(0.3f);
        EXPECT_TRUE(Shows(text)) << text;
    }
    Screenshot("bars-alert");
    Wait(1.5f);
    EXPECT_EQ(Cast<CanvasGroup>(Find("BattleFlyingAlertTextView.AlertTweenCanvasGroup"))->Alpha(), 0.0f);
}

TEST_F(BattleBars, TheTurnOrderOpensAndATimedTurnBurnsItsFuse) {
    EXPECT_GE(Portraits(), 5u);
    Tap("BattleTurnOrderView.CollapseButtonSmall");
    // The default is true, so the check fails if the tap stored nothing; only a stored false
    // passes.
    EXPECT_FALSE(Get<SharedPrefs>()->GetBool(BattleTurnOrderView::COLLAPSED_PREF_KEY, true));

    const auto turn = NewMessage<BattleUpdate::UnitTurnStarted>();
    turn->set_unit_id(Allies().front()->Id());
    turn->set_turn_expire_duration_s(12.5f);
    Dispatch(DBattleMsgAction<BattleUpdate::UnitTurnStarted>{turn});
    Wait(1.5f);
    const BattleTurnOrderView::TurnFuse& fuse = View<BattleTurnOrderView>()->Fields().PlayerTurnFuse;
    EXPECT_FALSE(fuse.Root->IsActiveSelf());
    Wait(5.5f);
    EXPECT_TRUE(fuse.Root->IsActiveSelf());
    // Seven seconds of the 12.5 have gone and 5.5 remain, yet the fuse is at half its width. A
    // share of the whole turn would be 5.5 / 12.5 = 0.44, outside the tolerance of 0.02, so the
    // full width does not stand for the whole turn. The fuse also stays hidden at first, as the
    // check at 1.5 s shows.
    EXPECT_NEAR(fuse.FuseTransform->Width() / fuse.FuseWidth, 0.5f, 0.02f);
    Screenshot("bars-fuse");

    Tap("BattleTurnOrderView.CollapseButton");
    EXPECT_TRUE(Get<SharedPrefs>()->GetBool(BattleTurnOrderView::COLLAPSED_PREF_KEY));
    PlayCard(0);
    WaitUntil([&] { return !fuse.Root->IsActiveSelf(); });
}

// "Next" heads the portraits that follow the acting unit's: where the queue's other turns are of units that
// have fallen or that the stage does not hold, none follows, and the label goes with them.
TEST_F(BattleBars, NextStandsOnlyOverPortraitsThatFollow) {
    constexpr uint32_t NOBODY = 200;
    // Announced before the first queue goes out, because the ids from NOBODY upwards belong to no
    // unit on the stage and log this error.
    ExpectError("Couldn't find unit with id");
    const uint32_t ally = Allies().front()->Id();
    const uint32_t enemy = _enemy->Id();
    struct Case {
        std::vector<uint32_t> Queue;
        size_t Portraits;
    };
    // Each case pairs a queue with the portraits it should leave. Unknown ids are dropped and do
    // not hold a place: in the last case the ally moves up to the head and the enemy follows,
    // which makes 2. The label needs a second portrait, so 1 and 0 both hide it. The last case
    // also has to stay last, since the despawn after the loop takes the enemy out of that queue.
    for (const auto& [queue, portraits] : std::vector<Case>{{{ally, enemy}, 2},
                                                            {{ally, NOBODY, NOBODY + 1}, 1},
                                                            {{NOBODY, NOBODY + 1, NOBODY + 2}, 0},
                                                            {{NOBODY, ally, enemy}, 2}}) {
        SCOPED_TRACE(testing::PrintToString(queue));
        google::protobuf::RepeatedPtrField<BattleUpdate::UnitTurnInfo> infos;
        for (const uint32_t id : queue) {
            BattleUpdate::UnitTurnInfo& info = *infos.Add();
            info.set_unit_id(id);
            info.set_turn_order(static_cast<uint32_t>(infos.size()));
        }
        Dispatch(DBattleTurnInfoProcessedAction{&infos});
        Wait(0.4f);
        size_t shown = 0;
        for (const Ref<BattleTurnOrderUnitWidget>& widget :
             FindAll<BattleTurnOrderUnitWidget>("BattleTurnOrderView.NextUnitsRoot")) {
            shown += widget->GetSceneObject()->IsActiveInHierarchy() ? 1 : 0;
        }
        EXPECT_EQ(shown, portraits);
        EXPECT_EQ(IsShowing("BattleTurnOrderView.NextLabel"), portraits > 1);
    }
    // The unit behind the head falls: the head's portrait stands alone.
    InBattle<BattleUnitsController>()->Despawn(static_cast<uint8_t>(enemy));
    Wait(0.4f);
    EXPECT_FALSE(IsShowing("BattleTurnOrderView.NextLabel"));
}

// Two units fall before the engine sends its next queue, so the queue that it sent last names both until
// then: each fall shows the queue again without the fallen, and neither is taken for a unit that the stage
// never held, which would log "Couldn't find unit with id".
TEST_F(BattleBars, UnitsThatFallOneAfterTheOtherLeaveTheQueueAsTheyFall) {
    const std::vector<Ref<BattleUnit>> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 2u);
    google::protobuf::RepeatedPtrField<BattleUpdate::UnitTurnInfo> infos;
    for (const uint32_t id :
         {uint32_t{Allies().front()->Id()}, uint32_t{enemies[0]->Id()}, uint32_t{enemies[1]->Id()}}) {
        BattleUpdate::UnitTurnInfo& info = *infos.Add();
        info.set_unit_id(id);
        info.set_turn_order(static_cast<uint32_t>(infos.size()));
    }
    Dispatch(DBattleTurnInfoProcessedAction{&infos});
    Wait(0.4f);
    const auto shown = [this] {
        return std::ranges::count_if(
            FindAll<BattleTurnOrderUnitWidget>("BattleTurnOrderView.NextUnitsRoot"),
            [](const auto& widget) { return widget->GetSceneObject()->IsActiveInHierarchy(); });
    };
    ASSERT_EQ(shown(), 3);
    // The wait inside the loop gives each fall its own redraw from the same queue, so the second
    // redraw has to leave out two fallen units. Three portraits go down to the ally's alone, and
    // no ExpectError is set, as no such message is due.
    for (const Ref<BattleUnit>& enemy : enemies) {
        InBattle<BattleUnitsController>()->Despawn(enemy->Id());
        Wait(0.4f);
    }
    EXPECT_EQ(shown(), 1);
    EXPECT_FALSE(IsShowing("BattleTurnOrderView.NextLabel"));
}

// Open, the queue's backdrop ends under the last portrait that it shows, however short the queue: a long
// empty stretch of it under a few units reads as a part of the screen left unfinished.
TEST_F(BattleBars, TheOpenQueuesBackdropEndsUnderItsLastPortrait) {
    Tap("BattleTurnOrderView.CollapseButtonSmall");
    Wait(0.5f);
    std::vector<Ref<BattleUnit>> units = Allies();
    for (const Ref<BattleUnit>& enemy : Enemies()) {
        units.push_back(enemy);
    }
    // With four units or more, the lengths tried below are all different and run from the longest
    // queue down to the head alone, so the backdrop has to shrink from a longer state each time.
    ASSERT_GE(units.size(), 4u);
    const std::string backdrop = "BattleTurnOrderView.NextUnitsBackdrop";
    for (const size_t length : {units.size(), size_t{3}, size_t{2}, size_t{1}}) {
        google::protobuf::RepeatedPtrField<BattleUpdate::UnitTurnInfo> queue;
        for (size_t index = 0; index < length; ++index) {
            BattleUpdate::UnitTurnInfo& info = *queue.Add();
            info.set_unit_id(units[index]->Id());
            info.set_turn_order(static_cast<uint32_t>(index));
        }
        Dispatch(DBattleTurnInfoProcessedAction{&queue});
        Wait(0.4f);
        AtEveryShape([&](const std::string& shape) {
            const std::string where = shape + ", a queue of " + std::to_string(length);
            std::vector<Rect> portraits;
            for (const Ref<BattleTurnOrderUnitWidget>& widget :
                 FindAll<BattleTurnOrderUnitWidget>("BattleTurnOrderView.NextUnitsRoot")) {
                if (widget->GetSceneObject()->IsActiveInHierarchy()) {
                    portraits.push_back(OnScreen(widget));
                }
            }
            ASSERT_EQ(portraits.size(), length) << where;
            // A lone head has no backdrop to measure. The return leaves only this shape's check,
            // and the other shapes still run.
            if (length == 1) {
                EXPECT_FALSE(IsShowing(backdrop)) << where << ": a backdrop under the head alone";
                return;
            }
            ASSERT_TRUE(IsShowing(backdrop)) << where;
            // A rectangle's y is its bottom edge, so the smallest y belongs to the lowest
            // portrait. For a portrait 40 high with its foot at 100, the backdrop's foot may lie
            // at 100 or lower, but must stay above 80.
            const float lowest = std::ranges::min(portraits, {}, &Rect::y).y;
            const Rect under = OnScreen(backdrop);
            // Pixels from the bottom: the backdrop's foot lies below the last portrait's, by less than half
            // a portrait.
            EXPECT_LE(under.y, lowest) << where << ": the last portrait stands past the backdrop";
            EXPECT_LT(lowest - under.y, portraits.front().height / 2) << where << ": empty backdrop under it";
        });
    }
}

// A bar follows its unit on whole pixels, as its marks stand, so that the marks keep their places within it
// and the canvas only moves it as the camera drifts.
TEST_F(BattleBars, ABarFollowsItsUnitOnWholePixels) {
    const Ref<Transform> camera = Camera::Main()->GetTransform();
    const Vector3 start = Bar()->GetTransform()->Position();
    for (int frame = 0; frame < 10; ++frame) {
        // The steps are small and uneven, so that the unit's place on screen is unlikely to fall
        // on whole pixels by itself and the rounding has to come from the bar.
        camera->SetPosition(camera->Position() + Vector3{0.0137f, 0.0071f, 0.0f});
        Step();
        const Vector3 place = Bar()->GetTransform()->Position();
        // Within what the canvas's scale leaves of a whole number.
        EXPECT_NEAR(place.x, std::round(place.x), 1e-3f) << frame;
        EXPECT_NEAR(place.y, std::round(place.y), 1e-3f) << frame;
    }
    // A bar that never moved could stay on whole pixels for all ten frames and pass, so its place
    // must have changed.
    EXPECT_NE(Bar()->GetTransform()->Position(), start) << "the drift moved it";
}

// The engine gives a fallen unit's id to a unit that comes later. Chosen as the target, that one shows its
// own level in the target slot, not that of the unit that had the id before.
TEST_F(BattleJourney, ATargetUnderAFallenUnitsIdShowsItsOwnDetails) {
    constexpr uint32_t LATER_LEVEL = 7;
    // Each wave is a squad of the second player, so squads(1) is the second wave. Its unit gets a
    // level of its own, by which the slot tells it from the first wave's.
    StartBattle({.Waves = {{MUDLING}, {THORNLING}}, .Edit = [](BattleBootstrap& setup) {
                     setup.mutable_players(1)->mutable_squads(1)->mutable_units(0)->set_level(LATER_LEVEL);
                 }});
    ASSERT_TRUE(WaitForTurn());
    const Ref<BattleUnit> fallen = Enemies().front();
    const BattleBootstrap::Unit& later = Setup()->players(1).squads(1).units(0);
    const auto slotShows = [&](uint32_t level) {
        return Lists::Contains(Texts("BattleTurnOrderView.TargetUnit"),
                               Format(Localize("BATTLE_UNIT_CARD_LEVEL_ABBREVIATED_FORMAT"), level));
    };
    ASSERT_TRUE(slotShows(fallen->UnitData()->level()));
    // The two levels must differ, or a slot still showing the fallen unit would pass the last
    // check.
    ASSERT_NE(fallen->UnitData()->level(), LATER_LEVEL);

    ASSERT_TRUE(GiveItsIdToALaterUnit(fallen, later));
    EXPECT_TRUE(slotShows(LATER_LEVEL)) << testing::PrintToString(Texts("BattleTurnOrderView.TargetUnit"));
}

}  // namespace
}  // namespace Taviolo
