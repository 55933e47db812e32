/*
 * Supplies what the stock clips and tracks do when a director evaluates them. Clips act through
 * the behaviours they create, which live on between runs and so must cope with starting again;
 * ActivationTrack acts directly in OnEvaluate.
 */
#include "engine/animation/timeline/standard_tracks.h"

#include "engine/animation/camera/camera_brain.h"
#include "engine/animation/pose.h"
#include "engine/animation/timeline/timeline_director.h"
#include "engine/scene/scene_object.h"

namespace Engine {

REGISTER_TYPE(Animate);
REGISTER_TYPE(ActivationTrack);
REGISTER_TYPE(Span);
REGISTER_TYPE(CameraTrack);
REGISTER_TYPE(Shot);

namespace {

class AnimateBehaviour final : public TimelineBehaviour {
public:
    explicit AnimateBehaviour(Ref<AnimationClip> clip) : _clip(std::move(clip)) {}

    void OnFrame(const TimelineFrame& frame) override {
        const Ref<SceneObject> object = Cast<SceneObject>(frame.Binding);
        if (!object || !_clip) {
            return;
        }
        // The pose's channels belong to the objects under its root, so a new binding needs a new
        // pose, with rest values of its own.
        if (_pose.Root() != object) {
            _pose = Pose(object);
        }
        _pose.Add(_clip, _clip->TimeAfter(frame.Time));
        _pose.Apply();
        // After a jump, the events in between are not fired. When they do fire, the object is
        // already in its new pose.
        if (frame.IsContinuous) {
            _clip->FireEvents(object, frame.PreviousTime, frame.Time);
        }
    }

private:
    Ref<AnimationClip> _clip;
    Pose _pose;
};

// Holds one camera override from the first frame of the clip until its end.
class ShotBehaviour final : public TimelineBehaviour {
public:
    explicit ShotBehaviour(Ref<const Shot> shot) : _shot(std::move(shot)) {}

    void OnFrame(const TimelineFrame& frame) override {
        // The override begins just once. If no brain was found, or it has since been destroyed,
        // the next frame looks again.
        if (_brain) {
            return;
        }
        const Ref<CameraBrain> bound = Cast<CameraBrain>(frame.Binding);
        const Ref<SceneObject> object = FindAnimated(*frame.Director->GetSceneObject(), _shot->Camera);
        _camera = object ? object->GetComponent<VirtualCamera>() : nullptr;
        _brain = bound ? bound : CameraBrain::Main();
        if (_brain && _camera) {
            // A shot that is reached by a jump cuts, whatever its blend.
            _brain->BeginOverride(_camera, frame.IsContinuous ? _shot->Blend : 0);
        }
    }

    void OnClipEnd(const TimelineFrame&) override {
        // Clearing the brain lets the next run of the clip begin a new override.
        if (const Ref<CameraBrain> brain = std::exchange(_brain, nullptr)) {
            brain->EndOverride(_camera);
        }
    }

private:
    Ref<const Shot> _shot;
    Weak<CameraBrain> _brain;
    Weak<VirtualCamera> _camera;
};

}  // namespace

Ref<TimelineBehaviour> Animate::CreateBehaviour() const {
    return New<AnimateBehaviour>(Clip);
}

void ActivationTrack::OnEvaluate(const Ref<Object>& binding, bool hasActiveClip) const {
    if (const Ref<SceneObject> object = Cast<SceneObject>(binding)) {
        // This also runs when no clip is active, which is what switches the object off.
        object->SetActive(hasActiveClip);
    }
}

Ref<TimelineBehaviour> Span::CreateBehaviour() const {
    // The base behaviour does nothing, but the director calls it without a null check, so one must
    // exist.
    return New<TimelineBehaviour>();
}

Ref<TimelineBehaviour> Shot::CreateBehaviour() const {
    return New<ShotBehaviour>(this);
}

}  // namespace Engine
