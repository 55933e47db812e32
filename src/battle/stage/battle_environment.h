#pragma once

#include <string>
#include <vector>

#include "battle/model/battle_actions.h"
#include "engine/scene/scene_object.h"

namespace Engine {
class Animator;
}

namespace Tessark::Audio {
class AudioClipGroup;
}

namespace Taviolo {

class BattleCamera;
class BattleIntroCinematic;

/// On the root of an environment's scene: the camera, intro and sounds that belong to the place.
class BattleEnvironment final : public Component {
public:
    using Sound = Ref<Audio::AudioClipGroup>;

    void Initialize();
    /// Adds weather or the like, with its sound.
    void AddEffects(const Ref<SceneObject>& effects);
    /// These set the triggers "start-" and "end-", followed by the id.
    void StartEncounter(const std::string& encounterId);
    void EndEncounter(const std::string& encounterId);

    const Ref<BattleCamera>& BattleCamTemplate() const { return _battleCamTemplate; }
    const Ref<BattleIntroCinematic>& IntroCinematic() const { return _introCinematic; }
    const Sound& MainAudio() const { return _mainAudio; }
    const std::vector<Sound>& AmbientLayerList() const { return _ambientLayerList; }
    float CameraHeightOffset() const { return _cameraHeightOffset; }
    ReticleModes ReticleMode() const { return _reticleMode; }

private:
    SERIALIZED_OPTIONAL(Ref<BattleCamera>, _battleCamTemplate);
    SERIALIZED_OPTIONAL(Ref<Animator>, _environmentFSM);
    SERIALIZED_OPTIONAL(Ref<BattleIntroCinematic>, _introCinematic);
    SERIALIZED_OPTIONAL(Sound, _mainAudio);
    SERIALIZED_OPTIONAL(Sound, _ambience);
    SERIALIZED_OPTIONAL(Sound, _ambientLayer);
    SERIALIZED_OPTIONAL(Sound, _ambientWeather);
    /// Added to the height at which the camera frames units.
    SERIALIZED(float, _cameraHeightOffset);
    SERIALIZED(ReticleModes, _reticleMode);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _effectsRoot);

    std::vector<Sound> _ambientLayerList;
};

/// On the effects that a battle adds to its environment.
class BattleEnvironmentVfxAndSfx final : public Component {
public:
    SERIALIZED_OPTIONAL(Ref<SceneObject>, VfxObject);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, AmbientLayer);
};

}  // namespace Taviolo
