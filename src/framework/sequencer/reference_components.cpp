/*
 * Answers lookups from lists and flags that are set as data. An id that finds no object yields a
 * fallback object, while one that finds no sound yields null.
 */
#include "framework/sequencer/reference_components.h"

#include "framework/audio/audio_clip_group.h"

namespace Tessark::Sequencer {

REGISTER_TYPE(SubObjectRefComponent);
REGISTER_TYPE(UnitAudioRefComponent);
REGISTER_TYPE(IgnoreSequencerActions);

Ref<SceneObject> SubObjectRefComponent::DefaultReference() const {
    return _defaultReference ? _defaultReference : GetSceneObject();
}

Ref<SceneObject> SubObjectRefComponent::GetReferencedObject(std::string_view id) const {
    const auto reference = std::ranges::find(References, id, &DSubObjectReference::Id);
    // The fallback also serves an empty id and a listed entry whose object is null.
    return !id.empty() && reference != References.end() && reference->Object ? reference->Object
                                                                             : DefaultReference();
}

Ref<Audio::AudioClipGroup> UnitAudioRefComponent::GetReferencedClip(std::string_view id) const {
    const auto reference = std::ranges::find(_references, id, &AudioClipReference::Id);
    return !id.empty() && reference != _references.end() ? reference->AudioClip : nullptr;
}

bool IgnoreSequencerActions::IgnoresAction(IgnoredSequencerActionType kind) const {
    // Each bit of the kind must be set: a stored 1 against 2 gives 0, so false, while a stored -1
    // has all bits set and matches each kind.
    return (static_cast<int>(_actionTypes) & static_cast<int>(kind)) == static_cast<int>(kind);
}

}  // namespace Tessark::Sequencer
