#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Tessark::Audio {
class AudioClipGroup;
}

// Components by which a model tells sequences about itself.
namespace Tessark::Sequencer {

/// Names objects inside a model, so that a sequence can address the weapon's tip of whatever unit is bound.
class SubObjectRefComponent : public Component {
public:
    struct DSubObjectReference {
        SERIALIZED(std::string, Id);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, Object);
    };

    /// The component's own object, unless another is set.
    Ref<SceneObject> DefaultReference() const;
    /// The default for an id that is not listed.
    Ref<SceneObject> GetReferencedObject(std::string_view id) const;

    SERIALIZED(std::vector<DSubObjectReference>, References);

private:
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _defaultReference);
};

/// Names the sounds of a unit.
class UnitAudioRefComponent final : public Component {
public:
    Ref<Audio::AudioClipGroup> GetReferencedClip(std::string_view id) const;

private:
    struct AudioClipReference {
        SERIALIZED(std::string, Id);
        SERIALIZED(Ref<Audio::AudioClipGroup>, AudioClip);
    };

    SERIALIZED(std::vector<AudioClipReference>, _references);
};

enum class IgnoredSequencerActionType { None = 0, All = -1, RotateAction = 1, JumpAction = 2 };

/// Has the rotate and jump actions leave its object alone.
class IgnoreSequencerActions final : public Component {
public:
    bool IgnoresAction(IgnoredSequencerActionType kind) const;

private:
    SERIALIZED(IgnoredSequencerActionType, _actionTypes);
};

}  // namespace Tessark::Sequencer
