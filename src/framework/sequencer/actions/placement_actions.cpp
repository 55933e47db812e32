/*
 * Writes position, rotation, scale and active state of bound scene objects while a sequence runs.
 * Initialize passes an action's bound fields along with the binding list, and InternalPlay then
 * does the work from the values the slots hold at that moment. The copying and setting actions
 * repeat their play on a tick only when _everyFrame is set, whereas the stretch does so on every
 * tick. The scaling action differs in that its play only records a start, and its ticks do the
 * writing.
 */
#include "framework/sequencer/actions/placement_actions.h"

#include "engine/animation/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/util/engine_util.h"

namespace Tessark::Sequencer {

REGISTER_TYPE(CopyTransformAction);
REGISTER_TYPE(SetPositionAction);
REGISTER_TYPE(SetScaleAction);
REGISTER_TYPE(ScaleToAction);
REGISTER_TYPE(StretchAction);
REGISTER_TYPE(SetActiveAction);

void CopyTransformAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _copyFrom, _copyTo, _worldPosOffset);
}

void CopyTransformAction::InternalPlay() {
    const Ref<Transform> from = _copyFrom.GetTransform();
    const Ref<Transform> to = _copyTo.GetTransform();
    if (!from || !to) {
        return;
    }
    if (_position) {
        // The offset is added in world axes and isn't turned by the source's rotation. With
        // _position off it has no effect.
        to->SetPosition(from->Position() + _worldPosOffset.Value());
    }
    if (_rotation) {
        to->SetRotation(from->Rotation());
    }
    if (_scale) {
        // Scale is copied as a local value, unlike the position and rotation above, so under
        // parents of different scale the two objects can still differ in world size.
        to->SetLocalScale(from->LocalScale());
    }
}

void CopyTransformAction::InternalTickUpdate(float deltaTime) {
    if (_everyFrame) {
        InternalPlay();
    }
}

void SetPositionAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _positionRef, _positionOffset);
}

void SetPositionAction::InternalPlay() {
    if (const Ref<Transform> transform = _sceneObject.GetTransform()) {
        // Both slots are read again on each call, so with _everyFrame a position that the
        // sequencer's owner overwrites is picked up on the next tick.
        transform->SetPosition(_positionRef.Value() + _positionOffset.Value());
    }
}

void SetPositionAction::InternalTickUpdate(float deltaTime) {
    if (_everyFrame) {
        InternalPlay();
    }
}

void SetScaleAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _scaleRef);
}

void SetScaleAction::InternalPlay() {
    if (const Ref<Transform> transform = _sceneObject.GetTransform()) {
        transform->SetLocalScale(_scaleRef.Value());
    }
}

void SetScaleAction::InternalTickUpdate(float deltaTime) {
    if (_everyFrame) {
        InternalPlay();
    }
}

void ScaleToAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _targetScale, _duration);
}

void ScaleToAction::InternalPlay() {
    if (const Ref<Transform> transform = _sceneObject.GetTransform()) {
        // The start is taken at play, not in Initialize, so a replay eases on from whatever scale
        // the object has by then.
        _startScale = transform->LocalScale();
        _runTime = _duration.Value();
    }
}

void ScaleToAction::InternalTickUpdate(float deltaTime) {
    if (const Ref<Transform> transform = _sceneObject.GetTransform()) {
        const float eased = EasingUtil::GetEasedValue01(Progress(_runTime), _easing);
        // Blends from the recorded start, not from the current scale, so the steps don't compound.
        // From 1 to 3, an eased value of 0.5 gives 2.
        transform->SetLocalScale(Lerp(_startScale, _targetScale.Value(), eased));
    }
}

void StretchAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject, _from, _fromPos, _to, _toPos, _toPosOffset, _width);
}

void StretchAction::InvalidateSceneObject(const Ref<SceneObject>& object) {
    // Takes the end points once more while the object can still be read. Once an end no longer
    // resolves and has no bound position, UpdatePoints leaves its point here, and the beam keeps
    // its place.
    if (_to.IsSelfOrChildOf(object) || _from.IsSelfOrChildOf(object)) {
        UpdatePoints();
    }
}

void StretchAction::InternalPlay() {
    const Ref<Transform> transform = _sceneObject.GetTransform();
    if (!transform) {
        return;
    }
    UpdatePoints();
    const Vector3 span = _toPoint - _fromPoint;
    // When both points coincide, a distance of 1 avoids dividing by zero. The direction is then
    // the zero vector, which is why the rotation below goes through LookRotationSafe.
    const float distance = span.Length() > 0.0f ? span.Length() : 1.0f;
    const Vector3 direction = span / distance;
    const float length = distance - _toPosOffset.Value();
    transform->SetLocalScale({_width.Value(), transform->LocalScale().y, length});
    // The centre lies halfway along the shortened length, so the near end stays on _fromPoint.
    // With points 10 apart and an offset of 2, the length is 8 and the centre 4 along, so the beam
    // stops 2 short of _toPoint.
    transform->SetPosition(_fromPoint + direction * length * 0.5f);
    transform->SetRotation(EngineUtil::LookRotationSafe(direction));
}

void StretchAction::InternalTickUpdate(float deltaTime) {
    InternalPlay();
}

void StretchAction::UpdatePoints() {
    FollowPoint(_fromPoint, _from, _fromPos);
    FollowPoint(_toPoint, _to, _toPos);
}

void SetActiveAction::Initialize(const BindingList& bindings) {
    InitializeFields(bindings, _sceneObject);
    // What it shows may hold particles, which find their room made when they wake to play, and shapes,
    // which find themselves built.
    if (const Ref<SceneObject> shown = _sceneObject.Value(); shown && _active) {
        MeshRenderer::MakeReadyWithin(*shown);
        for (const Ref<ParticleSystem>& particles :
             shown->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive)) {
            // The loop already visits the nested systems, inactive ones too, so each reserves for
            // itself alone.
            particles->Reserve(ParticleSystem::Reach::Self);
        }
    }
}

void SetActiveAction::InternalPlay() {
    EngineUtil::SetActive(_sceneObject.Value(), _active);
}

}  // namespace Tessark::Sequencer
