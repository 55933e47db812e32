/*
 * Plays sequences on a player whose time is stepped by hand, and checks the order and the moments
 * of what its actions do. The fixture creates actions by type name, fills their serialized fields
 * from text through reflection, and ties fields to scene objects through shared binding
 * definitions. A test adds its actions, calls Play, then calls Advance and looks at the scene or
 * at the calls that the probe actions wrote into one static list. Reading that list through Seen
 * empties it, so each expectation covers only what happened since the one before.
 */
#include "framework/sequencer/sequencer.h"

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "framework/sequencer/battle_stage.h"
#include "framework/time/chronos.h"

namespace Tessark::Sequencer {
namespace {

// Makes Advance and PlayFor callable from the tests, which then choose each time step themselves.
class Player final : public Sequencer {
public:
    using Sequencer::Advance;
    using Sequencer::PlayFor;
};

/// A stage on which every object is the one unit.
struct Stage final : Object, IStageUnits, IStageUnit {
    // The interface's methods are const but hand out a unit that can be changed, hence the cast.
    Ref<IStageUnit> FindStageUnit(const Ref<SceneObject>&) const override { return const_cast<Stage*>(this); }
    Ref<IStageUnit> CurrentStageUnit() const override { return const_cast<Stage*>(this); }
    Ref<SceneObject> GetSceneObject() const override { return model; }
    bool IsAlive() const override { return true; }
    bool DeathTimePassed() const override { return false; }
    bool IsCelebrating() const override { return false; }
    float TravelDirection() const override { return 1.0f; }
    // Keeps the last speed set, from which a test can tell a running unit from one that has
    // stopped.
    void SetAnimatorWalkSpeed(float speed) override { walkSpeed = speed; }

    Ref<SceneObject> model;
    float walkSpeed = 0.0f;
};

/// Writes down what the sequencer does with it, as "name play", "name tick Exiting" or "name exit".
class ProbeAction final : public ATickableSequenceAction {
public:
    float Duration() const override { return _length; }
    void Initialize(const BindingList&) override {}
    // Zero or less means no say in the length of the run, so only a probe given a positive
    // _override moves the end.
    std::optional<float> GetOverrideSequenceDuration() const override {
        return _override > 0.0f ? std::optional(_override) : std::nullopt;
    }

    // Shared by all probes, since the tests create them by type name and keep no hold of them. It
    // outlives a single test, so the fixture has to clear it.
    static inline std::vector<std::string> Seen;

private:
    void InternalPlay() override { Seen.push_back(_name + " play"); }
    void InternalTickUpdate(float) override {
        // Any state but Playing is written as Exiting. The entry is made before a probe exits
        // itself, so "tick" comes ahead of "exit" in the list.
        Seen.push_back(_name + (CurrentState() == State::Playing ? " tick" : " tick Exiting"));
        if (_exitsItself) {
            Exit();
        }
    }
    void InternalExit() override { Seen.push_back(_name + " exit"); }

    // The tests set these fields by name, as in "_override", so renaming one means changing those
    // strings too.
    SERIALIZED(std::string, _name);
    SERIALIZED(float, _override);
    SERIALIZED(float, _length);
    SERIALIZED(bool, _exitsItself);
};
// Registration is what lets Add find the type by its name; it also puts the probe among the
// actions that EveryActionDoesWithoutItsObjects tries.
REGISTER_TYPE(ProbeAction);

class Sequences : public testing::Test {
protected:
    Sequences() {
        // Another test may have played probes of its own, unnamed ones among every action it tried.
        ProbeAction::Seen.clear();
        // The player refers to this very sequence, so actions that a test adds to it afterwards
        // belong to the player's sequence as well.
        FindField(*player, "_sequence")->value.SetReference(sequence.Get());
        Bind("actor", actor);
        Bind("target", target);
        // The actor stays at the origin, so the way to the target is 5 along x; the places
        // expected in the movement tests build on this.
        target->GetTransform()->SetPosition({5, 0, 0});
    }

    // Puts one definition both into the player's binding list and into slots. An action field that
    // refers to that definition thereby leads to the object bound here.
    void Bind(const std::string& name, const Ref<SceneObject>& object) {
        Binding& binding = *FindField(*player, "_bindings")->value.Append().As<Binding>();
        binding.BindingDef = slots[name] = New<BindingDefinition>();
        binding.BindingDef->ValueType = BindingValueType::SceneObject;
        binding.RawObjectValue = object;
    }

    /// A value that names a slot binds the field to it.
    void Add(const char* type, std::initializer_list<std::pair<const char*, const char*>> fields) {
        const Ref<ASequenceAction> action = Cast<ASequenceAction>(Type::Find(type).Create());
        for (const auto& [name, text] : fields) {
            // An unknown field name throws here, so a misspelt name fails the test instead of
            // being passed over.
            const Value field = FindField(*action, name).value().value;
            // Slot names are looked up first, so a plain text value cannot be "actor" or "target".
            // A failed assertion returns from Add only: the action is left out, and the test runs
            // on, marked as failed.
            ASSERT_TRUE(slots.contains(text)
                            ? field.FindField("_binding")->value.SetReference(slots[text].Get())
                            : field.Parse(text));
        }
        sequence->Actions.push_back(action);
    }

    /// What the probes saw since the last look.
    std::vector<std::string> Seen() { return std::exchange(ProbeAction::Seen, {}); }

    // Initialize has to come first, as PlayFor does nothing on a player that is not ready.
    void Play(float duration) {
        player->Initialize();
        player->PlayFor(duration);
    }

    testing::AssertionResult ActorIsAt(Vector3 place) {
        const Vector3 actual = actor->GetTransform()->Position();
        // Allows for rounding in the movement. The distance counts z too, though a failure prints
        // only x and y.
        return testing::AssertionResult(Distance(actual, place) < 0.001f) << actual.x << ' ' << actual.y;
    }

    // Declared first, so it is there before the scene objects below are created and goes after
    // them.
    Runtime runtime;
    Ref<SceneObject> actor = SceneObject::Create("Actor");
    Ref<SceneObject> target = SceneObject::Create("Target");
    Ref<Player> player = SceneObject::Create("Player")->AddComponent<Player>();
    Ref<Sequence> sequence = New<Sequence>();
    std::map<std::string, Ref<BindingDefinition>> slots;
};

TEST_F(Sequences, ActionsPlayInTheOrderOfTheirMomentsAndAreUndoneAtTheStop) {
    // Authored in reverse: with a length of 2 the moments are 2 for this one, 2 - 1 = 1 for the
    // FromEnd action and 1.5 for the Time action. Each sets another x, so the actor's place tells
    // which played last.
    Add("SetPositionAction", {{"_playMode", "End"}, {"_sceneObject", "actor"}, {"_positionRef", "3 0 0"}});
    Add("SetPositionAction",
        {{"_playMode", "FromEnd"}, {"_playTime", "1"}, {"_sceneObject", "actor"}, {"_positionRef", "2 0 0"}});
    Add("SetPositionAction",
        {{"_playMode", "Time"}, {"_playTime", "1.5"}, {"_sceneObject", "actor"}, {"_positionRef", "1 0 0"}});
    Add("TimeScaleAction", {{"_timeScale", "0.5"}, {"_duration", "9"}});
    Play(2.0f);

    player->Advance(1.25f);
    // At 1.25 the FromEnd action is due, but it waits behind the Time action of 1.5, so nothing
    // has moved yet.
    EXPECT_TRUE(ActorIsAt({0, 0, 0}));
    player->Advance(0.5f);
    // At 1.75 both play in one step, the Time action first, so the 2 of the FromEnd action stands.
    EXPECT_TRUE(ActorIsAt({2, 0, 0}));
    player->Advance(0.25f);
    EXPECT_TRUE(ActorIsAt({3, 0, 0}));
    EXPECT_EQ(Chronos::TimeScale(), 0.5f);
    // The steps so far add up to exactly 2, which does not yet stop the run. This one goes past
    // the end, and the stop puts the time scale back, although the action's duration of 9 is far
    // from over.
    player->Advance(0.01f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(Chronos::TimeScale(), 1.0f);
}

TEST_F(Sequences, AnArcLandsWhereItsInvalidatedTargetLastWas) {
    Add("ArcMoveToAction", {{"_sceneObject", "actor"},
                            {"_targetSceneObject", "target"},
                            {"_arcHeight", "2"},
                            {"_duration", "1"},
                            {"_durationAdjustS", "-0.2"}});
    Add("JumpAction", {{"_playMode", "End"}, {"_duration", "0.5"}});
    Play(2.0f);
    // The arc counts with its unadjusted duration of 1, and the jump at the end adds 0.5.
    EXPECT_EQ(player->CalculateTotalDuration(), 1.5f);

    player->Advance(0.4f);
    // The adjustment shortens the flight to 1 - 0.2 = 0.8, so 0.4 is halfway: x is half of 5, and
    // y is at the full arc height.
    EXPECT_TRUE(ActorIsAt({2.5f, 2, 0}));
    target->GetTransform()->SetPosition({7, 0, 0});
    // Must come before the target is destroyed, while its last position, 7, can still be read. The
    // arc then lands there and not at the 5 it set out for.
    player->InvalidateSceneObject(target);
    target->DestroyNow();
    player->Advance(0.5f);
    EXPECT_TRUE(ActorIsAt({7, 0, 0}));
}

TEST_F(Sequences, ARunUpEndsTheMainPhaseWhenTheRunnerArrives) {
    const auto battle = New<Container>();
    const auto stage = New<Stage>();
    stage->model = actor;
    battle->BindInstance<IStageUnits>(stage);
    // The run-up finds its unit through the stage, so the player gets it before the run starts.
    battle->InjectInto(*player);
    Add("RunUpAction",
        {{"_unitGo", "actor"}, {"_targetGo", "target"}, {"_offsetFromTarget", "1"}, {"_speed", "2"}});
    Play(60.0f);

    player->Advance(1.0f);
    // The runner stops 1 short of the target, at 4. At speed 2 it is at 2 after one second and
    // arrives after two, so by 2.1 the run is over, long before the 60 it was started with.
    EXPECT_TRUE(ActorIsAt({2, 0, 0}));
    EXPECT_EQ(stage->walkSpeed, 2.0f);
    player->Advance(1.1f);
    EXPECT_TRUE(ActorIsAt({4, 0, 0}));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(stage->walkSpeed, 0.0f);
    battle->Dispose();
}

// The moments of a run, each from a sequence of probes: when they play, tick, leave and are exited, and when
// the run ends.
TEST_F(Sequences, ARunPlaysEachActionAtItsMomentAndEndsAfterItsExitPhase) {
    using testing::ElementsAre;
    using testing::IsEmpty;
    // The time is a moment from the start for Time and a distance from the end for FromEnd; Start
    // and End probes leave it at 0.
    const auto probe = [this](const char* name, const char* mode, const char* time = "0") {
        Add("ProbeAction", {{"_name", name}, {"_playMode", mode}, {"_playTime", time}});
    };

    // Start actions keep their authored order, and so do Time actions of one moment.
    probe("end", "End");
    probe("second", "Start");
    probe("fromEnd", "FromEnd", "0.5");
    probe("time A", "Time", "1.8");
    probe("time B", "Time", "1.8");
    probe("first", "Start");
    FindField(*player, "_exitDuration")->value.Parse("0.5");
    Play(2.0f);
    // Start actions play within PlayFor itself, before any time has passed.
    EXPECT_THAT(Seen(), ElementsAre("second play", "first play"));
    player->Advance(1.8f);
    EXPECT_THAT(Seen(), ElementsAre("second tick", "first tick")) << "at 1.8 exactly, not yet past it";
    // Its moment, 1.5, has passed, but it waits behind the Time actions.
    player->Advance(0.1f);
    EXPECT_THAT(Seen(),
                ElementsAre("second tick", "first tick", "time A play", "time B play", "fromEnd play"));
    // An action does not tick in the step that plays it: those already playing tick first, then
    // the due ones play. So the three played at 1.9 tick for the first time here.
    player->Advance(0.1f);
    EXPECT_THAT(Seen(), ElementsAre("second tick", "first tick", "time A tick", "time B tick", "fromEnd tick",
                                    "end play"));
    // The End action already leaves when it first ticks. A tick to the end of the exit phase exactly does not
    // stop the run; the next one does, and exits all that played.
    player->Advance(0.5f);
    EXPECT_THAT(Seen(), ElementsAre("second tick Exiting", "first tick Exiting", "time A tick Exiting",
                                    "time B tick Exiting", "fromEnd tick Exiting", "end tick Exiting"));
    EXPECT_TRUE(player->IsPlaying());
    player->Advance(0.01f);
    EXPECT_FALSE(player->IsPlaying());
    // All of them tick once more before the first is exited, and the exits follow the order of
    // play.
    EXPECT_THAT(Seen(),
                ElementsAre("second tick Exiting", "first tick Exiting", "time A tick Exiting",
                            "time B tick Exiting", "fromEnd tick Exiting", "end tick Exiting", "second exit",
                            "first exit", "time A exit", "time B exit", "fromEnd exit", "end exit"));
}

// A Time action at or past the end holds back the FromEnd actions behind it, and plays in the end step.
TEST_F(Sequences, ATimeActionPastTheEndPlaysInTheEndStepBeforeTheFromEndActions) {
    using testing::ElementsAre;
    Add("ProbeAction", {{"_name", "end"}, {"_playMode", "End"}});
    Add("ProbeAction", {{"_name", "fromEnd"}, {"_playMode", "FromEnd"}, {"_playTime", "1"}});
    Add("ProbeAction", {{"_name", "late"}, {"_playMode", "Time"}, {"_playTime", "2"}});
    Play(2.0f);
    // The FromEnd moment, 2 - 1 = 1, has passed, but the Time action of 2 stands ahead of it, so
    // nothing plays.
    player->Advance(1.5f);
    EXPECT_THAT(Seen(), testing::IsEmpty());
    player->Advance(0.5f);
    EXPECT_THAT(Seen(), ElementsAre("late play", "fromEnd play", "end play"));
}

TEST_F(Sequences, ARunIsNotStartedBeforeItsSequencerIsReadyAndARestartExitsTheFormerRun) {
    using testing::ElementsAre;
    Add("ProbeAction", {{"_name", "a"}, {"_playMode", "Start"}});
    Add("ProbeAction", {{"_name", "b"}, {"_playMode", "Time"}, {"_playTime", "5"}});
    // Initialize has not been called yet, so this starts nothing and leaves no entry for the
    // probes.
    player->PlayFor(1.0f);
    EXPECT_FALSE(player->IsPlaying());
    Play(10.0f);
    player->Advance(6.0f);
    EXPECT_THAT(Seen(), ElementsAre("a play", "a tick", "b play"));
    // The restart exits the former run's actions and plays the Start action anew, all within this
    // one call.
    player->PlayFor(10.0f);
    EXPECT_THAT(Seen(), ElementsAre("a exit", "b exit", "a play"));

    // A negative length plays as none: the next tick, even of no time, plays the rest and leaves.
    player->PlayFor(-3.0f);
    // Throws away the exits and the play that the restart itself caused.
    Seen();
    player->Advance(0.0f);
    EXPECT_THAT(Seen(), ElementsAre("a tick", "b play"));
    player->Advance(0.0f);
    EXPECT_THAT(Seen(), ElementsAre("a tick Exiting", "b tick Exiting"));
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(Sequences, AnActionThatSaysHowLongItRunsSetsTheEndOfTheMainPhase) {
    using testing::ElementsAre;
    Add("ProbeAction",
        {{"_name", "runner"}, {"_playMode", "Time"}, {"_playTime", "0.3"}, {"_override", "1.5"}});
    Add("ProbeAction", {{"_name", "end"}, {"_playMode", "End"}});
    Play(60.0f);
    player->Advance(0.4f);
    EXPECT_THAT(Seen(), ElementsAre("runner play"));
    // The 1.5 counts from the step that played the runner and not from its moment of 0.3, so the
    // main phase ends at 0.4 + 1.5 = 1.9.
    EXPECT_FLOAT_EQ(player->RemainingTime(), 1.5f);
    player->Advance(1.4f);
    EXPECT_THAT(Seen(), ElementsAre("runner tick"));
    // With no exit phase, the run stops in the tick that ends its main phase.
    player->Advance(0.2f);
    // The End action is exited in the same step that plays it, without ever having ticked.
    EXPECT_THAT(Seen(), ElementsAre("runner tick", "end play", "runner exit", "end exit"));
}

TEST_F(Sequences, AnActionIsExitedOnceAndTicksNoMoreOnceExited) {
    using testing::ElementsAre;
    Add("ProbeAction", {{"_name", "quitter"}, {"_playMode", "Start"}, {"_exitsItself", "true"}});
    Play(1.0f);
    player->Advance(0.1f);
    // The probe exited itself in the first tick, so neither this step nor the stop after it adds
    // an entry.
    player->Advance(0.1f);
    player->Stop();
    EXPECT_THAT(Seen(), ElementsAre("quitter play", "quitter tick", "quitter exit"));
}

TEST_F(Sequences, ALengthCountsEachActionByItsModeAndMoment) {
    Add("ProbeAction", {{"_playMode", "Start"}, {"_length", "1"}});
    Add("ProbeAction", {{"_playMode", "Time"}, {"_playTime", "2"}, {"_length", "1"}});
    Add("ProbeAction", {{"_playMode", "End"}, {"_length", "0.5"}});
    Play(1.0f);
    // The Time action ends last, at 2 + 1 = 3, and the End action adds its 0.5. The length of 1
    // given to Play has no part in this.
    EXPECT_FLOAT_EQ(player->CalculateTotalDuration(), 3.5f);
    Add("ProbeAction", {{"_playMode", "FromEnd"}, {"_playTime", "0.25"}, {"_length", "1.5"}});
    // A second player on the same sequence is initialized after the new action was added, and
    // needs no run to tell the length. That action starts 0.25 before the end and runs 1.5, so it
    // reaches 1.25 past it, more than the 0.5 of the End action.
    const Ref<Player> another = SceneObject::Create("Another")->AddComponent<Player>();
    FindField(*another, "_sequence")->value.SetReference(sequence.Get());
    another->Initialize();
    EXPECT_FLOAT_EQ(another->CalculateTotalDuration(), 3.0f + 1.25f);
}

TEST_F(Sequences, EveryActionDoesWithoutItsObjects) {
    for (const Type type : Type::Registered()) {
        if (type.DerivesFrom(TypeOf<ASequenceAction>())) {
            // No fields are given, so each action keeps its defaults and has no object bound to
            // it.
            Add(type.FullName().c_str(), {});
        }
    }
    // Keeps the test from passing on an empty or nearly empty registry.
    ASSERT_GT(sequence->Actions.size(), 25);
    Play(1.0f);
    player->Advance(0.5f);
    // Rebinds in the middle of the run, so that the actions meet this call without their objects
    // too.
    player->Rebind(actor, target);
    player->Advance(1.0f);
    EXPECT_FALSE(player->IsPlaying());
    player->Shutdown();
}

}  // namespace
}  // namespace Tessark::Sequencer
