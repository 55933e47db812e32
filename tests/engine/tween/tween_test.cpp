/*
 * Plays tweens on the transform of a test scene's root object, lets time run by set amounts, and
 * checks where the transform stands and which callbacks have run. Callbacks leave their names in a
 * shared list, so one comparison covers both their order and their number. Most expected positions
 * come from linear slides and can be worked out by hand from the time that has passed. The later
 * tests cover lifetime, killing by target, and motions that add to each other.
 */
#include "engine/core/enum.h"
#include "engine/scene/runtime.h"
#include "engine/scene/time.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tweens.h"
#include "support/engine/motion_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class TweenTest : public MotionTest {
protected:
    float X() const { return _target->LocalPosition().x; }
    Ref<ValueTween> SlideTo(float x, float seconds) {
        // A linear ease keeps the expected values simple: a quarter of the time is a quarter of
        // the way.
        return Tweens::LocalMoveX(_target, x, seconds)->SetEase(Ease::Linear);
    }
    Action Note(std::string text) {
        // The text is captured by value, but the list through the fixture, which must therefore
        // outlive any tween that may still call this.
        return {Unowned, [this, text] { _notes.push_back(text); }};
    }
    // Empties the list as it reads it, so that the next check sees only what ran since.
    std::vector<std::string> TakeNotes() { return std::exchange(_notes, {}); }

    // This is the root's own transform, so destroying the root takes the target of every slide
    // with it.
    Ref<Transform> _target = _root->GetTransform();
    std::vector<std::string> _notes;
};

TEST(Ease, CurvesHaveTheStandardShapes) {
    // The bounce is sampled on three of its four arcs. On the first, 7.5625 * 0.2 * 0.2 gives
    // 0.3025. The elastic and back curves are sampled where they pass 1, which a clamped result
    // would fail.
    const std::tuple<Ease, float, float> cases[] = {
        {Ease::Linear, 0.3f, 0.3f},        {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},   {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::OutCirc, 0.5f, 0.86603f},   {Ease::OutElastic, 0.15f, 1.35355f},
        {Ease::OutBack, 0.5f, 1.08770f},   {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.76563f}, {Ease::OutBounce, 0.95f, 0.98453f},
    };
    for (const auto& [ease, progress, expected] : cases) {
        EXPECT_NEAR(Eased(ease, progress), expected, 1e-4) << EnumName(ease);
    }
}

TEST_F(TweenTest, WaitsReadsItsStartRunsAndDies) {
    const Ref<Tween> tween = SlideTo(10, 1)->SetDelay(0.25f)->OnStart(Note("start"))->OnComplete(Note("end"));
    Run(0.125f);
    EXPECT_THAT(_notes, IsEmpty());
    // Moved during the delay: the slide must start from 2, not from 0. Half a second into the move
    // it is at 2 + (10 - 2) / 2 = 6, and y keeps its 7 because only x is written.
    _target->SetLocalPosition({2, 7, 0});
    Run(0.625f);
    EXPECT_EQ(_target->LocalPosition(), Vector3(6, 7, 0));
    Run(2);
    EXPECT_EQ(X(), 10);
    EXPECT_THAT(_notes, ElementsAre("start", "end"));
    EXPECT_FALSE(tween->IsAlive());
}

// What is left of a tween counts its delay, every loop and a run back to its start, and nothing once it has
// stopped; the runner lists those that play, by the object each moves.
TEST_F(TweenTest, TellsHowLongItPlaysOnAndIsListedWhilePlaying) {
    const Ref<Tween> delayed = SlideTo(10, 1)->SetDelay(0.5f);
    const Ref<Tween> looped = SlideTo(10, 1)->SetLoops(3);
    const Ref<Tween> endless = SlideTo(10, 1)->SetLoops(Tween::FOREVER);
    const Ref<ValueTween> kept = SlideTo(10, 1)->Reusable();
    Run(0.25f);
    // 0.5 of delay and 1 of movement, less the 0.25 that ran. The looped one has 3 - 0.25 left.
    EXPECT_FLOAT_EQ(delayed->TimeLeft(), 1.25f);
    EXPECT_FLOAT_EQ(looped->TimeLeft(), 2.75f);
    EXPECT_EQ(endless->TimeLeft(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(kept->TimeLeft(), 0.0f) << "a paused tween plays on for no time";
    EXPECT_EQ(delayed->Target().Get(), _target.Get());
    const auto playing = TweenRunner::Playing();
    EXPECT_EQ(playing.size(), 3u);
    EXPECT_EQ(std::ranges::count(playing, kept), 0);
    kept->Seek(0.75f);
    kept->PlayBackwards();
    // Backwards, what is left is the way to the start: 0.75, not 0.25.
    EXPECT_FLOAT_EQ(kept->TimeLeft(), 0.75f);
    endless->Kill();
    EXPECT_EQ(endless->TimeLeft(), 0.0f);
}

TEST_F(TweenTest, KeptTweenIsReplayedReversedAndAimedAnew) {
    const Ref<ValueTween> tween = SlideTo(8, 1)->Relative()->Reusable()->OnRewound(Note("back"));
    Run(1);
    // A reusable tween starts paused, so a second changes nothing.
    EXPECT_EQ(X(), 0);
    tween->Complete();
    tween->PlayBackwards();
    Run(0.25f);
    EXPECT_EQ(X(), 6);
    Run(2);
    EXPECT_EQ(X(), 0);
    EXPECT_THAT(_notes, ElementsAre("back"));

    tween->Seek(0.5f);
    EXPECT_EQ(X(), 4);
    // The tween is still relative, so the 4 is added to the new start: halfway is 100 + 2. Read as
    // an end value, it would give 52.
    tween->ChangeValues(100, 4)->Restart();
    Run(0.5f);
    EXPECT_EQ(X(), 102);
}

TEST_F(TweenTest, YoyoLoopsTurnRoundAndOnlyUnscaledTweensOutlastAPause) {
    Time::SetScale(0);
    Tweens::LocalMoveY(_target, 1, 1);
    SlideTo(4, 0.5f)->Unscaled()->SetLoops(3, LoopType::Yoyo)->OnComplete(Note("end"));
    // The second loop runs back from 4, and 0.125 of its 0.5 seconds is a quarter of the way: 3.
    // The scaled tween on y stays at 0. An odd number of loops ends at 4.
    Run(0.625f);
    EXPECT_EQ(_target->LocalPosition(), Vector3(3, 0, 0));
    Run(2);
    EXPECT_EQ(X(), 4);
    EXPECT_THAT(_notes, ElementsAre("end"));
}

TEST_F(TweenTest, SequenceChainsStepsAndRewindsToItsInstantSteps) {
    const Ref<TweenSequence> sequence = Tweens::Sequence(_root)->Reusable();
    sequence->Append(SlideTo(-8, 0))->Append(SlideTo(0, 1))->Join(Tweens::Scale(_target, 3, 0.5f));
    sequence->AppendInterval(0.5f)->Append(SlideTo(100, 0))->Append(SlideTo(108, 1));
    EXPECT_EQ(sequence->Duration(), 2.5f);

    // The second run starts from x 102 and scale 3, so it passes only if a restart puts back what
    // the first run changed.
    for (int run = 0; run < 2; ++run) {
        sequence->Restart();
        EXPECT_EQ(X(), -8);
        EXPECT_EQ(_target->LocalScale().x, 1);
        Run(0.5f);
        EXPECT_EQ(X(), -4);
        EXPECT_EQ(_target->LocalScale().x, 3);
        // Now at 1.75: the instant step to 100 came at 1.5, and a quarter of the last slide adds
        // 2.
        Run(1.25f);
        EXPECT_EQ(X(), 102);
    }
    sequence->PlayBackwards();
    // Back at 1.25, inside the interval, the instant step to 100 has been undone.
    Run(0.5f);
    EXPECT_EQ(X(), 0);
}

TEST_F(TweenTest, SequenceCallbacksRunInBothDirectionsButNotOnJumps) {
    const Ref<TweenSequence> sequence = Tweens::Sequence(_root)->Keep()->OnComplete(Note("done"));
    sequence->AppendCallback(Note("first"))
        ->Append(SlideTo(1, 1)->OnStart(Note("slide")))
        ->AppendCallback(Note("last"));
    Run(2);
    EXPECT_THAT(TakeNotes(), ElementsAre("first", "slide", "last", "done"));
    sequence->PlayBackwards();
    Run(2);
    // A slide's start is not reported on the way back.
    EXPECT_THAT(TakeNotes(), ElementsAre("last", "first"));
    sequence->Complete();
    sequence->Rewind();
    // Both calls jump over the steps, so only the sequence's own completion is heard.
    EXPECT_THAT(TakeNotes(), ElementsAre("done"));
    sequence->SetLoops(2)->Restart();
    Run(3);
    EXPECT_THAT(TakeNotes(), ElementsAre("first", "slide", "last", "first", "slide", "last", "done"));
}

TEST_F(TweenTest, CallbacksMayKillOrRestartTheirOwnTween) {
    const Ref<TweenSequence> sequence = Tweens::Sequence(_root)->OnComplete(Note("never"));
    sequence->AppendCallback({sequence, [=] { sequence->Kill(); }})->AppendCallback(Note("never"));

    const Ref<Tween> again = SlideTo(1, 0.25f);
    again->OnComplete({again, [=, this] {
                           // The first two passes restart the tween from inside its own
                           // completion, and the third lets it die.
                           if (_notes.emplace_back("pass"); _notes.size() < 3) {
                               again->Restart();
                           }
                       }});
    Run(2);
    EXPECT_THAT(_notes, ElementsAre("pass", "pass", "pass"));
    EXPECT_FALSE(again->IsAlive());
}

TEST_F(TweenTest, NothingOutlivesItsTargetOrItsLastHolder) {
    const Ref<SceneObject> owner = SceneObject::Create("Owner");
    SlideTo(1, 1)->SetLoops(Tween::FOREVER);
    Tweens::Count(0, 1, 1, {_root, [](float) {}})->OnComplete(Note("count"));
    Tweens::Sequence(owner)->Append(SlideTo(1, 1))->AppendCallback(Note("sequence"));
    // Its target is not destroyed here. It must go because it is paused and nobody holds it.
    Tweens::Scale(owner->GetTransform(), 2, 1)->Reusable();
    _root->Destroy();
    Run(2);
    EXPECT_THAT(_notes, IsEmpty());
    EXPECT_EQ(LiveObjectCount(TypeOf<ValueTween>()) + LiveObjectCount(TypeOf<TweenSequence>()), 0);
}

TEST_F(TweenTest, KillingByTargetSparesOthers) {
    SlideTo(8, 1);
    Tweens::After(_root, 0.5f, Note("later"));
    Run(0.25f);
    Tweens::KillAll(_target);
    Run(1);
    // A killed tween stays where it was, at a quarter of 8, and is neither finished nor rewound.
    EXPECT_EQ(X(), 2);
    EXPECT_THAT(_notes, ElementsAre("later"));
}

TEST_F(TweenTest, PunchesAndShakesStayInBoundsAndEndWhereTheyBegan) {
    Vector3 offset;
    Tweens::Shake({Unowned, [&] { return offset; }}, {Unowned, [&](Vector3 value) { offset = value; }},
                  Vector3::One() * 0.5f, 1, {.Vibrato = 30});
    Tweens::PunchPosition(_target, {10, 0, 0}, 1, {.Vibrato = 4, .Elasticity = 0.5f});
    float farthest = 0;
    Vector2 swing;
    // 1.1 seconds in all, past the end of both motions, so that the last checks see them at rest.
    for (int frame = 0; frame < 110; ++frame) {
        _runtime.Step(0.01f);
        farthest = std::max(farthest, offset.Length());
        // Not a position: x keeps the lowest value seen and y the highest.
        swing = {std::min(swing.x, X()), std::max(swing.y, X())};
    }
    EXPECT_THAT(farthest, testing::AllOf(testing::Gt(0.1f), testing::Le(0.501f)));
    EXPECT_NEAR(swing.x, -3.75f, 0.05f);
    EXPECT_NEAR(swing.y, 10, 0.05f);
    EXPECT_EQ(offset, Vector3::Zero());
    EXPECT_EQ(X(), 0);
}

TEST_F(TweenTest, RotationsGoTheShortWayAndSpinsAddUp) {
    Tweens::LocalRotate(_target, Quaternion::Euler(0, 300, 0), 1)->SetEase(Ease::Linear);
    Run(0.5f);
    // 300 degrees is 60 the other way, so halfway is -30, or 330. The long way would show 150.
    EXPECT_NEAR(_target->EulerAngles().y, 330, 0.01f);
    Run(0.5f);
    Tweens::Spin(_target, {0, 400, 0}, 1);
    Tweens::Spin(_target, {0, 50, 0}, 0.5f);
    Run(1);
    // Both spins turn the same transform at once, and neither overwrites the other: 300 + 400 + 50
    // = 750, which is 30 after two full turns.
    EXPECT_NEAR(_target->EulerAngles().y, 30, 0.01f);
}

}  // namespace
}  // namespace Engine
