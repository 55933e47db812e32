/*
 * Drives the unit controllers with loaded models through spawning, hits, deaths, disguises, hiding
 * and material overrides, then checks what the models show. The fixture loads one model into a
 * scene of its own, and most tests spawn units from it, dispatch battle actions or call a unit
 * directly, and let time pass with Play. An expectation placed straight after a Dispatch or a
 * direct call sees what happened at once, before any tick; one placed after Play sees the outcome
 * of the ticks. Controllers, scene and battle clock are shared by the steps of a test, so their
 * order matters.
 */
#include "battle/services/battle.h"
#include "battle/stage/battle_unit_hit_reaction_controller.h"
#include "battle/stage/battle_units_controller.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "framework/time/chronos.h"
#include "support/allocation_count.h"
#include "support/journey.h"
#include "units/presentation/material_property_stack.h"
#include "units/presentation/unit_details_world_space_component.h"

namespace Taviolo {
namespace {

/// An engine that says nothing, on level ground.
struct QuietBattle final : BattleLib::ABattle, Tessark::Sequencer::IStageEnvironment {
    QuietBattle() : ABattle(0, "") {}
    void Begin() override {}
    void InternalInit(Finished) override {}
    float CurrentVerticality() const override { return 0.0f; }
    void CopyTransformAndLens(const Ref<VirtualCamera>&, float) override {}
};

/// The units' controllers with the real figures, driven by hand.
class BattleUnits : public Journey {
protected:
    static constexpr const char* FOX = "unit_brindle/brindle";
    static constexpr int FRAMES_PER_SECOND = 30;

    void SetUp() override {
        Journey::SetUp();
        StartAtHome();
        scope = Game().CreateChild();
        // One binding answers for both interfaces, so code that resolves the battle and code that
        // resolves the stage environment both reach the QuietBattle.
        scope->Bind<BattleLib::ABattle, QuietBattle>().AlsoAs<Tessark::Sequencer::IStageEnvironment>();
        InstallBattleUnits(*scope);
        units = scope->Resolve<BattleUnitsController>();
        reactions = scope->Resolve<BattleUnitHitReactionController>();
        scene = Scene::Create("Stage");
        // The figures are made in the active scene: keep them off home's, which checks what it leaves behind.
        homeScene = Scene::Active();
        Scene::SetActive(scene.Lock());
        units->Initialize(scene);
        reactions->Initialize();
        bool isLoaded = false;
        // The callback writes to a local by reference, so SetUp must not return before it has run.
        // The wait below ensures that, and also that no test spawns a unit before its model is
        // there.
        units->LoadAssets({FOX}, {Unowned, [&] { isLoaded = true; }});
        WaitUntil([&] { return isLoaded; });
    }

    // Undoes SetUp backwards: the controllers shut down while their container and scene still
    // exist, and the home scene is active again before the base class tears down. The battle clock
    // is static, so a time set by one test would otherwise reach the next.
    void TearDown() override {
        reactions->Shutdown();
        units->Shutdown();
        scope->Dispose();
        Scene::SetActive(homeScene.Lock());
        Chronos::SetBattleClockS(0.0f);
        Journey::TearDown();
    }

    // The id is also passed as two of the later arguments and the team fills two, so units spawned
    // with different ids differ there too. Ownership is Self for both teams; the tests tell the
    // sides apart by team alone.
    Ref<BattleUnit> Spawn(uint8_t id, uint8_t team) {
        const auto data = NewMessage<BattleBootstrap::Unit>();
        data->set_asset_id(FOX);
        units->Spawn(id, data, id, 0, team, team, BattleUnitOwnership::Self, 100, id, 0);
        return units->GetUnit(id, false);
    }

    // Rounds up to whole frames: 0.1 s makes 3 ticks and 1.2 s makes 36, while 0.05 s would make
    // 2. In each frame the visuals are updated after both controllers, so they see that frame's
    // decisions, and only then does engine time move on by a thirtieth of a second.
    void Play(float seconds) {
        for (int frame = 0; frame < Math::CeilToInt(seconds * FRAMES_PER_SECOND); ++frame) {
            units->TickUpdate();
            reactions->TickUpdate();
            units->UnitVisualTickUpdate();
            Wait(1.0f / FRAMES_PER_SECOND);
        }
    }

    static bool Plays(const Ref<BattleUnit>& unit, const char* state) {
        return unit->GetSceneObject()->GetComponent<Animator>()->CurrentState().Is(state);
    }

    // GetSceneObject gives the model on show, so for a polymorphed unit this reads the disguise's
    // material and not that of the unit's own model.
    static float Shown(const Ref<BattleUnit>& unit, const char* property) {
        const auto part = unit->GetSceneObject()->GetComponentInChildren<SkinnedMeshRenderer>();
        return part->SharedMaterial()->GetFloat(property);
    }

    // Held weakly, so that the fixture itself keeps neither the controllers nor the scenes alive
    // past TearDown.
    Weak<Container> scope;
    Weak<Scene> scene;
    Weak<Scene> homeScene;
    Weak<BattleUnitsController> units;
    Weak<BattleUnitHitReactionController> reactions;
};

TEST_F(BattleUnits, FiguresFaceEachOtherFlinchFallAndCheer) {
    const Ref<BattleUnit> hero = Spawn(1, 0);
    const Ref<BattleUnit> enemy = Spawn(2, 1);
    // Gives both units time to settle into their idle states. The sides use different ones: team 1
    // plays the opposite variant and looks along negative x.
    Play(1.2f);
    EXPECT_TRUE(Plays(hero, "walk/idle"));
    EXPECT_TRUE(Plays(enemy, "idle_opposite"));
    EXPECT_NEAR(enemy->GetSceneObject()->GetTransform()->Forward().x, -1.0f, 0.01f);
    EXPECT_GT(hero->GetHealthBarPosition().y, 2.0f);

    // Read from the model and not written as a number, since the resting value belongs to the
    // model's material.
    const float restingRim = Shown(hero, "_RimMin");
    Dispatch(DBattleDamageAction{.TargetUnit = hero, .Amount = 5});
    Dispatch(DBattleHealthAction{.UnitId = 1, .HealthPercent = 0.4f});
    // No tick has run since the hit, so the flash has to start within the dispatch itself.
    EXPECT_EQ(Shown(hero, "_RimMin"), 0.0f);
    units->Despawn(2);
    Play(0.6f);
    EXPECT_EQ(Shown(hero, "_RimMin"), restingRim);
    EXPECT_TRUE(Plays(hero, "weary"));
    EXPECT_TRUE(Plays(enemy, "die"));
    // Id 2 is taken again while its former owner is still falling. The new unit must be another
    // object, and from here GetUnit(2) gives the newcomer while GetDyingUnit(2) gives the old one.
    EXPECT_NE(Spawn(2, 1), enemy);
    EXPECT_EQ(units->GetDyingUnit(2), enemy);

    Play(0.1f);
    units->PlayVictory(1);
    // Long enough for the old unit's death to end, which empties the dying slot of id 2 and leaves
    // the newcomer on team 1 to cheer.
    Play(2.0f);
    EXPECT_FALSE(units->GetDyingUnit(2));
    EXPECT_TRUE(Plays(units->GetUnit(2, false), "cheer_opposite"));
}

TEST_F(BattleUnits, AnAbilityIsFoundByItsIdAndLevelAndACastByItsId) {
    const auto data = NewMessage<BattleBootstrap::Unit>();
    data->set_asset_id(FOX);
    const auto ability = [&](uint32_t id, uint32_t level, const char* icon) {
        BattleBootstrap::Ability& entry = *data->add_abilities();
        entry.set_id(id);
        entry.set_level(level);
        entry.set_icon(icon);
    };
    // The entries are arranged to tell the lookup rules apart. Level 2 of ability 3 comes twice,
    // so the first match has to win; ability 4 lists level 5 before level 2, so "highest" cannot
    // simply mean the last entry.
    ability(3, 1, "first");
    ability(3, 2, "second");
    ability(3, 2, "again");
    ability(4, 5, "high");
    ability(4, 2, "low");
    // Spawned without the fixture's helper, which builds its own data and would leave the unit
    // with no abilities.
    units->Spawn(1, data, 0, 0, 0, 0, BattleUnitOwnership::Self, 100, 0, 0);
    const Ref<BattleUnit> unit = units->GetUnit(1, false);
    ASSERT_TRUE(unit);

    const auto icon = [&](uint8_t id, uint32_t level) {
        const auto found = unit->GetAbilityOrHighestLevel(id, level);
        return found ? found->icon() : std::string("none");
    };
    // With no level given, the first entry of the id is found. A level that is missing falls back
    // to the highest: 5 asked of ability 3 gives its level 2, and 3 asked of ability 4 gives level
    // 5, not the nearer level 2. Only an unknown id finds nothing.
    EXPECT_EQ(unit->GetAbility(3)->icon(), "first");
    EXPECT_EQ(icon(3, 2), "second");
    EXPECT_EQ(icon(3, 5), "second");
    EXPECT_EQ(icon(4, 3), "high");
    EXPECT_EQ(icon(7, 1), "none");

    // The first argument names the ability and the second the cast. An end is matched by the cast,
    // so ending 40 must not clear ability 3, which was started as cast 41.
    unit->CastStarted(9, 40);
    EXPECT_FALSE(unit->CurrentAbility()) << "the unit has no ability 9";
    unit->CastStarted(3, 41);
    unit->CastEnded(40);
    ASSERT_TRUE(unit->CurrentAbility()) << "another cast's end leaves this one";
    unit->CastEnded(41);
    EXPECT_FALSE(unit->CurrentAbility());
}

TEST_F(BattleUnits, AFlinchLastsItsRealTimeOnceAndEndsWhenTheUnitLeaves) {
    const Ref<BattleUnit> hero = Spawn(1, 0);
    const Ref<BattleUnit> enemy = Spawn(2, 1);
    Play(0.2f);
    const float restingRim = Shown(hero, "_RimMin");
    const auto scale = [](const Ref<BattleUnit>& unit) {
        return unit->GetSceneObject()->GetTransform()->LocalScale().x;
    };

    Dispatch(DBattleDamageAction{.TargetUnit = hero, .Amount = 0});
    EXPECT_EQ(scale(hero), 1.0f) << "no damage, no flinch";
    Dispatch(DBattleDamageAction{.TargetUnit = hero, .Amount = 5});
    EXPECT_FLOAT_EQ(scale(hero), 0.95f);
    Play(0.1f);
    // Lands 0.1 s into the first flinch. Everything is back to rest 0.1 s later, that is 0.2 s
    // after the first hit, so the second one did not start the time again.
    Dispatch(DBattleDamageAction{.TargetUnit = hero, .Amount = 5});
    Play(0.1f);
    EXPECT_EQ(scale(hero), 1.0f) << "a second hit does not prolong the first";
    EXPECT_EQ(Shown(hero, "_RimMin"), restingRim);

    Dispatch(DBattleDamageAction{.TargetUnit = enemy, .Amount = 5});
    units->Despawn(2);
    // Ticks the units' controller alone. The reactions get no tick here, so the scale can return
    // to 1 only because the death has begun and not because the flinch ran its time.
    units->TickUpdate();
    EXPECT_EQ(scale(enemy), 1.0f) << "a unit that starts to die stops flinching at once";
    // The unit is still held here and can be named as a target, but a hit on a dying unit must not
    // start a new flinch.
    Dispatch(DBattleDamageAction{.TargetUnit = enemy, .Amount = 5});
    EXPECT_EQ(scale(enemy), 1.0f);
}

// A blow that changes a unit's model, as one that turns it into a beast does, lands its flinch on the model
// that is shown when it lands; the model that comes back after it must not keep the flash.
TEST_F(BattleUnits, AFlinchCutShortByAChangeOfModelLeavesNeitherModelFlashing) {
    const Ref<BattleUnit> unit = Spawn(1, 0);
    const Ref<BattleUnit> beast = Spawn(2, 1);
    Play(0.2f);
    // Kept before the first change of model, because GetSceneObject will give the disguise from
    // then on.
    const Ref<SceneObject> own = unit->GetSceneObject();
    // Takes a model and not a unit, so that it can also read one that is not on show.
    const auto rimOf = [](const Ref<SceneObject>& model) {
        return model->GetComponentInChildren<SkinnedMeshRenderer>()->SharedMaterial()->GetFloat("_RimMin");
    };
    const float restingRim = rimOf(own);

    Dispatch(DBattleDamageAction{.TargetUnit = unit, .Amount = 5});
    unit->Polymorph(beast->GetSceneObject());
    Play(0.3f);
    // The beast itself was never hit, so its rim is the resting value that the disguise should
    // match.
    EXPECT_EQ(rimOf(unit->GetSceneObject()), rimOf(beast->GetSceneObject())) << "the disguise";
    unit->PolymorphEnd();
    EXPECT_EQ(unit->GetSceneObject(), own);
    EXPECT_EQ(rimOf(own), restingRim) << "its own model, back";

    // And the other way: struck in its disguise, which ends before the flinch does.
    unit->Polymorph(beast->GetSceneObject());
    Dispatch(DBattleDamageAction{.TargetUnit = unit, .Amount = 5});
    unit->PolymorphEnd();
    // Outlasts a flinch, which the test before this one sees finished after 0.2 s, so a rim or
    // scale still changed now would stay changed.
    Play(0.3f);
    EXPECT_EQ(rimOf(own), restingRim);
    EXPECT_EQ(own->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(BattleUnits, AfterTheDeathsAreCutShortLaterOnesHaveNoVisual) {
    const Ref<BattleUnit> first = Spawn(1, 1);
    Spawn(2, 1);
    units->Despawn(1);
    Play(0.1f);
    // Makes sure that a death is still running; had it already ended, the check after
    // EndDeathVisuals would prove nothing.
    ASSERT_EQ(units->GetDyingUnit(1), first);
    units->EndDeathVisuals();
    Play(0.1f);
    EXPECT_FALSE(units->GetDyingUnit(1)) << "the death under way ended at once";

    units->Flee(2);
    // A single tick is enough: the unit leaves the living and does not turn up among the dying.
    units->TickUpdate();
    EXPECT_FALSE(units->GetUnit(2, false));
    EXPECT_FALSE(units->GetDyingUnit(2)) << "with no visual the flight ends on its first tick";
}

TEST_F(BattleUnits, OnlyTheHideInForceShowsAUnitAndOnlyOnceItIsNotCulled) {
    const Ref<BattleUnit> unit = Spawn(1, 0);
    DHiddenUnit replaced = unit->Hide(BattleUnit::SINGLE_HIDE_PRIORITY);
    DHiddenUnit inForce = unit->Hide(BattleUnit::TEAM_HIDE_PRIORITY);
    // The team's hide took over from the first single one. While it is in force a weaker request
    // is refused, and the refusal shows as a handle without a unit.
    EXPECT_FALSE(unit->Hide(BattleUnit::SINGLE_HIDE_PRIORITY).Unit);
    // This handle's hide has been replaced, so giving it up must not bring the unit back.
    replaced.Show();
    Play(0.1f);
    EXPECT_FALSE(unit->GetSceneObject()->IsActiveSelf());
    // Hiding and culling are separate reasons to be inactive. Ending the hide in force while the
    // unit is culled changes nothing to see; the model appears once both reasons are gone.
    unit->Cull(true);
    inForce.Show();
    EXPECT_FALSE(unit->GetSceneObject()->IsActiveSelf());
    unit->Cull(false);
    EXPECT_TRUE(unit->GetSceneObject()->IsActiveSelf());
}

TEST_F(BattleUnits, TheSuccessorOfAUnitThatDiedHiddenStartsAfresh) {
    const Ref<BattleUnit> first = Spawn(1, 0);
    // Leaves the unit with a target, a hide and a cull when it dies, so that each of them could
    // leak into its next life.
    first->SetAutoAttackTarget(Spawn(2, 1));
    const uint32_t oldHideId = first->Hide(BattleUnit::CINEMATIC_HIDE_PRIORITY).HideId;
    first->Cull(true);
    units->Despawn(1);
    Play(2.0f);

    const Ref<BattleUnit> successor = Spawn(3, 0);
    // Unit objects are used again: once the death is over, the new unit with id 3 is the same
    // object that was unit 1. Without this the checks below would look at a fresh object and show
    // nothing.
    ASSERT_EQ(successor, first);
    Play(0.1f);
    EXPECT_TRUE(successor->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(successor->AutoAttackTarget());
    DHiddenUnit hide = successor->Hide(BattleUnit::SINGLE_HIDE_PRIORITY);
    // Targets and hides are cleared, but the count of hide ids runs on. If it started over, a
    // handle kept from the former life could match a hide of the new one.
    EXPECT_EQ(hide.HideId, oldHideId + 1);
    hide.Show();
    EXPECT_TRUE(successor->GetSceneObject()->IsActiveSelf());
}

TEST_F(BattleUnits, AUnitThatFleesPolymorphedLeavesNoModelBehind) {
    const Ref<BattleUnit> unit = Spawn(1, 0);
    const Ref<SceneObject> own = unit->GetSceneObject();
    unit->Polymorph(Spawn(2, 1)->GetSceneObject());
    const Ref<SceneObject> disguise = unit->GetSceneObject();
    ASSERT_NE(disguise, own);
    // The unit's own model still leads back to it while the disguise is on show.
    EXPECT_EQ(units->GetUnitFromSceneObject(own), unit);
    units->Flee(1);
    Play(2.0f);
    // A reference to a destroyed scene object tests false even while it is held, which is how
    // these locals can tell that both models are gone.
    EXPECT_FALSE(own);
    EXPECT_FALSE(disguise);
}

TEST_F(BattleUnits, ADisguiseAndTheModelUnderItShowWhetherTheUnitIsStealthed) {
    constexpr uint32_t STEALTH = 29;
    const Ref<BattleUnit> unit = Spawn(1, 0);
    Play(0.1f);
    // Each message carries the unit's whole list of effects, so an empty list is what ends the
    // stealth.
    const auto setEffects = [&](std::initializer_list<uint32_t> iconTypes) {
        const auto effects = NewMessage<BattleUpdate::UnitEffects>();
        effects->set_unit_id(unit->Id());
        for (const uint32_t iconType : iconTypes) {
            effects->add_effects()->set_icon_type(iconType);
        }
        Dispatch(DBattleMsgAction<BattleUpdate::UnitEffects>{effects});
    };
    setEffects({STEALTH});
    EXPECT_FLOAT_EQ(Shown(unit, "_Opacity"), 0.6f);

    unit->Polymorph(Spawn(2, 1)->GetSceneObject());
    EXPECT_FLOAT_EQ(Shown(unit, "_Opacity"), 0.6f) << "the disguise of a stealthed unit";
    setEffects({});
    EXPECT_FLOAT_EQ(Shown(unit, "_Opacity"), 1.0f);
    unit->PolymorphEnd();
    // The own model was out of sight when the stealth ended, so it has to catch up with the unit's
    // state when it returns. The steps below check the same for a stealth that begins under a
    // disguise.
    EXPECT_FLOAT_EQ(Shown(unit, "_Opacity"), 1.0f) << "its own model, once the stealth has gone";

    unit->Polymorph(Spawn(3, 1)->GetSceneObject());
    setEffects({STEALTH});
    unit->PolymorphEnd();
    EXPECT_FLOAT_EQ(Shown(unit, "_Opacity"), 0.6f) << "its own model, stealthed under the disguise";
}

TEST_F(BattleUnits, TimeSlowsOnlyForTheBlowThatEmptiesTheEnemysSide) {
    Spawn(1, 1);
    Spawn(2, 1);
    // Unit 2 is still standing on the same side, so this death is not the last one and time keeps
    // its normal pace.
    units->SetFutureDeathTime(1, 0.1f);
    units->Despawn(1);
    Play(0.1f);
    EXPECT_EQ(Chronos::TimeScale(), 1.0f);
    units->SetFutureDeathTime(2, 0.1f);
    Play(0.1f);
    EXPECT_LT(Chronos::TimeScale(), 1.0f);
    // Unit 1 is still listed although it was despawned: its death is set for 0.1 on the battle
    // clock, which has not been moved there yet.
    EXPECT_EQ(units->GetUnits().size(), 2u);
    // Brings the clock to the moment given for both deaths. After that unit 1 can leave, and the
    // slow motion has to wear off.
    Chronos::SetBattleClockS(0.1f);
    Play(1.5f);
    EXPECT_EQ(Chronos::TimeScale(), 1.0f);
    EXPECT_FALSE(units->GetUnit(1, false));
}

TEST_F(BattleUnits, TheNewestMaterialOverrideShows) {
    using namespace MaterialPropertyStackExt;
    const PropertyId opacity = Shader::PropertyToId("_Opacity");
    const Ref<BattleUnit> unit = Spawn(1, 0);
    const Ref<SceneObject> model = unit->GetSceneObject();
    Play(0.1f);
    // Zero stands for no entry yet. The first set writes the new entry's id back, which is how the
    // two overrides, both starting from 0, are told apart later.
    int lower = 0;
    int upper = 0;
    MaterialStackSetFloat(model, lower, opacity, 0.2f);
    MaterialStackSetFloat(model, upper, opacity, 0.4f);
    // Setting through a known id changes that entry where it stands. It does not become the
    // newest, so 0.4 still shows, and 0.3 comes to light once the upper one ends.
    MaterialStackSetFloat(model, lower, opacity, 0.3f);
    EXPECT_EQ(Shown(unit, "_Opacity"), 0.4f);
    // Asks for the model's own value beneath the overrides, not for the one on show.
    EXPECT_EQ(MaterialStackGetFloat(model, opacity), 1.0f);
    MaterialStackEndFloat(model, upper, opacity);
    EXPECT_EQ(Shown(unit, "_Opacity"), 0.3f);
    MaterialStackEndFloat(model, lower, opacity);
    EXPECT_EQ(Shown(unit, "_Opacity"), 1.0f);
}

// Room for a unit's overrides is made with its model, so that its first hit in a fight allocates nothing; the
// model's own values are still those it comes back to.
TEST_F(BattleUnits, AUnitsFirstOverrideFindsItsRoomMade) {
    using namespace MaterialPropertyStackExt;
    const PropertyId rimMin = Shader::PropertyToId("_RimMin");
    const PropertyId rimColor = Shader::PropertyToId("_RimColor");
    const Ref<BattleUnit> unit = Spawn(1, 0);
    const Ref<SceneObject> model = unit->GetSceneObject();
    Play(0.1f);
    const float restingRim = Shown(unit, "_RimMin");
    int rimMinId = 0;
    int rimColorId = 0;
    // The property ids and the resting rim are fetched before the count starts, so that only the
    // calls on the stack are measured.
    const int64_t before = Engine::AllocationCount();
    MaterialStackSetFloat(model, rimMinId, rimMin, 0.25f);
    MaterialStackSetColor(model, rimColorId, rimColor, Color::Red());
    MaterialStackEndFloat(model, rimMinId, rimMin);
    // Putting the id back to 0 asks for a new entry and not a change to the ended one, so the room
    // given back just before has to serve again without an allocation.
    MaterialStackSetFloat(model, rimMinId = 0, rimMin, 0.5f);
    EXPECT_EQ(Engine::AllocationCount() - before, 0);
    EXPECT_EQ(Shown(unit, "_RimMin"), 0.5f);
    EXPECT_EQ(MaterialStackGetFloat(model, rimMin), restingRim);
    MaterialStackEndFloat(model, rimMinId, rimMin);
    MaterialStackEndColor(model, rimColorId, rimColor);
    EXPECT_EQ(Shown(unit, "_RimMin"), restingRim);
}

TEST_F(BattleUnits, TheShowroomStandsAModelUpAndLetsItCelebrate) {
    const auto showroom = Game().Instantiate<UnitDetailsWorldSpaceComponent>();
    UnitDetailsWorldSpaceComponent::SerializedFields fields;
    fields.UnitObjectWorldParent = scene->CreateObject("Stand")->GetTransform();
    fields.LoadingSpinner = scene->CreateObject("Spinner");
    showroom->Initialize(fields);
    // The model is asked for in the callback because it is to play a sequencer, and those have to
    // be loaded first.
    showroom->LoadVisualSequencers(
        scope, {Unowned, [&] {
                    showroom->LoadModel("unit_tolla/tolla", UnitVisualSequencerType::StoreIdle, nullptr);
                }});
    WaitUntil([&] { return showroom->IsStoreIdlePlaying(); });
    // The spinner belongs to the loading only, and the stand holds exactly the one model.
    EXPECT_FALSE(fields.LoadingSpinner->IsActiveSelf());
    EXPECT_EQ(fields.UnitObjectWorldParent->ChildCount(), 1);

    showroom->PlayCelebration();
    EXPECT_TRUE(showroom->IsCelebPlaying());
    EXPECT_FALSE(showroom->IsStoreIdlePlaying());
    WaitUntil([&] {
        // The wait ticks the showroom itself, since the celebration needs ticks to end and hand
        // back to the idle.
        showroom->TickUpdate();
        return !showroom->IsCelebPlaying() && showroom->IsStoreIdlePlaying();
    });
    showroom->Shutdown();
}

}  // namespace
}  // namespace Taviolo
