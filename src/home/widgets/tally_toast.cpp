/*
 * Runs a toast's counting animation as one reusable sequence: it slides in, shows the gain, then
 * counts the gain down while the total counts up. BuildTally must come before PlayTally and
 * InterruptedByScrim, which use the labels and the sequence it stores.
 */
#include "home/widgets/tally_toast.h"

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace Taviolo {

void ATallyToast::Shutdown() {
    KillTween(_tween);
    // Dropped without a call: a shutdown is not reported as a finish.
    _finished = nullptr;
    GetSceneObject()->Destroy();
}

void ATallyToast::InterruptedByScrim(bool isInterrupted) {
    if (isInterrupted) {
        // Goes back to the start instead of pausing midway, so the toast plays in full once the
        // scrim is gone.
        _tween->Rewind();
    } else {
        _tween->Play();
    }
}

void ATallyToast::BuildTally(const Ref<TallyLabelUnsigned>& totalLabel,
                             const Ref<TallyLabelUnsigned>& gainLabel) {
    _total = totalLabel;
    _gain = gainLabel;
    const auto showGain = [this](bool show) {
        return Action{this, [this, show] { _gain->GetSceneObject()->SetActive(show); }};
    };
    const auto beginTally = [this] {
        _total->Tally();
        _gain->Tally();
    };
    // With the default durations the count starts at 0.3 + 0.4 + 0.3 = 1.0 s and ends at 1.6 s.
    // The opening steps of zero length undo what an earlier run left behind.
    _tween = Tweens::Sequence(this)->Reusable();
    _tween->AppendCallback(showGain(false))
        ->Append(Tweens::AnchorPosY(_rootRect, _rootRect->Height(), 0))
        ->Append(Tweens::Scale(_gain->GetTransform(), _diffStartScale, 0))
        ->Append(Tweens::Recolor(_gain, _filledLabelColor, 0))
        ->Append(Tweens::Recolor(_plusLabel, _filledLabelColor, 0))
        ->Append(Tweens::Recolor(_total, Color::White(), 0))
        ->Append(Tweens::AnchorPosY(_rootRect, 0, _appearDuration)->SetEase(Ease::OutCubic))
        ->AppendCallback(showGain(true))
        ->Append(Tweens::Scale(_gain->GetTransform(), _diffEndScale, _diffScaleDuration)
                     ->SetEase(Ease::OutElastic))
        ->AppendInterval(_tallyStartDelay)
        ->AppendCallback({this, beginTally})
        ->AppendInterval(_tallyDuration)
        ->AppendCallback(showGain(false))
        ->Append(Tweens::Recolor(_gain, Color::White(), _tallyDuration))
        ->Join(Tweens::Recolor(_plusLabel, Color::White(), _tallyDuration))
        ->Join(Tweens::Recolor(_total, _filledLabelColor, _tallyDuration));
}

void ATallyToast::PlayTally(uint64_t start, uint64_t end) {
    _total->SetDuration(_tallyDuration);
    _total->SetTallyValues(start, end);
    _gain->SetDuration(_tallyDuration);
    // Going from 120 to 150 counts the gain from 30 to 0. The values are unsigned, so `end` must
    // not be below `start`.
    _gain->SetTallyValues(end - start, 0);
    _tween->Restart();
}

Ref<Tween> ATallyToast::SlideOut() const {
    return Tweens::AnchorPosY(_rootRect, _rootRect->Height(), _appearDuration)->SetEase(Ease::OutCubic);
}

void ATallyToast::Finish() {
    // The callback is taken out before it is called, so a second Finish does nothing.
    if (const Finished finished = std::exchange(_finished, nullptr)) {
        finished(Ref<ATallyToast>(this));
    }
}

}  // namespace Taviolo
