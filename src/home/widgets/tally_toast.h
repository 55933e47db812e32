#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween_sequence.h"
#include "engine/ui/rect_transform.h"
#include "framework/widgets/tally_label.h"
#include "home/widgets/toast.h"

namespace Taviolo {

/// A toast in which a gain counts down while a total counts up.
class ATallyToast : public Component, public IToast {
public:
    void OnFinished(Finished finished) override { _finished = std::move(finished); }
    void Shutdown() override;
    int GetSiblingIndex() const override { return GetTransform()->SiblingIndex(); }
    void InterruptedByScrim(bool isInterrupted) override;

protected:
    /// Builds the paused `_tween` up to the end of the count, for the subclass to go on with.
    void BuildTally(const Ref<TallyLabelUnsigned>& totalLabel, const Ref<TallyLabelUnsigned>& gainLabel);
    void PlayTally(uint64_t start, uint64_t end);
    Ref<Tween> SlideOut() const;
    void Finish();

    Ref<TweenSequence> _tween;
    SERIALIZED(float, _tallyEndDelay, 0.6f);

private:
    Finished _finished;
    Ref<TallyLabelUnsigned> _total;
    Ref<TallyLabelUnsigned> _gain;

    SERIALIZED(Ref<RectTransform>, _rootRect);
    SERIALIZED(Ref<Label>, _plusLabel);
    SERIALIZED(Color, _filledLabelColor);
    SERIALIZED(float, _appearDuration, 0.3f);
    SERIALIZED(float, _tallyStartDelay, 0.3f);
    SERIALIZED(float, _tallyDuration, 0.6f);
    SERIALIZED(float, _diffScaleDuration, 0.4f);
    SERIALIZED(Vector3, _diffStartScale, 1.6f, 1.6f, 1);
    SERIALIZED(Vector3, _diffEndScale, 1, 1, 1);
};

}  // namespace Taviolo
