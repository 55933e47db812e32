#include "framework/sequencer/sequencer.h"

#include "engine/core/reflection.h"
#include "engine/di/container.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "framework/sequencer/battle_stage.h"
#include "framework/time/chronos.h"

namespace Tessark::Sequencer {
namespace {

class Player final : public Sequencer {
public:
    using Sequencer::Advance;
    using Sequencer::PlayFor;
};

/// A stage on which every object is the one unit.
struct Stage final : Object, IStageUnits, IStageUnit {
    Ref<IStageUnit> FindStageUnit(const Ref<SceneObject>&) const override { return const_cast<Stage*>(this); }
    Ref<IStageUnit> CurrentStageUnit() const override { return const_cast<Stage*>(this); }
    Ref<SceneObject> GetSceneObject() const override { return model; }
    bool IsAlive() const override { return true; }
    bool DeathTimePassed() const override { return false; }
    bool IsCelebrating() const override { return false; }
    float TravelDirection() const override { return 1.0f; }
    void SetAnimatorWalkSpeed(float speed) override { walkSpeed = speed; }

    Ref<SceneObject> model;
    float walkSpeed = 0.0f;
};

class Sequences : public testing::Test {
protected:
    Sequences() {
        FindField(*player, "_sequence")->value.SetReference(sequence.Get());
        Bind("actor", actor);
        Bind("target", target);
        target->GetTransform()->SetPosition({5, 0, 0});
    }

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
            const Value field = FindField(*action, name).value().value;
            ASSERT_TRUE(slots.contains(text)
                            ? field.FindField("_binding")->value.SetReference(slots[text].Get())
                            : field.Parse(text));
        }
        sequence->Actions.push_back(action);
    }

    void Play(float duration) {
        player->Initialize();
        player->PlayFor(duration);
    }

    testing::AssertionResult ActorIsAt(Vector3 place) {
        const Vector3 actual = actor->GetTransform()->Position();
        return testing::AssertionResult(Distance(actual, place) < 0.001f) << actual.x << ' ' << actual.y;
    }

    Runtime runtime;
    Ref<SceneObject> actor = SceneObject::Create("Actor");
    Ref<SceneObject> target = SceneObject::Create("Target");
    Ref<Player> player = SceneObject::Create("Player")->AddComponent<Player>();
    Ref<Sequence> sequence = New<Sequence>();
    std::map<std::string, Ref<BindingDefinition>> slots;
};

TEST_F(Sequences, ActionsPlayInTheOrderOfTheirMomentsAndAreUndoneAtTheStop) {
    Add("SetPositionAction", {{"_playMode", "End"}, {"_sceneObject", "actor"}, {"_positionRef", "3 0 0"}});
    Add("SetPositionAction",
        {{"_playMode", "FromEnd"}, {"_playTime", "1"}, {"_sceneObject", "actor"}, {"_positionRef", "2 0 0"}});
    Add("SetPositionAction",
        {{"_playMode", "Time"}, {"_playTime", "1.5"}, {"_sceneObject", "actor"}, {"_positionRef", "1 0 0"}});
    Add("TimeScaleAction", {{"_timeScale", "0.5"}, {"_duration", "9"}});
    Play(2.0f);

    player->Advance(1.25f);
    EXPECT_TRUE(ActorIsAt({0, 0, 0}));
    player->Advance(0.5f);
    EXPECT_TRUE(ActorIsAt({2, 0, 0}));
    player->Advance(0.25f);
    EXPECT_TRUE(ActorIsAt({3, 0, 0}));
    EXPECT_EQ(Chronos::TimeScale(), 0.5f);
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
    EXPECT_EQ(player->CalculateTotalDuration(), 1.5f);

    player->Advance(0.4f);
    EXPECT_TRUE(ActorIsAt({2.5f, 2, 0}));
    target->GetTransform()->SetPosition({7, 0, 0});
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
    battle->InjectInto(*player);
    Add("RunUpAction",
        {{"_unitGo", "actor"}, {"_targetGo", "target"}, {"_offsetFromTarget", "1"}, {"_speed", "2"}});
    Play(60.0f);

    player->Advance(1.0f);
    EXPECT_TRUE(ActorIsAt({2, 0, 0}));
    EXPECT_EQ(stage->walkSpeed, 2.0f);
    player->Advance(1.1f);
    EXPECT_TRUE(ActorIsAt({4, 0, 0}));
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(stage->walkSpeed, 0.0f);
    battle->Dispose();
}

TEST_F(Sequences, EveryActionDoesWithoutItsObjects) {
    for (const Type type : Type::Registered()) {
        if (type.DerivesFrom(TypeOf<ASequenceAction>())) {
            Add(type.FullName().c_str(), {});
        }
    }
    ASSERT_GT(sequence->Actions.size(), 25);
    Play(1.0f);
    player->Advance(0.5f);
    player->Rebind(actor, target);
    player->Advance(1.0f);
    EXPECT_FALSE(player->IsPlaying());
    player->Shutdown();
}

}  // namespace
}  // namespace Tessark::Sequencer
