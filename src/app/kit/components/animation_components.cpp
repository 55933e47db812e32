// What models, animators and timelines use to make things happen at the right moment. Only templates name it.

#include <map>

#include "engine/animation/animation_event.h"
#include "engine/animation/animator.h"
#include "engine/animation/particles/particle_system.h"
#include "engine/animation/timeline/timeline_track.h"
#include "engine/core/lists.h"
#include "framework/sequencer/reference_components.h"

namespace Taviolo {

/// Sets its trigger once in each run of the timeline.
class AnimationTriggerTrackBehaviour final : public TimelineBehaviour {
public:
    explicit AnimationTriggerTrackBehaviour(const std::string& triggerName)
        : _triggerHash(Animator::StringToHash(triggerName)) {}

    void OnFrame(const TimelineFrame& frame) override {
        const Ref<SceneObject> object = Cast<SceneObject>(frame.Binding);
        if (_firstFrame || !object) {
            return;
        }
        // Without an animator yet, a later frame of the clip tries again.
        _animatorComponent = object->GetComponent<Animator>();
        if (_animatorComponent) {
            _animatorComponent->SetTrigger(_triggerHash);
            _firstFrame = true;
        }
    }

    void OnTimelineStop() override {
        if (const Ref<Animator> animator = std::exchange(_animatorComponent, nullptr)) {
            animator->ResetTrigger(_triggerHash);
        }
        _firstFrame = false;
    }

private:
    int _triggerHash;
    /// Whether the trigger has been set in this play.
    bool _firstFrame = false;
    Weak<Animator> _animatorComponent;
};

/// Sets a trigger on the animator of its track's object.
class AnimationTriggerClip final : public TimelineClip {
    static constexpr float DEFAULT_DURATION_FRAMES = 5.0f;
    static constexpr float FRAMES_PER_SECOND = 60.0f;

    Ref<TimelineBehaviour> CreateBehaviour() const override {
        return New<AnimationTriggerTrackBehaviour>(_triggerName);
    }
    float DefaultDuration() const override { return DEFAULT_DURATION_FRAMES / FRAMES_PER_SECOND; }

    SERIALIZED(std::string, _triggerName);
};
REGISTER_TYPE(AnimationTriggerClip);

/// Holds `AnimationTriggerClip`s, and is bound to an object with an animator.
class AnimationTriggerTrack final : public TimelineTrack {};
REGISTER_TYPE(AnimationTriggerTrack);

/// Plays an effect at the part of a model that an animation event names, such as the dust at a foot.
class AnimEventVfxTrigger final : public Component {
    void OnWake() override {
        if (!_vfxTemplate) {
            return;
        }
        _vfxInstanceTransform = _vfxTemplate->Clone(GetTransform())->GetTransform();
        _vfxInstanceTransform->SetLocalPosition({});
        const auto references = GetComponent<Sequencer::SubObjectRefComponent>();
        for (const std::string& id : _subObjectIds) {
            if (const Ref<SceneObject> part = references ? references->GetReferencedObject(id) : nullptr) {
                _subObjectTransforms[id] = part->GetTransform();
            }
        }
    }

    void PlayVFX(const std::string& subObjectName) {
        const Ref<Transform> part = Lists::ValueOr(_subObjectTransforms, subObjectName);
        if (!_vfxInstanceTransform || !part) {
            return;
        }
        const Vector3 position = part->Position();
        _vfxInstanceTransform->SetPosition(
            {position.x, _yPosition != 0.0f ? _yPosition : position.y, position.z});
        _vfxInstanceTransform->SetRotation(GetTransform()->Rotation());
        if (const Ref<ParticleSystem> particles = _vfxInstanceTransform->GetComponent<ParticleSystem>()) {
            particles->Play();
        }
    }
    CALLABLE_BY_NAME(PlayVFX);

    SERIALIZED_OPTIONAL(Ref<SceneObject>, _vfxTemplate);
    /// 0 keeps the part's own height.
    SERIALIZED(float, _yPosition);
    SERIALIZED(std::vector<std::string>, _subObjectIds);
    Ref<Transform> _vfxInstanceTransform;
    std::map<std::string, Ref<Transform>> _subObjectTransforms;
};
REGISTER_TYPE(AnimEventVfxTrigger);

/// Picks a number below `_maxOptions` as its state is entered, for the state's transitions to branch on.
class RandomAnimationSelector final : public StateBehaviour {
    void OnStateEnter(Animator& animator) override {
        animator.SetInteger(_parameterName, animator.OwnRandom().Range(0, _maxOptions));
    }

    SERIALIZED(std::string, _parameterName);
    SERIALIZED(int, _maxOptions);
};
REGISTER_TYPE(RandomAnimationSelector);

/// Draws a float parameter anew as its state is entered.
class RandomizeFloatParameter final : public StateBehaviour {
    void OnStateEnter(Animator& animator) override {
        animator.SetFloat(_parameterName, animator.OwnRandom().Range(_minRange, _maxRange));
    }

    SERIALIZED(std::string, _parameterName);
    SERIALIZED(float, _minRange);
    SERIALIZED(float, _maxRange, 1.0f);
};
REGISTER_TYPE(RandomizeFloatParameter);

/// Starts another state at a random point as its own is left, so that a crowd does not idle in step.
class RandomAnimationStartTimeOnExit final : public StateBehaviour {
    void OnStateExit(Animator& animator) override { animator.Play(_stateName, animator.OwnRandom().Value()); }

    SERIALIZED(std::string, _stateName);
};
REGISTER_TYPE(RandomAnimationStartTimeOnExit);

/// Calls methods by name as its object starts, is enabled or is disabled:
/// `<enabled-event call="PlayAudio" asset="audio_ui/UI_Whoosh"/>`.
class SceneObjectEnabledEventTrigger final : public Component {
    void OnStart() override { Fire(_startEvent); }
    void OnEnable() override { Fire(_enabledEvent); }
    void OnDisable() override { Fire(_disabledEvent); }

    void Fire(const std::vector<AnimationEvent>& calls) const {
        for (const AnimationEvent& call : calls) {
            call.Fire(GetSceneObject());
        }
    }

    SERIALIZED(std::vector<AnimationEvent>, _enabledEvent);
    SERIALIZED(std::vector<AnimationEvent>, _disabledEvent);
    SERIALIZED(std::vector<AnimationEvent>, _startEvent);
};
REGISTER_TYPE(SceneObjectEnabledEventTrigger);

}  // namespace Taviolo
