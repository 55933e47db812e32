/*
 * Restarts the count on a bound object's label, which may be of either the unsigned or the signed
 * kind.
 */
#include "framework/sequencer/actions/tally_label_action.h"

#include "framework/widgets/tally_label.h"

namespace Tessark::Sequencer {

REGISTER_TYPE(TallyLabelAction);

namespace {

template <class TallyLabel>
bool TallyOn(const Ref<TallyLabel>& label, float duration) {
    // The duration is set before the count starts. The result tells the caller whether a label was
    // there, not whether it counted to its end.
    if (label) {
        label->SetDuration(duration);
        label->Tally();
    }
    return label != nullptr;
}

}  // namespace

void TallyLabelAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _duration);
}

void TallyLabelAction::InternalPlay() {
    // The signed label is tried only when there is no unsigned one, so an object with both counts
    // just the unsigned. With neither, nothing happens.
    if (!TallyOn(_sceneObject.GetComponent<UI::TallyLabelUnsigned>(), _duration.Value())) {
        TallyOn(_sceneObject.GetComponent<UI::TallyLabelSigned>(), _duration.Value());
    }
}

}  // namespace Tessark::Sequencer
