/*
 * Gives each clip a behaviour that acts on the object bound to its track: it hides the object
 * until the clip ends, or sets off one animator trigger per run. The cinematic supplies the
 * binding, and a stop of the timeline arms the trigger again.
 */
#include "battle/cinematics/battle_cinematic_unit_animation.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

namespace Taviolo {

REGISTER_TYPE(BattleCinematicUnitAnimationTrack);
REGISTER_TYPE(BattleCinematicUnitAnimationClip);

namespace {

class BattleCinematicUnitAnimationBehaviour final : public TimelineBehaviour {
public:
    using Mode = BattleCinematicUnitAnimationClip::Mode;

    BattleCinematicUnitAnimationBehaviour(Mode mode, std::string_view animTriggerName)
        : _mode(mode), _animTriggerHash(animTriggerName) {}

    void OnFrame(const TimelineFrame& frame) override {
        _unitObj = Cast<SceneObject>(frame.Binding);
        // A track stays unbound when its side has too few units.
        if (!_unitObj) {
            return;
        }
        if (_mode == Mode::Hide) {
            _unitObj->SetActive(false);
        } else if (_canTriggerAnimation) {
            Trigger();
        }
    }

    void OnClipEnd(const TimelineFrame&) override {
        if (_mode == Mode::Hide && _unitObj) {
            _unitObj->SetActive(true);
        }
    }

    void OnTimelineStop() override {
        // Clears a trigger that the animator has not used up, which could otherwise fire after the
        // stop.
        if (_animComponent) {
            _animComponent->ResetTrigger(_animTriggerHash);
        }
        _canTriggerAnimation = true;
    }

private:
    void Trigger() {
        // Looked up once and kept. Without an animator the trigger stays armed, so the next frame
        // tries again.
        if (!_animComponent) {
            _animComponent = _unitObj->GetComponentInChildren<Animator>();
        }
        if (_animComponent) {
            _animComponent->SetTrigger(_animTriggerHash);
            _canTriggerAnimation = false;
        }
    }

    Mode _mode;
    AnimatorKey _animTriggerHash;
    Ref<SceneObject> _unitObj;
    Ref<Animator> _animComponent;
    /// Once in each run of the timeline. Armed from the start, so that the first run fires it too: the
    /// timeline reports a stop only at the end of a run.
    bool _canTriggerAnimation = true;
};

}  // namespace

Ref<TimelineBehaviour> BattleCinematicUnitAnimationClip::CreateBehaviour() const {
    return New<BattleCinematicUnitAnimationBehaviour>(_mode, _animTriggerName);
}

}  // namespace Taviolo
