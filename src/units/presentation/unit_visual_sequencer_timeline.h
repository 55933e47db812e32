#pragma once

#include "engine/animation/timeline/timeline_track.h"
#include "units/presentation/unit_visual_sequencer.h"

// Lets a cinematic start a unit's sequence at a point of its timeline.
namespace Taviolo {

/// Holds, on a unit's model, the sequence that a timeline is to start.
class UnitVisualSequencerReferenceBehaviour final : public Component {
public:
    void SetSequencer(const Ref<UnitVisualSequencer>& sequencer) { _sequencer = sequencer; }
    void PlaySequencer(const Ref<SceneObject>& referenceObject);
    void ClearSequencer() { _sequencer = nullptr; }

private:
    Ref<UnitVisualSequencer> _sequencer;
};

/// Is bound to a unit's model.
class UnitVisualSequencerTimelineTrack final : public TimelineTrack {};

/// Starts the bound model's sequence, once in each run of the timeline.
class UnitVisualSequencerTimelineClip final : public TimelineClip {
public:
    Ref<TimelineBehaviour> CreateBehaviour() const override;

private:
    static constexpr float DEFAULT_DURATION_FRAMES = 5.0f;
    static constexpr float FRAMES_PER_SECOND = 60.0f;

    float DefaultDuration() const override { return DEFAULT_DURATION_FRAMES / FRAMES_PER_SECOND; }
};

}  // namespace Taviolo
