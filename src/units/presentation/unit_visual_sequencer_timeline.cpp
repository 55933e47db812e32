/*
 * Carries a start signal from a cinematic timeline to a unit's sequence. The clip creates a
 * behaviour whose first frame with a bound object looks up the reference component there and plays
 * the sequencer it holds. Stopping the timeline empties that component again.
 */
#include "units/presentation/unit_visual_sequencer_timeline.h"

namespace Taviolo {

REGISTER_TYPE(UnitVisualSequencerReferenceBehaviour);
REGISTER_TYPE(UnitVisualSequencerTimelineTrack);
REGISTER_TYPE(UnitVisualSequencerTimelineClip);

namespace {

class UnitVisualSequencerTimelineTrackBehaviour final : public TimelineBehaviour {
public:
    void OnFrame(const TimelineFrame& frame) override {
        const Ref<SceneObject> unit = Cast<SceneObject>(frame.Binding);
        if (_hasFired || !unit) {
            return;
        }
        // Set before the lookup, so an object without the component is searched once in a run, not
        // at every frame.
        _hasFired = true;
        _sequencerRefComponent = unit->GetComponent<UnitVisualSequencerReferenceBehaviour>();
        if (_sequencerRefComponent) {
            _sequencerRefComponent->PlaySequencer(unit);
        }
    }

    void OnTimelineStop() override {
        if (_sequencerRefComponent) {
            // The next run plays nothing unless SetSequencer is called again.
            _sequencerRefComponent->ClearSequencer();
        }
        _hasFired = false;
    }

private:
    bool _hasFired = false;
    Ref<UnitVisualSequencerReferenceBehaviour> _sequencerRefComponent;
};

}  // namespace

void UnitVisualSequencerReferenceBehaviour::PlaySequencer(const Ref<SceneObject>& referenceObject) {
    if (_sequencer) {
        _sequencer->Play(referenceObject);
    }
}

Ref<TimelineBehaviour> UnitVisualSequencerTimelineClip::CreateBehaviour() const {
    return New<UnitVisualSequencerTimelineTrackBehaviour>();
}

}  // namespace Taviolo
