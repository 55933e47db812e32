#include "engine/animation/animator.h"

#include "support/engine/motion_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class Doorman final : public StateBehaviour {
public:
    void OnStateEnter(Animator&) override { Notes.emplace_back("enter"); }
    void OnStateExit(Animator& animator) override {
        Notes.emplace_back("exit");
        animator.Play("idle", 0.5f);
    }

    std::vector<std::string> Notes;
};

class AnimatorTest : public MotionTest {
protected:
    AnimatorTest() {
        const auto to = [](const char* state, const char* when) {
            return AnimatorController::Transition{.To = state, .When = Parsed<AnimatorConditions>(when)};
        };
        const Ref<AnimationClip> lunge = ClipOf("Body", "position.x", "0:4 1:4");
        lunge->Tracks[0].Relative = true;
        _controller->States = {
            {.Name = "idle",
             .Clip = ClipOf("Body", "scale", "0:1 8:1"),
             .Transitions = {to("run", "Speed>0.1 !damaged")}},
            {.Name = "run",
             .Clip = ClipOf("Body", "position.z", "0:0 8:8"),
             .SpeedParameter = "Speed",
             .Transitions = {to("idle", "Speed<0.1")}},
            {.Name = "attack", .Clip = lunge, .Fade = 0.5f, .Next = "idle"},
            {.Name = "fallen", .Clip = ClipOf("Body", "position.y", "0:0 1:-1")},
        };
        _controller->Transitions = {to("fallen", "die")};
        _animator->Controller = _controller;
    }

    bool IsIn(const char* state) const { return _animator->CurrentState().Is(state); }

    Ref<Transform> _body = AddChild("Body", {1, 0, 0})->GetTransform();
    Ref<AnimatorController> _controller = New<AnimatorController>();
    Ref<Animator> _animator = _root->AddComponent<Animator>();
};

TEST_F(AnimatorTest, TriggerBlendsIntoItsStateWhichLeadsBackToRest) {
    _animator->SetTrigger("attack");
    Run(0.25f);
    EXPECT_TRUE(IsIn("idle"));
    EXPECT_TRUE(_animator->NextState().Is("attack"));
    EXPECT_FLOAT_EQ(_body->LocalPosition().x, 3);
    Run(0.5f);
    EXPECT_FALSE(_animator->IsInTransition());
    EXPECT_EQ(_body->LocalPosition().x, 5);
    Run(1);
    EXPECT_TRUE(IsIn("idle"));
    EXPECT_EQ(_body->LocalPosition().x, 1);
}

TEST_F(AnimatorTest, ParametersChooseStatesAndSetTheirPace) {
    _animator->SetFloat("Speed", 2);
    _animator->SetBool("damaged", true);
    _animator->SetTrigger("die");
    _animator->ResetAllTriggers();
    Run(0.5f);
    EXPECT_TRUE(IsIn("idle"));

    _animator->SetBool("damaged", false);
    _animator->Speed = 0.5f;
    Run(1);
    EXPECT_FLOAT_EQ(_body->LocalPosition().z, 1);

    _animator->SetTrigger(Animator::StringToHash("die"));
    Run(3);
    EXPECT_TRUE(IsIn("fallen"));
    EXPECT_FALSE(_animator->GetBool("die"));
    EXPECT_EQ(_body->LocalPosition(), Vector3(1, -1, 0));
}

TEST_F(AnimatorTest, BehavioursHearOfEntryAndExitAndMayPlayAState) {
    const Ref<Doorman> doorman = New<Doorman>();
    _controller->States[2].Behaviours = {doorman};
    _animator->Play("attack");
    Run(0.5f);
    EXPECT_THAT(doorman->Notes, ElementsAre("enter"));
    Run(1);
    EXPECT_THAT(doorman->Notes, ElementsAre("enter", "exit"));
    EXPECT_GT(_animator->CurrentState().NormalizedTime, 0.5f);
}

TEST_F(AnimatorTest, DisablingForgetsTheStateUnlessItIsKept) {
    for (const bool keeps : {true, false}) {
        _animator->KeepsStateWhileDisabled = keeps;
        _animator->Play("fallen", 1);
        _animator->SetBool("damaged", true);
        Run(FRAME_S);
        _root->SetActive(false);
        EXPECT_TRUE(IsIn("fallen"));
        _root->SetActive(true);
        Run(FRAME_S);
        EXPECT_EQ(_animator->GetBool("damaged"), keeps);
        EXPECT_EQ(_body->LocalPosition().y, keeps ? -1 : 0);
    }
}

TEST_F(AnimatorTest, LoadingRejectsAWayToNoState) {
    EXPECT_NO_THROW(_controller->OnFieldsLoaded());
    _controller->States[2].Next = "idel";
    EXPECT_THROW(_controller->OnFieldsLoaded(), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
