/*
 * Plays view sequencers through their controller, and sound steps through a bare sequencer, and
 * checks what they announce by way of recorded actions. The first fixture ticks the controller
 * from the frame loop, so its tests move time by stepping frames. The second builds its sequence
 * by reflection: a slot is bound, the actions that refer to it are added, and then the sequence is
 * played and moved on by hand. In both, reading the recorded actions empties the recorder, so a
 * check covers what came since the one before.
 */
#include "app/kit/sequences/view_sequencer_controller.h"

#include "engine/core/reflection.h"
#include "engine/scene/runtime.h"
#include "framework/audio/audio_actions.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/sequencer/reference_components.h"
#include "framework/time/chronos.h"
#include "kit_fixture.h"

namespace Taviolo {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ViewSequences : public KitFixture {
protected:
    ViewSequences() {
        _controller = _container->Resolve<ViewSequencerController>();
        // Ends are found and announced in this tick, so without stepped frames a test sees no end
        // at all. The weak handle leaves the fixture's reference to decide how long the controller
        // lives.
        Runtime::On(FramePhase::Update).Add({Weak{_controller}, &ViewSequencerController::TickUpdate});
    }
    // The shutdown test has already called this once by now, so a second call has to do no harm.
    ~ViewSequences() override { _controller->Shutdown(); }

    /// A sequencer with no actions, which plays for its exit phase alone.
    Ref<ViewSequencer> NewSequencer(const char* name, const char* exitDuration) {
        const Ref<ViewSequencer> sequencer = SceneObject::Create(name)->AddComponent<ViewSequencer>();
        // The fields are reached by name through reflection, so renaming one in the component
        // breaks these tests when they run, not when they compile.
        FindField(*sequencer, "_sequence")->value.SetReference(New<Tessark::Sequencer::Sequence>().Get());
        FindField(*sequencer, "_exitDuration")->value.Parse(exitDuration);
        return sequencer;
    }

    /// The names of the sequencers announced since the last look.
    std::vector<std::string> Ended() {
        std::vector<std::string> ended;
        // std::exchange takes the list out and leaves an empty one, so a second call with no frame
        // between gives nothing. The loop keeps the taken list alive until it is done.
        for (const DViewSequencerEndAction& action : std::exchange(_ends->Actions, {})) {
            ended.push_back(action.Sequencer->GetSceneObject()->Name());
        }
        return ended;
    }

    /// Steps frames until a sequencer is announced, at most for that long.
    std::vector<std::string> StepToAnEnd(float seconds) {
        // The limit becomes a whole number of frames: at a rate of 30, for example, 0.5 seconds
        // would allow 15 steps. When they run out, the result is an empty list, which fails the
        // caller's match instead of looping for ever.
        for (int frame = 0; frame < Math::RoundToInt(seconds * Runtime::DEFAULT_FRAME_RATE); ++frame) {
            Step();
            // This looks without taking, so the action is still there for Ended() to return, and
            // the test goes on from the very frame of the end.
            if (!_ends->Actions.empty()) {
                break;
            }
        }
        return Ended();
    }

    Ref<ViewSequencerController> _controller;
    // Member initialisers run before the constructor's body, so the recorder is in place before
    // the controller gets its first tick.
    Ref<ActionRecorder<DViewSequencerEndAction>> _ends = Record<DViewSequencerEndAction>();
};

TEST_F(ViewSequences, SequencersEndingTogetherAreAnnouncedOneAFrameTheLaterFirst) {
    const Ref<ViewSequencer> first = NewSequencer("First", "0.2");
    const Ref<ViewSequencer> second = NewSequencer("Second", "0.2");
    _controller->Play(first, nullptr);
    _controller->Play(second, nullptr);
    // Half of the 0.2 seconds that either one plays, so neither can be over yet.
    Wait(0.1f);
    EXPECT_THAT(Ended(), IsEmpty());
    EXPECT_THAT(StepToAnEnd(0.5f), ElementsAre("Second"));
    EXPECT_TRUE(first->IsPlaying()) << "not ticked in the frame the other one ended";
    // One frame is enough for the first, as its time was already up and it had merely missed a
    // tick.
    Step();
    EXPECT_THAT(Ended(), ElementsAre("First"));
    Wait(0.5f);
    EXPECT_THAT(Ended(), IsEmpty());
}

TEST_F(ViewSequences, ADelayRunsInRealTimeAndThePlayInGameTime) {
    const Ref<ViewSequencer> delayed = NewSequencer("Delayed", "0.2");
    Chronos::SetAllowTimeScaleManipulation(true);
    // The permission brackets the pause: it is given before the scale begins and taken back after
    // the scale has ended.
    const uint32_t pause = Chronos::BeginTimeScale(0.0f, 100);
    _controller->Play(delayed, nullptr, nullptr, 0.5f);
    // In real time this covers the 0.5 second delay and leaves a full second, in which a play of
    // 0.2 seconds would have ended had it not followed the scaled time.
    Wait(1.5f);
    EXPECT_THAT(Ended(), IsEmpty()) << "active, but its game time stands still";
    EXPECT_TRUE(delayed->IsPlaying());
    Chronos::EndTimeScale(pause);
    Chronos::SetAllowTimeScaleManipulation(false);
    // Half of the play. An end here would mean that time spent in the pause had been counted.
    Wait(0.1f);
    EXPECT_THAT(Ended(), IsEmpty());
    EXPECT_THAT(StepToAnEnd(0.3f), ElementsAre("Delayed"));
}

TEST_F(ViewSequences, AShutDownControllerStopsItsSequencersAndAnnouncesNone) {
    const Ref<ViewSequencer> running = NewSequencer("Running", "0.3");
    const Ref<ViewSequencer> waiting = NewSequencer("Waiting", "0.3");
    _controller->Play(running, nullptr);
    _controller->Play(waiting, nullptr, nullptr, 1.0f);
    // By now one is 0.1 seconds into its play of 0.3, and the other is still inside its delay of
    // one second, so the shutdown meets a sequencer in either state.
    Wait(0.1f);
    _controller->Shutdown();
    EXPECT_FALSE(running->IsPlaying());
    EXPECT_FALSE(waiting->IsPlaying());
    // Longer than the delay and the play after it, 1.0 + 0.3 seconds, so a start that survived the
    // shutdown would be heard of here.
    Wait(2.0f);
    EXPECT_THAT(Ended(), IsEmpty());
}

TEST_F(ViewSequences, EndingASequencerAtOnceLetsTheNextTickAnnounceIt) {
    const Ref<ViewSequencer> slow = NewSequencer("Slow", "10");
    _controller->Play(slow, nullptr);
    Wait(0.1f);
    slow->EndImmediately();
    // The call itself announces nothing. The controller notices the end in its next tick, so
    // whatever reacts to the action runs a frame later than the caller.
    EXPECT_THAT(Ended(), IsEmpty());
    Step();
    EXPECT_THAT(Ended(), ElementsAre("Slow"));
}

class SoundSteps : public KitFixture {
protected:
    // The using declarations make these two callable from the fixture, which then moves the
    // sequence on by exact amounts without the frame loop.
    class Player final : public Tessark::Sequencer::Sequencer {
    public:
        using Sequencer::Advance;
        using Sequencer::PlayFor;
    };

    SoundSteps() {
        // The player refers to the sequence while it is still empty. Add() fills the same object
        // afterwards, so all actions have to be added before Play().
        FindField(*_player, "_sequence")->value.SetReference(_sequence.Get());
        // This is binding 0 in each test, so the first one a test binds itself is element 1, which
        // is where the tests look to set a string value.
        Bind("source", Tessark::Sequencer::BindingValueType::SceneObject, _source);
        _loop = Sound(true);
        _shot = Sound(false);
    }

    static Ref<Tessark::Audio::AudioClipGroup> Sound(bool loops) {
        const auto group = New<Tessark::Audio::AudioClipGroup>();
        FindField(*group, "_params")->value.FindField("Loop")->value.Parse(loops ? "true" : "false");
        return group;
    }

    // Has to come before the Add() that uses the name, or the name is not found among the slots
    // and is parsed as a plain value.
    void Bind(const std::string& name, Tessark::Sequencer::BindingValueType type, const Ref<Object>& value) {
        auto& binding = *FindField(*_player, "_bindings")->value.Append().As<Tessark::Sequencer::Binding>();
        // The binding and the slot map share one definition. An action's field is tied to the
        // player's value through this object, not through the name.
        binding.BindingDef = _slots[name] = New<Tessark::Sequencer::BindingDefinition>();
        binding.BindingDef->ValueType = type;
        binding.RawObjectValue = value;
    }

    /// A value that names a slot binds the field to it; any other is the field's own.
    void Add(const char* type, std::initializer_list<std::pair<const char*, const char*>> fields) {
        const auto action = Cast<Tessark::Sequencer::ASequenceAction>(Type::Find(type).Create());
        for (const auto& [name, text] : fields) {
            const Value field = FindField(*action, name).value().value;
            const bool isSlot = _slots.contains(text);
            // A fatal assertion leaves Add() alone: the action is not pushed, and the test runs
            // on, already marked as failed.
            ASSERT_TRUE(isSlot ? field.FindField("_binding")->value.SetReference(_slots[text].Get())
                               : field.Parse(text))
                << name;
        }
        _sequence->Actions.push_back(action);
    }

    /// "play" or "stop", and which sound.
    std::vector<std::string> Heard() {
        std::vector<std::string> heard;
        const auto name = [this](const Ref<Tessark::Audio::AudioClipGroup>& group) {
            return group == _loop ? "loop" : group == _shot ? "shot" : "other";
        };
        for (const auto& play : std::exchange(_plays->Actions, {})) {
            // A sound played anywhere but at the source lacks the suffix, so a wrong place fails
            // the match as well as a wrong group.
            heard.push_back(std::string("play ") + name(play.AudioClipGroup) +
                            (play.EventSourceTransform == _source->GetTransform() ? " at source" : ""));
        }
        // Stops are listed after plays whatever order they came in, so a test that cares for the
        // order has to look in between.
        for (const auto& stop : std::exchange(_stops->Actions, {})) {
            heard.push_back(std::string("stop ") + name(stop.AudioClipGroup));
        }
        return heard;
    }

    // Ends 0.1 seconds into a play of one second: steps at the start have run, and one timed at
    // 0.5 has not. To play again, a test calls Shutdown() first, as this initialises the player
    // anew.
    void Play() {
        _player->Initialize();
        _player->PlayFor(1.0f);
        _player->Advance(0.1f);
    }

    Ref<SceneObject> _parent = SceneObject::Create("Unit");
    // A child of the unit, so that a test can let the parent go and see whether the sounds at the
    // child follow. The parent has to be declared first, as it is used here.
    Ref<SceneObject> _source = SceneObject::Create("Mouth", _parent->GetTransform());
    Ref<Player> _player = SceneObject::Create("Player")->AddComponent<Player>();
    Ref<Tessark::Sequencer::Sequence> _sequence = New<Tessark::Sequencer::Sequence>();
    std::map<std::string, Ref<Tessark::Sequencer::BindingDefinition>> _slots;
    Ref<Tessark::Audio::AudioClipGroup> _loop;
    Ref<Tessark::Audio::AudioClipGroup> _shot;
    Ref<ActionRecorder<DAudioEventPlayAction>> _plays = Record<DAudioEventPlayAction>();
    Ref<ActionRecorder<DAudioEventStopAction>> _stops = Record<DAudioEventStopAction>();
};

TEST_F(SoundSteps, ALoopStopsWithItsSequenceOrItsObjectAndAShotPlaysOut) {
    Bind("loop", Tessark::Sequencer::BindingValueType::DataAsset, _loop);
    Bind("shot", Tessark::Sequencer::BindingValueType::DataAsset, _shot);
    Add("PlayAudioAction", {{"_audioSourceSceneObject", "source"}, {"_audioClipGroup", "loop"}});
    Add("PlayAudioAction", {{"_audioSourceSceneObject", "source"}, {"_audioClipGroup", "shot"}});
    Play();
    EXPECT_THAT(Heard(), ElementsAre("play loop at source", "play shot at source"));
    _player->InvalidateSceneObject(_parent);
    EXPECT_THAT(Heard(), ElementsAre("stop loop"));
    // A second stop would fade out the newest loop of the group, which is then another object's.
    _player->Stop();
    EXPECT_THAT(Heard(), IsEmpty());
    _player->Shutdown();

    // The second round leaves the unit in place, so the loop's stop can come from the end of the
    // sequence alone.
    Play();
    EXPECT_THAT(Heard(), ElementsAre("play loop at source", "play shot at source"));
    _player->Stop();
    EXPECT_THAT(Heard(), ElementsAre("stop loop"));
    _player->Shutdown();
}

TEST_F(SoundSteps, AUnitsOwnSoundIsPlayedByItsIdAndNothingWithoutTheUnitsList) {
    Bind("id", Tessark::Sequencer::BindingValueType::String, nullptr);
    Add("PlayUnitAudioRefAction", {{"_audioSourceSceneObject", "source"}, {"_audioClipId", "id"}});
    FindField(*_player, "_bindings")->value.Element(1).As<Tessark::Sequencer::Binding>()->StringValue =
        "roar";
    Play();
    _player->InvalidateSceneObject(_source);
    // The source has no list of sounds yet, so the id leads to nothing, and neither a play nor a
    // stop is sent.
    EXPECT_THAT(Heard(), IsEmpty());
    _player->Stop();
    _player->Shutdown();

    const auto sounds = _source->AddComponent<Tessark::Sequencer::UnitAudioRefComponent>();
    const Value references = FindField(*sounds, "_references")->value;
    // The two entries hold different groups, so a lookup that took the wrong one would be heard as
    // "play loop".
    for (const auto& [id, group] : {std::pair{"roar", _shot}, std::pair{"", _loop}}) {
        const Value reference = references.Append();
        reference.FindField("Id")->value.Parse(id);
        reference.FindField("AudioClip")->value.SetReference(group.Get());
    }
    Play();
    EXPECT_THAT(Heard(), ElementsAre("play shot at source"));
    _player->Stop();
    EXPECT_THAT(Heard(), IsEmpty()) << "it plays out when the sequence ends";
    // The shot outlives its sequence but not its object. Parent and source are both reported gone,
    // and still a single stop is expected.
    _player->InvalidateSceneObject(_parent);
    _player->InvalidateSceneObject(_source);
    EXPECT_THAT(Heard(), ElementsAre("stop shot"));
    _player->Shutdown();
}

// Two units of a kind share their sounds: one that goes before its sound's moment stops nothing of the
// other's.
TEST_F(SoundSteps, AUnitThatGoesBeforeItsSoundHasPlayedStopsNoSound) {
    Bind("id", Tessark::Sequencer::BindingValueType::String, nullptr);
    Bind("loop", Tessark::Sequencer::BindingValueType::DataAsset, _loop);
    FindField(*_player, "_bindings")->value.Element(1).As<Tessark::Sequencer::Binding>()->StringValue =
        "roar";
    // Both steps are due at 0.5 seconds and Play() reaches 0.1, so the unit goes while its sounds,
    // one found by id and one by group, are still ahead.
    Add("PlayUnitAudioRefAction", {{"_playMode", "Time"},
                                   {"_playTime", "0.5"},
                                   {"_audioSourceSceneObject", "source"},
                                   {"_audioClipId", "id"}});
    Add("PlayAudioAction", {{"_playMode", "Time"},
                            {"_playTime", "0.5"},
                            {"_audioSourceSceneObject", "source"},
                            {"_audioClipGroup", "loop"}});
    const auto sounds = _source->AddComponent<Tessark::Sequencer::UnitAudioRefComponent>();
    const Value reference = FindField(*sounds, "_references")->value.Append();
    reference.FindField("Id")->value.Parse("roar");
    reference.FindField("AudioClip")->value.SetReference(_shot.Get());
    Play();
    _player->InvalidateSceneObject(_parent);
    _player->Stop();
    EXPECT_THAT(Heard(), IsEmpty());
    _player->Shutdown();
}

TEST_F(SoundSteps, AStopStepStopsItsSoundAndNoStepAsksForAMissingOne) {
    Bind("loop", Tessark::Sequencer::BindingValueType::DataAsset, _loop);
    // Of these four steps the first alone is complete. The next two name no group, and the last
    // has a loop but no source.
    Add("StopAudioAction", {{"_audioClipGroup", "loop"}});
    Add("StopAudioAction", {});
    Add("PlayAudioAction", {{"_audioSourceSceneObject", "source"}});
    Add("PlayAudioAction", {{"_audioClipGroup", "loop"}});
    Play();
    EXPECT_THAT(Heard(), ElementsAre("stop loop"));
    _player->Stop();
    EXPECT_THAT(Heard(), IsEmpty()) << "a loop that had no source to play at was never played";
    _player->Shutdown();
}

}  // namespace
}  // namespace Taviolo
