/*
 * Gathers an environment's ambient sounds into one list, attaches added effects to its scene, and
 * passes the start and end of encounters to its animator as triggers. Initialize must run before
 * AddEffects, because it assigns the list anew and would drop a layer added earlier.
 */
#include "battle/stage/battle_environment.h"

#include "engine/animation/animator.h"

namespace Taviolo {

REGISTER_TYPE(BattleEnvironment);
REGISTER_TYPE(BattleEnvironmentVfxAndSfx);

void BattleEnvironment::Initialize() {
    _ambientLayerList = {_ambience, _ambientWeather, _ambientLayer};
    // The sounds are optional, so unset ones are removed and users of the list need no null test.
    std::erase_if(_ambientLayerList, [](const Sound& layer) { return !layer; });
}

void BattleEnvironment::AddEffects(const Ref<SceneObject>& effects) {
    const auto parts = effects->GetComponent<BattleEnvironmentVfxAndSfx>();
    if (parts && parts->AmbientLayer) {
        _ambientLayerList.push_back(parts->AmbientLayer);
    }
    // Resetting the local transform makes the effects sit exactly on the root, whatever placement
    // they were loaded with.
    if (_effectsRoot) {
        const Ref<Transform> transform = effects->GetTransform();
        transform->SetParent(_effectsRoot->GetTransform());
        transform->SetLocalPosition(Vector3::Zero());
        transform->SetLocalRotation(Quaternion::Identity());
        transform->SetLocalScale(Vector3::One());
    }
}

void BattleEnvironment::StartEncounter(const std::string& encounterId) {
    if (_environmentFSM) {
        _environmentFSM->SetTrigger("start-" + encounterId);
    }
}

void BattleEnvironment::EndEncounter(const std::string& encounterId) {
    if (_environmentFSM) {
        _environmentFSM->SetTrigger("end-" + encounterId);
    }
}

}  // namespace Taviolo
