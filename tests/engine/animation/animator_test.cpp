/*
 * Tests a state machine that poses a child called Body through clips. The fixture builds one
 * controller with four states, and the tests steer it by parameters, triggers and direct calls to
 * Play, run time forward and read the state and Body's transform. Body rests at x = 1, and the
 * states drive different properties, so a position tells which state is at work. States are also
 * reached by index, so their order in the controller matters.
 */
#include "engine/animation/animator.h"

#include "engine/animation/animation_player.h"

#include "support/engine/motion_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;

class Doorman final : public StateBehaviour {
public:
    void OnStateEnter(Animator&) override { Notes.emplace_back("enter"); }
    // Asks for another state from within the exit call, while the animator is already on its way
    // out of this one.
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
        // A relative track adds to the rest position: 1 + 4 puts Body at x = 5.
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
        // These belong to the controller and not to one state, so "die" leads to "fallen" from
        // idle and from run alike.
        _controller->Transitions = {to("fallen", "die")};
        _animator->Controller = _controller;
    }

    bool IsIn(const char* state) const { return _animator->CurrentState().Is(state); }

    // The members are set up before the constructor's body runs, so Body, controller and animator
    // exist when the states are filled in.
    Ref<Transform> _body = AddChild("Body", {1, 0, 0})->GetTransform();
    Ref<AnimatorController> _controller = New<AnimatorController>();
    Ref<Animator> _animator = _root->AddComponent<Animator>();
};

TEST_F(AnimatorTest, TriggerBlendsIntoItsStateWhichLeadsBackToRest) {
    // No transition names "attack": a trigger called like a state is enough to lead there.
    _animator->SetTrigger("attack");
    Run(0.25f);
    EXPECT_TRUE(IsIn("idle"));
    EXPECT_TRUE(_animator->NextState().Is("attack"));
    // Half of the 0.5 s fade has passed, so x is half way between the rest at 1 and the lunge at
    // 5. Until the fade ends, idle is still the current state.
    EXPECT_FLOAT_EQ(_body->LocalPosition().x, 3);
    Run(0.5f);
    EXPECT_FALSE(_animator->IsInTransition());
    EXPECT_EQ(_body->LocalPosition().x, 5);
    Run(1);
    EXPECT_TRUE(IsIn("idle"));
    // The one-second clip is over and Next has led to idle. Idle has no track for the position,
    // yet x is back at 1, not left at 5.
    EXPECT_EQ(_body->LocalPosition().x, 1);
}

TEST_F(AnimatorTest, ParametersChooseStatesAndSetTheirPace) {
    _animator->SetFloat("Speed", 2);
    _animator->SetBool("damaged", true);
    _animator->SetTrigger("die");
    // Without this the pending "die" would lead to "fallen". The speed of 2 alone would start the
    // run, but "damaged" holds it back.
    _animator->ResetAllTriggers();
    Run(0.5f);
    EXPECT_TRUE(IsIn("idle"));

    _animator->SetBool("damaged", false);
    _animator->Speed = 0.5f;
    Run(1);
    // The pace is the state's Speed parameter times the animator's own speed, 2 * 0.5 = 1, so one
    // second moves z by 1.
    EXPECT_FLOAT_EQ(_body->LocalPosition().z, 1);

    _animator->SetTrigger(Animator::StringToHash("die"));
    Run(3);
    EXPECT_TRUE(IsIn("fallen"));
    // The trigger was used up by the transition it caused. Body's z is back at 0 too, as "fallen"
    // drives only y.
    EXPECT_FALSE(_animator->GetBool("die"));
    EXPECT_EQ(_body->LocalPosition(), Vector3(1, -1, 0));
}

TEST_F(AnimatorTest, BehavioursHearOfEntryAndExitAndMayPlayAState) {
    const Ref<Doorman> doorman = New<Doorman>();
    // Index 2 is "attack".
    _controller->States[2].Behaviours = {doorman};
    _animator->Play("attack");
    Run(0.5f);
    EXPECT_THAT(doorman->Notes, ElementsAre("enter"));
    Run(1);
    EXPECT_THAT(doorman->Notes, ElementsAre("enter", "exit"));
    // Only the start at 0.5 that Doorman asked for explains this: the whole 1.5 s would cover less
    // than a fifth of idle's 8 s clip.
    EXPECT_GT(_animator->CurrentState().NormalizedTime, 0.5f);
}

TEST_F(AnimatorTest, DisablingForgetsTheStateUnlessItIsKept) {
    for (const bool keeps : {true, false}) {
        _animator->KeepsStateWhileDisabled = keeps;
        // Starts at the clip's end, so y is -1 from the first pose on.
        _animator->Play("fallen", 1);
        _animator->SetBool("damaged", true);
        Run(FRAME_S);
        _root->SetActive(false);
        // Holds in both passes: the state can still be read while the object is inactive, and what
        // was forgotten shows only after it is active again.
        EXPECT_TRUE(IsIn("fallen"));
        _root->SetActive(true);
        Run(FRAME_S);
        EXPECT_EQ(_animator->GetBool("damaged"), keeps);
        EXPECT_EQ(_body->LocalPosition().y, keeps ? -1 : 0);
    }
}

TEST_F(AnimatorTest, LoadingRejectsAWayToNoState) {
    EXPECT_NO_THROW(_controller->OnFieldsLoaded());
    // A name that matches no state is refused when the fields are loaded, not when the attack
    // ends.
    _controller->States[2].Next = "idel";
    EXPECT_THROW(_controller->OnFieldsLoaded(), std::invalid_argument);
}

// A slow idle that asks for 8 poses a second, stepped at 32 frames a second: its time runs on at every frame,
// but the body moves only in every fourth one, and it stands where the time had it at that frame. A trigger's
// blend poses at every frame.
TEST_F(AnimatorTest, AStateWhoseArtAsksForFewerPosesMovesOnlyOnItsTicksAndABlendAtEveryFrame) {
    constexpr float POSES_A_SECOND = 8;
    const Ref<AnimationClip> drift = ClipOf("Body", "position.x", "0:0 8:8");
    drift->PosesASecond = POSES_A_SECOND;
    _controller->States[0].Clip = drift;
    Run(1);
    int moves = 0;
    float lastX = _body->LocalPosition().x;
    constexpr int FRAMES = 32;
    for (int frame = 0; frame < FRAMES; ++frame) {
        _runtime.Step(FRAME_S);
        moves += _body->LocalPosition().x != lastX ? 1 : 0;
        lastX = _body->LocalPosition().x;
    }
    EXPECT_EQ(moves, static_cast<int>(POSES_A_SECOND));
    // Two seconds have passed, so x is near 2. It may lag by the four frames between two poses.
    EXPECT_NEAR(lastX, 2, 4 * FRAME_S) << "the time ran on between the poses";

    _animator->SetTrigger("attack");
    moves = 0;
    // Eight frames are 0.25 s, half of the attack's fade, so the blend lasts through the whole
    // count.
    constexpr int BLEND_FRAMES = 8;
    for (int frame = 0; frame < BLEND_FRAMES; ++frame) {
        _runtime.Step(FRAME_S);
        moves += _body->LocalPosition().x != lastX ? 1 : 0;
        lastX = _body->LocalPosition().x;
    }
    EXPECT_EQ(moves, BLEND_FRAMES);
}

// The same of a clip that an animation player plays: posed as it starts, then at its rate.
TEST_F(AnimatorTest, APlayersClipThatAsksForFewerPosesMovesOnlyOnItsTicks) {
    // Takes the controller away, so that the fixture's animator plays no state beside the player.
    _animator->Controller = nullptr;
    const Ref<AnimationClip> drift = ClipOf("Body", "position.x", "0:0 8:8");
    drift->PosesASecond = 4;
    drift->Loop = true;
    const Ref<AnimationPlayer> player = AddChild("Player")->AddComponent<AnimationPlayer>();
    const Ref<Transform> body = AddChild("Body", {})->GetTransform();
    // The clip finds its target by name below the player, so this second Body must hang there
    // before Play.
    body->SetParent(player->GetTransform());
    player->Play(drift);
    int moves = 0;
    float lastX = body->LocalPosition().x;
    constexpr int FRAMES = 32;
    for (int frame = 0; frame < FRAMES; ++frame) {
        _runtime.Step(FRAME_S);
        moves += body->LocalPosition().x != lastX ? 1 : 0;
        lastX = body->LocalPosition().x;
    }
    // The pose at the start is set by Play, before lastX is read, and so is not counted.
    EXPECT_EQ(moves, 4);
    EXPECT_NEAR(lastX, 1, 8 * FRAME_S);
}

}  // namespace
}  // namespace Engine
