#pragma once

#include "framework/sequencer/sequence_action.h"

// Counting labels, as a step of a sequence.
namespace Tessark::Sequencer {

/// Has a tally label count again from its start value.
class TallyLabelAction final : public ASequenceAction {
public:
    void Initialize(const BindingList& bindings) override;

private:
    void InternalPlay() override;

    SERIALIZED(BoundSceneObject, _sceneObject);
    SERIALIZED(BoundFloat, _duration);
};

}  // namespace Tessark::Sequencer
