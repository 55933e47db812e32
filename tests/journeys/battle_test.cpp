// Whole battles, from the loading screen to the results.

#include "battle/services/battle.h"
#include "battle/flow/battle_telemetry_collector.h"
#include "battle/hud/battle_ability_card_widget.h"
#include "battle/hud/battle_auto_battle_view.h"
#include "battle/hud/battle_buff_items.h"
#include "battle/hud/battle_health_bar.h"
#include "battle/hud/battle_health_bars_view.h"
#include "battle/hud/battle_turn_order_unit_widget.h"
#include "battle/hud/battle_turn_order_view.h"
#include "battle/stage/battle_cinematic_controller.h"
#include "battle/stage/battle_effects_controller.h"
#include "battle/stage/battle_unit.h"
#include "battle/stage/battle_units_controller.h"
#include "battle/stage/battle_world_view.h"
#include "battle/stage/effect_visual_sequencer.h"
#include "engine/assets/content_faults.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "framework/time/chronos.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/library_faults.h"
#include "sdk/kelvo_sdk_actions.h"
#include "support/action_log.h"
#include "support/aliased_ids.h"
#include "support/allocation_count.h"
#include "support/battle_journey.h"
#include "support/sample_gamedata.h"

namespace Taviolo {
namespace {

using testing::Contains;
using testing::Field;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

/// The scene of each effect archetype, by name: an archetype is a root that carries a sequencer.
std::map<std::string, int> ArchetypeScenes() {
    // The count covers root objects, not their descendants. A scene without an archetype never
    // gets a key, so a map of size one means that every archetype root lies in a single scene, and
    // comparing two maps compares scene names and numbers at once.
    std::map<std::string, int> scenes;
    for (const Ref<Scene>& scene : Scene::All()) {
        for (const Ref<SceneObject>& root : scene->Roots()) {
            if (root->GetComponent<EffectVisualSequencer>()) {
                ++scenes[scene->Name()];
            }
        }
    }
    return scenes;
}

// The fixture adds to BattleJourney what several tests share: a fight that goes through changes of
// environment, a way out by the menu, and the check that a finished battle has let go of its
// global state.
class Battle : public BattleJourney {
protected:
    /// Each environment has two scenes, the second shown after its first wave's exit. What the other loads
    /// made lies in the battle's own scene, which no change of environment takes: its units and effects are
    /// there to the end.
    void SwapEnvironmentsToTheEnd() {
        // The edit gives the first environment a cavern after its meadow, and the second a meadow
        // after its cavern. The third wave's stage is Cavern as well, so the meadow expected there
        // comes from the second environment's added template and not from the list of stages.
        StartBattle({.Squad = {1001, 1002, 1003, 1004, 1005},
                     .Waves = {{MUDLING}, {MUDLING}, {MUDLING}},
                     .SquadLevel = 30,
                     .Stages = {Sandbox::Scenery::Meadow, Sandbox::Scenery::Cavern, Sandbox::Scenery::Cavern},
                     .Edit = [](BattleBootstrap& setup) {
                         setup.mutable_environments(0)->add_templates("env_cavern/cavern");
                         setup.mutable_environments(1)->add_templates("env_meadow/meadow");
                     }});
        // Taken before the first change of scene, this is the measure for the later comparisons.
        // Had an archetype landed in an environment's scene, the map would hold a second name
        // here, or lose entries once that scene was unloaded.
        const std::map<std::string, int> loaded = ArchetypeScenes();
        ASSERT_EQ(loaded.size(), 1u);
        EXPECT_EQ(loaded.begin()->first, "Battle Content");
        // Waves are counted from zero, so shownInWave(1) waits for the second one. The index may
        // move before the new scene is the active one, hence the second of waiting before the name
        // is read.
        const auto shownInWave = [&](int wave) {
            PlayUntil([&] { return InBattle<BattleLib::ABattle>()->CurrentEncounterIndex == wave; });
            Wait(1);
            return Scene::Active()->Name();
        };
        Tap("BattleAutoBattleView.PlayToggle");
        EXPECT_EQ(shownInWave(1), "cavern");
        EXPECT_EQ(ArchetypeScenes(), loaded);
        EXPECT_EQ(shownInWave(2), "meadow");
        EXPECT_EQ(ArchetypeScenes(), loaded);
        WaitForTheEnd();
        EXPECT_TRUE(View("BattleVictoryView"));
    }

    // Leaves the battle by the menu and returns once it has ended. In this dialog it is the button
    // named CancelButton that goes through with quitting: tapping it is what brings the defeat the
    // callers check for.
    void Retreat() {
        Tap("BattleAutoBattleView.MenuButton");
        Tap("BattleMenuView.QuitButton");
        Tap("DialogView.CancelButton");
        WaitForTheEnd();
    }

    // Holds on the results view as well as back at home. The time scale belongs to the whole
    // program, so a battle that ran at double speed has to put it back to 1, or everything after
    // it would run fast too.
    void ExpectNothingLeftOver() {
        EXPECT_EQ(Time::Scale(), 1);
        EXPECT_FALSE(BattleLib::ABattle::Active());
        EXPECT_FALSE(View("BattleStateTransitionView"));
    }
};

TEST_F(Battle, TwoWavesAreWonByTappingTargetsCardsAndASpell) {
    StartBattle({.Waves = {{MUDLING, CINDERLING, THORNLING}, {THORNLING, MUDLING}},
                 .EnemyLevel = 7,
                 .Stages = {Sandbox::Scenery::Meadow, Sandbox::Scenery::Cavern}});
    // The watch starts before the first turn and is read again after the results: the damage of
    // the first card and the summary sent at the end come out of the same log.
    const auto log = Watch<DBattleDamageAction, DKelvoSdkLogEventAction>();
    ASSERT_TRUE(WaitForTurn());
    Screenshot("battle_first_turn");
    // A default squad of three and the three enemies of the first wave make six bars; the two
    // enemies of the second wave have none yet.
    EXPECT_THAT(FindAll<BattleHealthBar>("BattleHealthBarsView"), SizeIs(6));
    EXPECT_THAT(FindAll<BattleTurnOrderUnitWidget>("BattleTurnOrderView"), Not(IsEmpty()));
    EXPECT_THAT(FindAll<BattleBuffIconComponent>("BattleHealthBarsView"), Not(IsEmpty()));

    // The target is chosen first and the card tapped after it. The log is cleared in between, so
    // the first damage found below comes from after the choice, and it must name the unit that was
    // tapped.
    const Ref<BattleUnit> target = Enemies().back();
    TapUnit(target);
    log->Clear();
    User().Tap(Cards().front());
    WaitUntil([&] { return !log->All<DBattleDamageAction>().empty(); });
    const DBattleDamageAction hit = log->All<DBattleDamageAction>().front();
    EXPECT_EQ(hit.TargetUnit, target);
    Wait(0.2f);
    Screenshot("battle_hit");
    EXPECT_THAT(Texts("BattleFlyingTextView"), Contains(testing::HasSubstr(std::to_string(hit.Amount))));

    bool hasSeenSecondWave = false;
    // WaitForTurn turning false is what ends the loop, so it must do so once the battle is
    // decided. Each turn plays the first card, with the second argument telling whether a spell is
    // charged and can go with it.
    while (WaitForTurn()) {
        // The exchange runs only when the index is already 1, because && stops at a false left
        // side. It returns the old flag and sets the new one, so the block is entered on the first
        // turn of the second wave and on no later one.
        if (InBattle<BattleLib::ABattle>()->CurrentEncounterIndex == 1 &&
            !std::exchange(hasSeenSecondWave, true)) {
            Screenshot("battle_second_wave");
            EXPECT_EQ(Text("BattleAutoBattleView.RoundLabel"), "2 / 2");
        }
        PlayCard(0, HasChargedSpell());
    }
    WaitForTheEnd();
    EXPECT_TRUE(hasSeenSecondWave);
    EXPECT_THAT(Texts("BattleVictoryView.RewardsScrollRect"), Contains(std::to_string(PRIZE_GOLD)));
    ExpectNothingLeftOver();

    // The list is kept in a local because the summary found below is a pointer into it; searching
    // a temporary would leave that pointer dangling.
    const auto events = log->All<DKelvoSdkLogEventAction>();
    const auto* summary =
        Lists::FindOrNull(events, [](const auto& event) { return event.St3 == "SUMMARY_PRACTICE"; });
    ASSERT_NE(summary, nullptr);
    const auto abilities = Lists::ValueOr(summary->Data, "abilities").As<std::vector<AnalyticsData>>();
    const auto used = Lists::Transform(abilities, [](const AnalyticsData& entry) {
        return Lists::ValueOr(entry, "action").template As<std::string>();
    });
    // A unit's ability is named by the unit's definition and the ability's id, as in 1001:0, and a
    // spell by its definition alone, as in 3001. The match is exact: a repeated entry for one
    // ability, or one for an enemy's, would fail it.
    EXPECT_THAT(used, testing::UnorderedElementsAre("1001:0", "1002:0", "1003:0", "3001"));

    Tap("BattleVictoryView.ContinueButton");
    WaitForHome();
}

// Only what the local player casts with success counts: their units' activated abilities and their spells.
TEST_F(Battle, TheSummaryCountsTheLocalPlayersCastsByAbility) {
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    const auto collector = InBattle<BattleTelemetryCollector>();
    const auto battle = InBattle<BattleLib::ABattle>();
    const Ref<BattleUnit> ally = Allies().front();
    const Ref<BattleUnit> enemy = Enemies().front();
    const auto activated = Lists::FindOrNull(ally->UnitData()->abilities(),
                                             [](const auto& ability) { return ability.activated(); });
    // Without an activated ability there is nothing to count, and the pointer is read on the next
    // line, so the test has to stop here.
    ASSERT_NE(activated, nullptr);
    const uint8_t abilityId = static_cast<uint8_t>(activated->id());
    const BattleBootstrap::Spell& spell = battle->GetLocalPlayer()->spells(0);
    const uint8_t spellId = static_cast<uint8_t>(spell.ability().id());
    // The result of a cast is dispatched directly, with no card tapped and no rule of the engine
    // asked. That lets the test claim casts that could not happen in play and see which of them
    // the collector takes.
    const auto cast = [&](bool success, AbilitySourceType type, uint8_t sourceId, uint8_t id) {
        Dispatch(DBattleAbilityCastResultAction{success, DBattleAbilityId(type, sourceId, id)});
    };
    // An ability that has not been used has no entry in the collector's data, which reads as zero
    // here.
    const auto quantity = [&](const std::string& action) {
        for (const auto& entry : collector->GetUsedAbilitiesData()) {
            if (Lists::ValueOr(entry, "action").As<std::string>() == action) {
                return Lists::ValueOr(entry, "qty").As<int32_t>();
            }
        }
        return 0;
    };
    // The plus sign promotes the byte to an int, so that it is written as a number and not as a
    // character.
    const std::string abilityAction = Format("{0}:{1}", ally->UnitData()->definition_id(), +abilityId);
    const std::string spellAction = std::to_string(spell.definition_id());
    // Only differences are compared further down, so it does not matter what had been counted
    // before the first dispatched cast.
    const int32_t abilitiesBefore = quantity(abilityAction);
    const int32_t spellsBefore = quantity(spellAction);
    const int32_t totalBefore = collector->GetTotalUsedAbilityCount();

    for (int time = 0; time < 3; ++time) {
        cast(true, AbilitySourceType::Unit, ally->Id(), abilityId);
    }
    cast(true, AbilitySourceType::Player, battle->PlayerId(), spellId);
    cast(true, AbilitySourceType::Player, battle->PlayerId(), spellId);
    // None of these counts.
    cast(false, AbilitySourceType::Unit, ally->Id(), abilityId);
    // Each of these differs from a counted cast in one respect: here the unit is an enemy's,
    // though the ability's id is the same.
    cast(true, AbilitySourceType::Unit, enemy->Id(), abilityId);
    // The next player's id, with a spell that would count for the local player.
    cast(true, AbilitySourceType::Player, battle->PlayerId() + 1, spellId);
    // The right player with a spell id moved by 100, then the right unit with an ability id of
    // 200: the source alone is not enough, the ability has to be found as well.
    cast(true, AbilitySourceType::Player, battle->PlayerId(), spellId + 100);
    cast(true, AbilitySourceType::Unit, ally->Id(), 200);
    // A passive ability is known and belongs to the ally, yet is not cast by the player. The check
    // is made only if this unit has one.
    if (const auto passive = Lists::FindOrNull(ally->UnitData()->abilities(),
                                               [](const auto& ability) { return !ability.activated(); })) {
        cast(true, AbilitySourceType::Unit, ally->Id(), static_cast<uint8_t>(passive->id()));
    }

    // Three casts of the ability and two of the spell make five in all. The total is checked on
    // its own because a wrongly counted cast could be filed under another action, where the two
    // quantities would not show it.
    EXPECT_EQ(quantity(abilityAction), abilitiesBefore + 3);
    EXPECT_EQ(quantity(spellAction), spellsBefore + 2);
    EXPECT_EQ(collector->GetTotalUsedAbilityCount(), totalBefore + 5);
}

// A battle frame allocates nothing for its visuals: those that a cast shows come from copies made while the
// battle loaded, and go back to them at their end. The first round also starts the caster's first cast.
TEST_F(Battle, AVisualOnEveryEnemyAtOncePlaysAgainWithoutAllocating) {
    constexpr uint64_t SWEEP_VISUAL = 203;
    constexpr float VISUAL_LENGTH_S = 0.5f;
    StartBattle({.Squad = {1001, 1002, 1003, 1004, 1005}, .Waves = {{1007, 1008, 1009, 1010, 1012}}});
    ASSERT_TRUE(WaitForTurn());
    const Ref<BattleEffectsController> effects = InBattle<BattleEffectsController>();
    const uint8_t caster = Allies().front()->Id();
    // The list is fetched once, before anything is measured, so that building it does not count as
    // an allocation of the visuals.
    const std::vector<Ref<BattleUnit>> enemies = Enemies();
    ASSERT_THAT(enemies, SizeIs(5));
    for (int round = 0; round < 3; ++round) {
        // The count is read around the five calls alone, with the wait left outside. What the rest
        // of the game allocates while time passes therefore does not disturb the result.
        const int64_t before = AllocationCount();
        for (const Ref<BattleUnit>& enemy : enemies) {
            effects->ApplyUnitVisual(SWEEP_VISUAL, caster, enemy->Id(),
                                     Chronos::BattleClockS() + VISUAL_LENGTH_S, 0);
        }
        if (round > 0) {
            EXPECT_EQ(AllocationCount() - before, 0) << "round " << round;
        }
        // Two seconds are well past the half second each visual lasts. All five have to be back
        // before the next round, or that round would need more copies than are at rest.
        Wait(2);
    }
}

// A visual whose end lies at no moment of the clock, or at infinity, still ends: played on, it would stay on
// the stage to the end of the battle.
TEST_F(Battle, AVisualWithoutAnEndOnTheClockEndsAtOnce) {
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    // Counts the effects now playing among the direct children of every root named Effects Root. A
    // child may carry no sequencer, and one that is at rest is not counted, so copies kept for
    // later do not raise the number.
    const auto playing = [] {
        int count = 0;
        for (const Ref<Scene>& scene : Scene::All()) {
            for (const Ref<SceneObject>& root : scene->Roots()) {
                if (root->Name() != "Effects Root") {
                    continue;
                }
                for (const Ref<Transform>& child : root->GetTransform()->Children()) {
                    const auto effect = child->GetSceneObject()->GetComponent<EffectVisualSequencer>();
                    count += effect && effect->IsPlaying() ? 1 : 0;
                }
            }
        }
        return count;
    };
    // Lets the effects that go with the start of the battle run out first; one that ended later
    // would lower the count and could hide a visual that stayed.
    Wait(3.0f);
    const int before = playing();
    const uint8_t caster = Allies().front()->Id();
    const uint8_t target = Enemies().front()->Id();
    // Neither value is ever reached by a running clock. Against a NaN every ordering comparison is
    // false, so a plain test of whether the clock has passed the end would never come true.
    for (const float end :
         {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        Serverproto::BattleLib_UpdateResultList results;
        BattleUpdate& result = *results.add_results();
        result.set_clock_s(Chronos::BattleClockS());
        BattleUpdate::VisualOnUnit& visual = *result.add_visuals_on_units();
        // The id is one the battle's own setup lists, so the visual is not turned away for being
        // unknown: its end is the only odd thing about it.
        visual.set_visual_id(Setup()->visual_effect_ids(0));
        visual.set_caster_unit_id(caster);
        visual.set_target_unit_id(target);
        visual.set_expire_time(end);
        // The record goes out from the battle server as a binary frame, which is why the test
        // needs a remote battle.
        Server().Edit([&](World& world) {
            Sandbox::SendToBattleClients(world, results.SerializeAsString(), FrameKind::Binary);
        });
        Wait(3.0f);
        EXPECT_EQ(playing(), before) << end;
    }
    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

TEST_F(Battle, ABossFallsToAutoBattleAtHighSpeed) {
    StartBattle(
        {.Squad = {1001, 1002, 1003, 1004, 1005}, .Spells = {3001, 3002}, .Waves = {{MUDLING}, {GLOOMWYRM}}});
    ASSERT_TRUE(WaitForTurn());
    // Two taps on the speed button bring the time scale to 2, as checked below. The closing check
    // then shows that the end of the battle brought it back to 1.
    Tap("BattleAutoBattleView.SpeedButton");
    Tap("BattleAutoBattleView.SpeedButton");
    Tap("BattleAutoBattleView.PlayToggle");
    EXPECT_EQ(Time::Scale(), 2);
    PlayUntil([this] { return InBattle<BattleLib::ABattle>()->CurrentEncounterIndex == 1; });
    Wait(5);
    Screenshot("battle_boss");
    WaitForTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
    ExpectNothingLeftOver();
}

// A sign of a bad connection blinks while it shows, and only then: blinking unseen, it had the buttons'
// canvas painted again in every frame of every fight.
TEST_F(Battle, TheBadConnectionSignBlinksOnlyWhileItShows) {
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    const Ref<BattleAutoBattleView> view = View<BattleAutoBattleView>();
    ASSERT_TRUE(view);
    const Ref<Transform> tree = view->GetSceneObject()->GetTransform();
    // Compares the version of the view's whole tree across 30 steps. An equal number means that
    // nothing below the view changed its shape, whether the sign itself is visible or not.
    const auto isStill = [&](std::string_view when) {
        const uint64_t before = tree->ShapeVersion();
        Step(30);
        EXPECT_EQ(tree->ShapeVersion(), before) << when;
    };
    isStill("with a sound connection");
    view->ShowBadConnection(true);
    // The sign's arrival changes the tree too. The version is read after the wait, so that the
    // change found in the next ten steps comes from blinking and not from the arrival.
    Wait(1.5f);
    const uint64_t shown = tree->ShapeVersion();
    Step(10);
    EXPECT_NE(tree->ShapeVersion(), shown) << "it blinks";
    view->ShowBadConnection(false);
    // Its going away is a change as well, and has to be over before stillness can be asked for.
    Wait(1.5f);
    isStill("once it has gone again");
}

TEST_F(Battle, QuittingFromTheMenuIsADefeat) {
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    Retreat();
    EXPECT_TRUE(View("BattleDefeatView"));
    ExpectNothingLeftOver();
    Tap("BattleDefeatView.ContinueButton");
    WaitForHome();
}

TEST_F(Battle, ARemoteOneIsPlayedToItsEndAndAnotherForfeited) {
    StartBattle({.IsRemote = true});
    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));

    // A second remote battle in the same session, given up this time. The reason is read from the
    // label because a defeat by the enemies would show the same view.
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    Retreat();
    EXPECT_EQ(Text("BattleDefeatView.EndReasonLabel"), "The battle was forfeited.");
    ExpectNothingLeftOver();
}

TEST_F(Battle, AVisualWithoutBothItsPointsIsLeftOut) {
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    // Neither visual is one the battle knows: only the one with both points is looked for, and missed.
    ExpectError("Couldn't find ability effect with id [4243]");
    // Three visuals go in one result: 4241 has no point at all, 4242 has a target but no origin,
    // 4243 has both. The one error expected names 4243, so the first two must be dropped before
    // anyone looks them up.
    Serverproto::BattleLib_UpdateResultList results;
    BattleUpdate& result = *results.add_results();
    result.set_clock_s(Chronos::BattleClockS());
    result.add_visuals_at_position()->set_visual_id(4241);
    BattleUpdate::VisualAtPosition& noStart = *result.add_visuals_at_position();
    noStart.set_visual_id(4242);
    noStart.mutable_target_pos()->set_x(1.0f);
    BattleUpdate::VisualAtPosition& whole = *result.add_visuals_at_position();
    whole.set_visual_id(4243);
    // Asking a protobuf message for a mutable submessage marks it as present even if nothing is
    // set in it. Both points therefore exist, at zero, which is not the same as being absent.
    whole.mutable_origin_pos();
    whole.mutable_target_pos();
    Server().Edit([&](Sandbox::World& world) {
        Sandbox::SendToBattleClients(world, results.SerializeAsString(), FrameKind::Binary);
    });
    Wait(1);
    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

TEST_F(Battle, ASocketThatDropsLeadsHome) {
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    PlayCard(0);
    // The error is announced before the sockets are dropped, since it may be raised as soon as
    // they are.
    ExpectError("Network error");
    Server().Edit(&Sandbox::DropBattleSockets);
    WaitForHome();
    ExpectNothingLeftOver();
}

TEST_F(Battle, ACastLeftUnansweredShowsAWeakConnectionUntilTheAnswersComeAgain) {
    using Status = BattleConnectionStatus;
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    const auto log = Watch<DBattleConnectionAction>();
    const auto statuses = [&log] {
        return Lists::Transform(log->All<DBattleConnectionAction>(), &DBattleConnectionAction::Status);
    };
    // The server's battles stand still from here on, so the cast made below reaches a server that
    // gives no answer.
    Server().Edit([](Sandbox::World& world) { Sandbox::PauseBattles(world, true); });
    const Ref<BattleAbilityCardWidget> card = Cards().front();
    User().Tap(card);
    // Some cards are cast by the first tap, others are only selected by it and wait for a target.
    // A card left selected would send nothing, and there would be no cast to wait for.
    if (card->AbilityCardData()->IsSelected) {
        TapUnit(Enemies().front());
    }
    // After two seconds nothing is reported yet, after four the connection is Bad: the limit lies
    // somewhere between, and a short delay raises no sign.
    Wait(2);
    EXPECT_THAT(statuses(), IsEmpty());
    Wait(2);
    EXPECT_THAT(statuses(), testing::ElementsAre(Status::Bad));
    EXPECT_TRUE(Shows("Weak connection"));
    PhotographAtEveryShape("battle_weak_connection");

    // It stays a while after the answer, so that it does not flicker.
    Server().Edit([](Sandbox::World& world) { Sandbox::PauseBattles(world, false); });
    // The battle becoming busy shows that the answer has come, and the time is measured from
    // there: still Bad after one second, Good after three.
    WaitUntil([this] { return InBattle<BattleLib::ABattle>()->IsBattleBusy(); }, "the cast");
    Wait(1);
    EXPECT_THAT(statuses(), testing::ElementsAre(Status::Bad));
    Wait(2);
    EXPECT_THAT(statuses(), testing::ElementsAre(Status::Bad, Status::Good));
    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
    // The same two entries once the battle is over: the rest of the fight, answered in time,
    // reported nothing more.
    EXPECT_THAT(statuses(), testing::ElementsAre(Status::Bad, Status::Good));
}

TEST_F(Battle, ABadSetUpLeadsBack) {
    ExpectError("no player with id 0");
    ExpectError("Failed to init battle lib");
    // With no players in the setup the engine finds nobody to play for and fails to start. The
    // battle never comes to a turn, so it is entered without waiting for one.
    EnterBattle({.Edit = [](BattleBootstrap& setup) { setup.clear_players(); }});
    Wait(1);
    WaitForHome();
    WaitUntilGone("BattleStateTransitionView");
    ExpectNothingLeftOver();
}

TEST_F(Battle, AnEngineThatStopsInTheMiddleIsGivenUp) {
    StartBattle({});
    ASSERT_TRUE(WaitForTurn());
    // The text handed to FailLibraryBattles comes back in the first error; the second is the
    // game's own, on noticing that the engine has stopped without a result.
    ExpectError("Fatal error: the rules broke");
    ExpectError("The battle engine stopped before the battle ended");
    Sandbox::FailLibraryBattles("the rules broke");
    WaitForHome();
    WaitUntilGone("BattleStateTransitionView");
    ExpectNothingLeftOver();
}

TEST_F(Battle, AMissingEffectAndAnUnknownUnitAreSkipped) {
    // The id 61 fits in a byte, so the lookup fails because there is no such unit and not because
    // the number was cut short.
    constexpr uint32_t NOBODY = 61;
    constexpr uint64_t NO_EFFECT = 987654;
    ExpectError(std::to_string(NO_EFFECT));
    ExpectError("marked for despawn");
    ExpectError("Couldn't find unit with id [" + std::to_string(NOBODY) + "]");
    StartBattle(
        {.IsRemote = true, .Edit = [](BattleBootstrap& setup) { setup.add_visual_effect_ids(NO_EFFECT); }});
    ASSERT_TRUE(WaitForTurn());

    // One result carries a record of many kinds, each naming the unit or effect that does not
    // exist. Skipping one must not stop the others from being read, nor the battle from going on
    // to its victory.
    Serverproto::BattleLib_UpdateResultList results;
    BattleUpdate& result = *results.add_results();
    result.add_deaths(NOBODY);
    result.add_damage()->set_unit_id(NOBODY);
    result.add_health()->set_unit_id(NOBODY);
    result.add_positions()->set_unit_id(NOBODY);
    result.add_unit_effects()->set_unit_id(NOBODY);
    result.add_unit_visibilities()->set_unit_id(NOBODY);
    result.add_spawns()->set_bootstrap_unique_id(NOBODY);
    result.add_ability_cameras()->set_source_unit_id(NOBODY);
    result.add_visuals_on_units()->set_visual_id(NO_EFFECT);
    result.mutable_visuals_on_units(0)->set_target_unit_id(NOBODY);
    result.mutable_ability_cameras(0)->set_visual_id(NO_EFFECT);
    Server().Edit([&](World& world) {
        Sandbox::SendToBattleClients(world, results.SerializeAsString(), FrameKind::Binary);
    });

    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
    ExpectNothingLeftOver();
}

TEST_F(Battle, AnIdBeyondAByteNamesNoUnit) {
    ExpectError("marked for despawn");
    ExpectError("marked for flee");
    ExpectError("Couldn't find unit with id");
    StartBattle({.IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    const std::vector<Ref<BattleUnit>> units{Allies().front(), Enemies().front()};
    // Read from the bar's image and not from the unit, so that a change that reached only the
    // display would be noticed too.
    const auto healthShown = [&](const BattleUnit& unit) {
        const Ref<BattleHealthBar> bar = View<BattleHealthBarsView>()->FindHealthBar(unit.Id());
        return bar->GetTransform()->FindDescendant("Health")->GetComponent<Image>()->FillAmount();
    };
    // Whose turn it is, as the stage, the target reticle and the turn queue show it: a record that names
    // no unit hands the turn to nobody.
    const auto turnShown = [&] {
        const Ref<SceneObject> reticle = View<BattleWorldView>()->Fields().TargetReticle;
        const Ref<SceneObject> highlight = View<BattleTurnOrderView>()->Fields().CurrentUnitHighlight;
        return std::tuple{InBattle<BattleUnitsController>()->CurrentUnit(), reticle->IsActiveSelf(),
                          highlight->IsActiveSelf(), highlight->GetTransform()->Position()};
    };
    for (const UnitNamingRecord& record : UnitNamingRecords()) {
        SCOPED_TRACE(record.Kind);
        Serverproto::BattleLib_UpdateResultList results;
        BattleUpdate& result = *results.add_results();
        result.set_clock_s(Chronos::BattleClockS());
        const auto turnBefore = turnShown();
        std::vector<std::pair<UnitLook, float>> before;
        // Each record is aimed at an ally and an enemy by an id that shares its low byte with
        // theirs. Cut to a byte, 316 becomes 316 - 256 = 60, so a careless cast would strike unit
        // 60. How both look is noted before the result is sent.
        for (const Ref<BattleUnit>& unit : units) {
            record.Add(result, AliasOf(unit->Id()), Setup()->visual_effect_ids(0));
            before.emplace_back(UnitLook::Of(*unit), healthShown(*unit));
        }
        Server().Edit([&](World& world) {
            Sandbox::SendToBattleClients(world, results.SerializeAsString(), FrameKind::Binary);
        });
        // Past the end of the camera shot, which hides whatever stands in its way while it lasts.
        Wait(1.2f);
        for (size_t index = 0; index < units.size(); ++index) {
            EXPECT_EQ(UnitLook::Of(*units[index]), before[index].first);
            EXPECT_EQ(healthShown(*units[index]), before[index].second);
        }
        // The same units still stand first in their lists, so no death or flight was carried out
        // on either of them.
        EXPECT_EQ(Allies().front(), units[0]);
        EXPECT_EQ(Enemies().front(), units[1]);
        EXPECT_EQ(turnShown(), turnBefore);
    }

    // Nor does a spawn take such an id: every later record that named it would reach the unit of its low
    // byte.
    ExpectError("which no unit can have");
    Serverproto::BattleLib_UpdateResultList results;
    BattleUpdate& result = *results.add_results();
    result.set_clock_s(Chronos::BattleClockS());
    // Apart from its id, the spawn is a copy of a living enemy's data: record, player and team are
    // all valid. If it is refused, the id is the reason.
    BattleUpdate::Spawn& spawn = *result.add_spawns();
    spawn.set_unit_id(AliasOf(60));
    spawn.set_bootstrap_unique_id(units[1]->UnitData()->bootstrap_unique_id());
    spawn.set_player_id(units[1]->PlayerId());
    spawn.set_team_id(units[1]->TeamId());
    const size_t enemies = Enemies().size();
    Server().Edit([&](World& world) {
        Sandbox::SendToBattleClients(world, results.SerializeAsString(), FrameKind::Binary);
    });
    Wait(0.5f);
    EXPECT_EQ(Enemies().size(), enemies);
    // The second argument is false, and the unit is looked for under the low byte, where a
    // shortened id would have put it.
    EXPECT_FALSE(InBattle<BattleUnitsController>()->GetUnit(60, false));

    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
    ExpectNothingLeftOver();
}

// An ability's camera shot hides the units that stand between it and the action. A tap or a long press where
// such a unit stands on the screen means what the player sees there, never the unit out of sight.
TEST_F(Battle, AnAbilitysCameraShotLeavesTheUnitsItHidesOutOfReach) {
    StartBattle({.Waves = {{MUDLING, CINDERLING, THORNLING}}, .IsRemote = true});
    ASSERT_TRUE(WaitForTurn());
    // Sends a shot of four seconds from the first ally to the first enemy, then waits half a
    // second so that the units in its way are already hidden on return.
    const auto shoot = [&] {
        Serverproto::BattleLib_UpdateResultList results;
        BattleUpdate& result = *results.add_results();
        result.set_clock_s(Chronos::BattleClockS());
        BattleUpdate::AbilityCamera& camera = *result.add_ability_cameras();
        camera.set_visual_id(Setup()->visual_effect_ids(0));
        camera.set_duration(4.0f);
        camera.set_source_unit_id(Allies().front()->Id());
        camera.set_target_unit_id(Enemies().front()->Id());
        Server().Edit([&](World& world) {
            Sandbox::SendToBattleClients(world, results.SerializeAsString(), FrameKind::Binary);
        });
        Wait(0.5f);
    };
    for (const bool longPress : {false, true}) {
        SCOPED_TRACE(longPress ? "a long press" : "a tap");
        shoot();
        const std::vector<Ref<BattleUnit>> culled =
            Lists::Filter(Enemies(), [](const auto& unit) { return unit->IsCulled(); });
        // If the shot hid nobody, the checks below would have nothing to prove, so the test stops
        // here.
        ASSERT_FALSE(culled.empty()) << "the shot hides an enemy";
        const auto selected = Watch<DBattleSelectTargetAction>();
        longPress ? LongPressUnit(culled.front()) : TapUnit(culled.front());
        Wait(0.3f);
        // An empty log is fine, as is a choice of some unit in sight; what must not appear is a
        // hidden target. The message reads the target only when the check has failed, and then it
        // is not null.
        for (const DBattleSelectTargetAction& select : selected->All<DBattleSelectTargetAction>()) {
            EXPECT_FALSE(select.Target && select.Target->IsCulled()) << int{select.Target->Id()};
        }
        // A long press may open the details of another unit that is seen at that spot. The popup
        // is closed again, so that it does not cover the stage in the second pass.
        if (View("BattleUnitDetailPopupView")) {
            EXPECT_NE(Text("BattleUnitDetailPopupView.UnitNameLabel"),
                      Localize(culled.front()->UnitData()->name_key()));
            Tap("BattleUnitDetailPopupView/Close");
        }
        // Past the shot's end, everyone in sight again.
        Wait(4.0f);
    }
    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

TEST_F(Battle, AnEventCinematicAskedForWhileAnotherPlaysFollowsIt) {
    using Kind = CinematicType;
    StartBattle(
        {.Squad = {1001, 1002, 1003, 1004, 1005},
         .Spells = {3001, 3002},
         .Waves = {{MUDLING}, {GLOOMWYRM}},
         .Edit = [](BattleBootstrap& setup) { setup.add_event_cinematics("battle_stage/WaveCleared"); }});
    const auto log = Watch<DBattleCinematicAction>();
    ASSERT_TRUE(WaitForTurn());
    Tap("BattleAutoBattleView.PlayToggle");

    // Behind the wave's exit, which holds its last frame, and behind the boss's entrance.
    int finished = 0;
    // The waves bring the two in this order: the exit of the first wave, then the boss's entrance.
    // In each case the event cinematic is asked for once the other is reported as started.
    for (const Kind playing : {Kind::EncounterEnded, Kind::Boss}) {
        PlayUntil([&] {
            return Lists::Any(log->All<DBattleCinematicAction>(), [&](const DBattleCinematicAction& action) {
                return action.ActionType == DBattleCinematicAction::Type::Started &&
                       action.CinematicType == playing;
            });
        });
        InBattle<BattleCinematicController>()->PlayEventCinematic(0, {Unowned, [&] { ++finished; }});
    }
    // Both callbacks have to run, so neither request may be lost for having come while something
    // else was playing.
    PlayUntil([&] { return finished == 2; });
    std::vector<Kind> started;
    for (const DBattleCinematicAction& action : log->All<DBattleCinematicAction>()) {
        if (action.ActionType == DBattleCinematicAction::Type::Started) {
            started.push_back(action.CinematicType);
        }
    }
    // An event cinematic is reported with the kind BattleEnded. Each stands directly behind the
    // one it was asked for during, so it neither cut in nor was put off to a later moment.
    EXPECT_THAT(started,
                testing::ElementsAre(Kind::EncounterEnded, Kind::BattleEnded, Kind::Boss, Kind::BattleEnded));

    WaitForTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
    ExpectNothingLeftOver();
}

TEST_F(Battle, ANewEnvironmentSwapsFromItsOwnFirstScene) {
    SwapEnvironmentsToTheEnd();
}

TEST_F(Battle, WhatLoadedWhileAnEnvironmentsSecondSceneCameLastOutlivesIt) {
    // The first scene stands loaded while the second takes its time: the other loads all end meanwhile.
    ContentFaults::Inject("env_cavern/cavern", ContentFaults::Kind::Slow);
    SwapEnvironmentsToTheEnd();
    // Shows that the load was really slowed; without this the test could pass while doing no more
    // than the one before it.
    EXPECT_TRUE(ContentFaults::HasStruck("env_cavern/cavern"));
    // The fault is held outside the test, so it is taken away before another one loads the same
    // scene.
    ContentFaults::Clear();
}

TEST_F(Battle, TenInARowLeaveNothingBehind) {
    std::map<std::string, int> afterTheSecond;
    for (int battle = 1; battle <= 10; ++battle) {
        StartBattle({.Waves = {{MUDLING}}, .SquadLevel = 30});
        FightToTheEnd();
        Tap("BattleVictoryView.ContinueButton");
        WaitForHome();
        Wait(3);
        // The measure is taken after the second battle, when what is made once and then kept is
        // already there. One object lost per battle would put its type eight above that measure
        // after the tenth.
        if (battle == 2) {
            afterTheSecond = LiveObjectCounts();
        }
    }
    std::map<std::string, int> afterTheLast = LiveObjectCounts();
    // There is one for each bundle that has been asked for, and the background downloads go on meanwhile.
    afterTheLast.erase("Tessark::AssetBundleHandle");
    for (const auto& [type, count] : afterTheLast) {
        // Fewer than before is allowed. A type that was not alive after the second battle reads as
        // zero here, so even a single new object of it fails.
        EXPECT_LE(count, afterTheSecond[type]) << type;
    }
}

// A unit whose own model cannot be had stands on the stage as the fallback model, as one whose record names
// none does: it takes its turns, and the battle is played to its end.
TEST_F(Battle, AUnitWhoseModelIsLostStandsAsTheFallbackAndPlays) {
    constexpr const char* LOST_MODEL = "unit_lost/nowhere";
    ExpectError(std::string("Failed to load asset with id [") + LOST_MODEL);
    ExpectError(std::string("Asset Handle is null for unitTemplate ") + LOST_MODEL);
    StartBattle({.Edit = [&](BattleBootstrap& setup) {
        // Only the first unit of the squad gets the lost model; the others keep theirs.
        setup.mutable_players(0)->mutable_squads(0)->mutable_units(0)->set_asset_id(LOST_MODEL);
    }});
    ASSERT_TRUE(WaitForTurn());
    ASSERT_EQ(Allies().size(), 3u);
    // The unit's data keeps the id it was set up with even though another model stands in for it,
    // so it can still be found by the lost one. Finding none gives an empty reference, which the
    // next line catches.
    const Ref<BattleUnit> standIn = Lists::FindOrDefault(
        Allies(), [](const Ref<BattleUnit>& unit) { return unit->UnitData()->asset_id() == LOST_MODEL; });
    ASSERT_TRUE(standIn);
    EXPECT_TRUE(standIn->GetSceneObject()->IsActiveInHierarchy());
    FightToTheEnd();
    EXPECT_TRUE(View("BattleVictoryView"));
}

// The engine goes on stepping once it has ended a battle, and its script may still raise what it would have
// raised in play: none of it stands over the end's film, nor holds it.
TEST_F(Battle, WhatTheEngineReportsAfterItsEndLeavesTheEndAlone) {
    // The same check is made for both ways of running a battle. Play stops as soon as the end is
    // reported, before the results, because what arrives in that gap is what the test is about.
    for (const bool isRemote : {false, true}) {
        SCOPED_TRACE(isRemote ? "on the battle server" : "in the library");
        StartBattle({.IsRemote = isRemote});
        ASSERT_TRUE(PlayUntilTheEndIsReported());
        ExpectWhatComesAfterTheEndToLeaveItAlone();
    }
}

}  // namespace
}  // namespace Taviolo
