// What an animator's states can do to the named parts of a model. Only templates name these.

#include "engine/animation/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "framework/logging/log.h"
#include "framework/sequencer/reference_components.h"

namespace Taviolo {

/// Acts on a part of the model when its state is entered, left, or both.
class ASubObjectBehaviour : public StateBehaviour, public Loggable<LogCategory::Animation> {
public:
    void OnStateEnter(Animator& animator) override {
        if (_executeOnEnter) {
            Execute(*animator.GetSceneObject());
        }
    }

    void OnStateExit(Animator& animator) override {
        if (_executeOnExit) {
            Execute(*animator.GetSceneObject());
        }
    }

protected:
    virtual void Execute(const SceneObject& model) const = 0;

    /// Logs why it gives null.
    Ref<SceneObject> FindSubObject(const SceneObject& model, const std::string& id) const {
        const auto references = model.GetComponent<Tessark::Sequencer::SubObjectRefComponent>();
        if (!references) {
            LogError("Could not find SubObjectRefComponent on SceneObject with name [{0}]", model.Name());
            return nullptr;
        }
        Ref<SceneObject> part = references->GetReferencedObject(id);
        if (!part) {
            LogError("Could not find Sub Object with id [{0}] under SceneObject with name [{1}]", id,
                     model.Name());
        }
        return part;
    }

private:
    SERIALIZED(bool, _executeOnEnter);
    SERIALIZED(bool, _executeOnExit);
};

/// Starts or stops a particle effect.
class VfxBehaviour final : public ASubObjectBehaviour {
public:
    enum class BehaviourType { Play, Stop };

private:
    void Execute(const SceneObject& model) const override {
        const Ref<SceneObject> part = FindSubObject(model, _vfxSubObjId);
        if (!part) {
            return;
        }
        const Ref<ParticleSystem> effect = part->GetComponent<ParticleSystem>();
        if (!effect) {
            LogError(
                "Could not find ParticleSystem on Sub Object with id [{0}] under SceneObject with name [{1}]",
                _vfxSubObjId, model.Name());
        } else if (_behaviourType == BehaviourType::Play) {
            effect->Play();
        } else if (_behaviourType == BehaviourType::Stop) {
            effect->Stop();
        }
    }

    SERIALIZED(std::string, _vfxSubObjId);
    SERIALIZED(BehaviourType, _behaviourType);
};

/// Shows or hides a part.
class VfxSetActive final : public ASubObjectBehaviour {
public:
    enum class BehaviourType { Activate, DeActivate };

private:
    void Execute(const SceneObject& model) const override {
        const Ref<SceneObject> part = FindSubObject(model, _targetSubObjId);
        // A kind that a newer template knows and this build does not leaves the part as it is.
        if (part &&
            (_behaviourType == BehaviourType::Activate || _behaviourType == BehaviourType::DeActivate)) {
            part->SetActive(_behaviourType == BehaviourType::Activate);
        }
    }

    SERIALIZED(std::string, _targetSubObjId);
    SERIALIZED(BehaviourType, _behaviourType);
};

REGISTER_TYPE(VfxBehaviour);
REGISTER_TYPE(VfxSetActive);

}  // namespace Taviolo
