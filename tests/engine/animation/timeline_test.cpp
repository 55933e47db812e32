/*
 * Plays one timeline through a director and checks where its targets end up and in which order its
 * callbacks come. The fixture builds three tracks and a signal that together last two seconds, and
 * a shared note taker gathers what the short clip, the signal and the director's stop event
 * report. The tests then drive that timeline by running frames, by jumping or by manual steps, and
 * compare the notes. The last test builds its own director and timeline to check how targets are
 * looked up.
 */
#include "engine/animation/timeline/standard_tracks.h"
#include "engine/animation/timeline/timeline_director.h"
#include "engine/core/log.h"
#include "support/engine/motion_test.h"

namespace Engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Shorter than a frame, and tells the bound note taker all that happens to it.
class Blip final : public TimelineClip {
public:
    class Behaviour final : public TimelineBehaviour {
        void OnFrame(const TimelineFrame& frame) override {
            _taker = Cast<NoteTaker>(frame.Binding);
            _taker->Note("frame");
        }
        void OnClipEnd(const TimelineFrame&) override { _taker->Note("end"); }
        void OnTimelineStop() override {
            // Only a frame sets the note taker, so a timeline that stops before this clip was
            // reached comes here with null.
            if (_taker) {
                _taker->Note("stop");
            }
        }

        Ref<NoteTaker> _taker;
    };

    Ref<TimelineBehaviour> CreateBehaviour() const override { return New<Behaviour>(); }
    float DefaultDuration() const override { return 0.001f; }
};

class TimelineTest : public MotionTest {
protected:
    TimelineTest() {
        // The value climbs from 0 to 4 over one second from 0.5, so it is 1 at 0.75, 2 at 1 and 4
        // from 1.5 on.
        AddTrack<TimelineTrack, Animate>("Door", 0.5f)->Clip = ClipOf("", "position.y", "0:0 1:4");
        AddTrack<ActivationTrack, Span>("Sparks", 1);
        // Must stay the last track added: the constructor binds the note taker to the last output.
        AddTrack<TimelineTrack, Blip>("", 0.51f);
        _timeline->Signals = {{.Time = 1, .Call = "Note", .Argument = "signal"}};
        _director->SetTimeline(_timeline);
        _director->SetBinding(_director->Outputs().back(), _taker);
        _director->Stopped.Add({_taker, [taker = _taker] { taker->Note("stopped"); }});
    }

    template <class Track, class Clip>
    Ref<Clip> AddTrack(const char* target, float start) {
        const Ref<Clip> clip = New<Clip>();
        clip->Start = start;
        const Ref<TimelineTrack> track = _timeline->Tracks.emplace_back(New<Track>());
        track->Target = target;
        track->Clips = {clip};
        return clip;
    }

    // These initializers run in order before the constructor body, which needs the timeline, the
    // director and the note taker to exist.
    Ref<Transform> _door = AddChild("Door")->GetTransform();
    Ref<SceneObject> _sparks = AddChild("Sparks");
    Ref<NoteTaker> _taker = _root->AddComponent<NoteTaker>();
    Ref<Timeline> _timeline = New<Timeline>();
    Ref<TimelineDirector> _director = _root->AddComponent<TimelineDirector>();
};

TEST_F(TimelineTest, PlaysToItsEndStopsThereAndCanPlayAgain) {
    for (int run = 0; run < 2; ++run) {
        _director->Play();
        Run(0.75f);
        EXPECT_EQ(_door->LocalPosition().y, 1);
        EXPECT_FALSE(_sparks->IsActiveSelf());
        Run(2);
        EXPECT_EQ(_door->LocalPosition().y, 4);
        EXPECT_TRUE(_sparks->IsActiveSelf());
        EXPECT_FALSE(_director->IsPlaying());
        EXPECT_EQ(_director->TimeS(), 2);
        // Emptying the notes lets the second run be compared by itself.
        EXPECT_THAT(std::exchange(_taker->Notes, {}),
                    ElementsAre("frame", "end", "signal", "stop", "stopped"));
    }
}

TEST_F(TimelineTest, SkippingToTheEndShowsTheLastFrameWithoutTheSignals) {
    _director->Wrap = TimelineDirector::WrapMode::Hold;
    _director->Play();
    // The jump passes over the clip at 0.51 and the signal at 1, and neither leaves a note.
    _director->SetTimeS(_director->Duration());
    _director->Evaluate();
    EXPECT_EQ(_door->LocalPosition().y, 4);
    Run(1);
    EXPECT_TRUE(_director->IsPlaying());
    EXPECT_THAT(_taker->Notes, IsEmpty());
}

TEST_F(TimelineTest, StepsByHandAndStartsAfreshOnceDisabled) {
    _director->Clock = TimelineDirector::ClockKind::Manual;
    _director->Play();
    for (int step = 0; step < 4; ++step) {
        _director->SetTimeS(_director->TimeS() + 0.25f);
        _director->Evaluate();
        // Running frames must not move a manual clock: only the four steps count, which reach 1
        // and so put the door at (1 - 0.5) * 4 = 2.
        Run(0.5f);
    }
    EXPECT_EQ(_door->LocalPosition().y, 2);
    // Disabling the parent stops the director, which brings the last two notes and sets the time
    // back to 0.
    _root->SetActive(false);
    EXPECT_EQ(_director->TimeS(), 0);
    EXPECT_THAT(_taker->Notes, ElementsAre("frame", "end", "signal", "stop", "stopped"));
}

// A part beside the director is named from its parent: named as if below it, the track finds nothing, and
// says so once, while the rest of the timeline plays on.
TEST_F(TimelineTest, ATrackThatFindsNothingAtItsTargetSaysSoOnceAndTheRestPlays) {
    std::vector<std::string> errors;
    const LogHook hook([&](LogSeverity severity, std::string_view text) {
        if (severity >= LogSeverity::Error) {
            errors.emplace_back(text);
        }
    });
    const Ref<SceneObject> stage = AddChild("Stage");
    const Ref<SceneObject> lock = AddChild("Lock");
    // Starts hidden, so that only a working track can make it active.
    lock->SetActive(false);
    const Ref<TimelineDirector> director = stage->AddComponent<TimelineDirector>();
    const Ref<Timeline> timeline = New<Timeline>();
    for (const char* target : {"Lock", "../Lock"}) {
        const Ref<TimelineTrack> track = timeline->Tracks.emplace_back(New<ActivationTrack>());
        track->Target = target;
        track->Clips = {New<Span>()};
        track->Clips.back()->Start = 0;
    }
    for (int run = 0; run < 2; ++run) {
        director->Play(timeline, TimelineDirector::WrapMode::None);
        Run(0.1f);
        EXPECT_TRUE(lock->IsActiveSelf()) << "the track that names it from the parent shows it";
        // Outlasts the one-second clip, so the second pass is a fresh start that must not log the
        // error again.
        Run(2);
    }
    // Ends the test here on a mismatch, since reading the front of an empty vector is undefined.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors.front(), testing::HasSubstr("finds nothing at Lock"));
}

}  // namespace
}  // namespace Engine
