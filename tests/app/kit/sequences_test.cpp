#include "app/kit/sequences/view_sequencer_controller.h"

#include "engine/core/reflection.h"
#include "engine/scene/runtime.h"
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
        Runtime::On(FramePhase::Update).Add({Weak{_controller}, &ViewSequencerController::TickUpdate});
    }
    ~ViewSequences() override { _controller->Shutdown(); }

    /// A sequencer with no actions, which plays for its exit phase alone.
    Ref<ViewSequencer> NewSequencer(const char* name, const char* exitDuration) {
        const Ref<ViewSequencer> sequencer = SceneObject::Create(name)->AddComponent<ViewSequencer>();
        FindField(*sequencer, "_sequence")->value.SetReference(New<Tessark::Sequencer::Sequence>().Get());
        FindField(*sequencer, "_exitDuration")->value.Parse(exitDuration);
        return sequencer;
    }

    /// The names of the sequencers announced since the last look.
    std::vector<std::string> Ended() {
        std::vector<std::string> ended;
        for (const DViewSequencerEndAction& action : std::exchange(_ends->Actions, {})) {
            ended.push_back(action.Sequencer->GetSceneObject()->Name());
        }
        return ended;
    }

    /// Steps frames until a sequencer is announced, at most for that long.
    std::vector<std::string> StepToAnEnd(float seconds) {
        for (int frame = 0; frame < Math::RoundToInt(seconds * Runtime::DEFAULT_FRAME_RATE); ++frame) {
            Step();
            if (!_ends->Actions.empty()) {
                break;
            }
        }
        return Ended();
    }

    Ref<ViewSequencerController> _controller;
    Ref<ActionRecorder<DViewSequencerEndAction>> _ends = Record<DViewSequencerEndAction>();
};

TEST_F(ViewSequences, SequencersEndingTogetherAreAnnouncedOneAFrameTheLaterFirst) {
    const Ref<ViewSequencer> first = NewSequencer("First", "0.2");
    const Ref<ViewSequencer> second = NewSequencer("Second", "0.2");
    _controller->Play(first, nullptr);
    _controller->Play(second, nullptr);
    Wait(0.1f);
    EXPECT_THAT(Ended(), IsEmpty());
    EXPECT_THAT(StepToAnEnd(0.5f), ElementsAre("Second"));
    EXPECT_TRUE(first->IsPlaying()) << "not ticked in the frame the other one ended";
    Step();
    EXPECT_THAT(Ended(), ElementsAre("First"));
    Wait(0.5f);
    EXPECT_THAT(Ended(), IsEmpty());
}

TEST_F(ViewSequences, ADelayRunsInRealTimeAndThePlayInGameTime) {
    const Ref<ViewSequencer> delayed = NewSequencer("Delayed", "0.2");
    Chronos::SetAllowTimeScaleManipulation(true);
    const uint32_t pause = Chronos::BeginTimeScale(0.0f, 100);
    _controller->Play(delayed, nullptr, nullptr, 0.5f);
    Wait(1.5f);
    EXPECT_THAT(Ended(), IsEmpty()) << "active, but its game time stands still";
    EXPECT_TRUE(delayed->IsPlaying());
    Chronos::EndTimeScale(pause);
    Chronos::SetAllowTimeScaleManipulation(false);
    Wait(0.1f);
    EXPECT_THAT(Ended(), IsEmpty());
    EXPECT_THAT(StepToAnEnd(0.3f), ElementsAre("Delayed"));
}

TEST_F(ViewSequences, AShutDownControllerStopsItsSequencersAndAnnouncesNone) {
    const Ref<ViewSequencer> running = NewSequencer("Running", "0.3");
    const Ref<ViewSequencer> waiting = NewSequencer("Waiting", "0.3");
    _controller->Play(running, nullptr);
    _controller->Play(waiting, nullptr, nullptr, 1.0f);
    Wait(0.1f);
    _controller->Shutdown();
    EXPECT_FALSE(running->IsPlaying());
    EXPECT_FALSE(waiting->IsPlaying());
    Wait(2.0f);
    EXPECT_THAT(Ended(), IsEmpty());
}

TEST_F(ViewSequences, EndingASequencerAtOnceLetsTheNextTickAnnounceIt) {
    const Ref<ViewSequencer> slow = NewSequencer("Slow", "10");
    _controller->Play(slow, nullptr);
    Wait(0.1f);
    slow->EndImmediately();
    EXPECT_THAT(Ended(), IsEmpty());
    Step();
    EXPECT_THAT(Ended(), ElementsAre("Slow"));
}

}  // namespace
}  // namespace Taviolo
