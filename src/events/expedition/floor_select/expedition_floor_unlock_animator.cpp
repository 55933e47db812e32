/*
 * Flies a seeker and its trail from one floor's entrance to the next while the camera pans along,
 * then makes the new entrance glow. The animator resets the effect and starts it, and from there
 * OnUpdate carries it through two phases. Fly runs while _playing is set; on arrival it calls the
 * callback and sets _activateTrailVFX, which hands over to Glow. Both phases share
 * _currentEmissionDistance and _maxSpeed, so the glow continues from the values the flight left
 * behind.
 */
#include "events/expedition/floor_select/expedition_floor_unlock_animator.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/time.h"
#include "engine/tween/tweens.h"
#include "events/expedition/floor_select/floor_select_entrance.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionFloorEntranceUnlockVFX);
REGISTER_TYPE(ExpeditionFloorUnlockAnimator);

namespace {

/// Turns `from` towards `to` about the origin and blends their lengths, as a point that swings round to its
/// target rather than cutting across.
Vector3 SlerpPositions(Vector3 from, Vector3 to, float t) {
    const float fromLength = from.Length();
    const float toLength = to.Length();
    // A point at the origin has no direction to turn from or to, so a straight blend takes over
    // and the division by fromLength below is avoided.
    if (fromLength <= 0.0f || toLength <= 0.0f) {
        return Lerp(from, to, t);
    }
    const Vector3 axis = Cross(from, to);
    const float angle = Angle(from, to);
    const float length = std::lerp(fromLength, toLength, t);
    // Vectors on one line have no axis to turn about, so only the length changes.
    if (axis.Length() <= 0.0f) {
        return from * (length / fromLength);
    }
    // Halfway from (2, 0, 0) to (0, 4, 0), the direction has turned 45 of 90 degrees and the
    // length is 3, which gives about (2.12, 2.12, 0).
    const Vector3 direction = Quaternion::AngleAxis(angle * t, axis) * (from / fromLength);
    return direction * length;
}

}  // namespace

void ExpeditionFloorUnlockAnimator::Play(const Ref<FloorSelectEntrance>& from,
                                         const Ref<FloorSelectEntrance>& to, Action callback) {
    _unlockVFX->Reset();
    _unlockVFX->Play(from, to, _camera, callback);
}

void ExpeditionFloorEntranceUnlockVFX::Reset() {
    _currentEmissionDistance = START_EMISSION_DISTANCE;
    _trailObject->SetActive(false);
    GetTransform()->SetPosition(_startPos);
    _trailObject->SetActive(true);
    _activateTrailVFX = false;
    _activatedVFX->SetActive(false);
    if (_unlockingEntrance) {
        _unlockingEntrance->SetEmissionValues(START_EMISSION_DISTANCE,
                                              _trailObject->GetTransform()->Position());
        _unlockingEntrance->SetUnlocked(false);
    }
}

void ExpeditionFloorEntranceUnlockVFX::Play(const Ref<FloorSelectEntrance>& from,
                                            const Ref<FloorSelectEntrance>& to,
                                            const Ref<SceneObject>& camera, Action callback) {
    _playing = true;
    _startPos = from->SeekerAnchor()->Position();
    _endPos = to->SeekerAnchor()->Position();
    _callback = callback;
    _unlockingEntrance = to;
    // The seeker sets out from the floor that the camera pans away from, not from where the last one ended.
    GetTransform()->SetPosition(_startPos);
    _trailObject->GetTransform()->SetPosition(_startPos);
    GetSceneObject()->SetActive(true);
    _camera = camera;
    _currentEmissionDistance = START_EMISSION_DISTANCE;
    _maxSpeed = _speed;
    _randRot = OwnRandom().Range(-_swrilamount, _swrilamount);
    // The camera jumps to the start floor and then pans to the new one. Only x changes, so its
    // height and depth stay as they were.
    if (_camera) {
        const Ref<Transform> cameraTransform = _camera->GetTransform();
        Vector3 position = cameraTransform->Position();
        position.x = _startPos.x;
        cameraTransform->SetPosition(position);
        Tweens::MoveX(cameraTransform, _endPos.x, _cameraTweenDuration);
    }
}

void ExpeditionFloorEntranceUnlockVFX::OnUpdate() {
    const float deltaS = Time::DeltaS();
    if (_playing) {
        Fly(deltaS);
    }
    // Checked after Fly, so the glow already begins in the update in which the seeker arrives.
    if (_activateTrailVFX) {
        Glow(deltaS);
    }
}

void ExpeditionFloorEntranceUnlockVFX::Fly(float deltaS) {
    const Ref<Transform> seeker = GetTransform();
    const Ref<Transform> trail = _trailObject->GetTransform();
    if (_unlockingEntrance) {
        _unlockingEntrance->SetEmissionValues(_currentEmissionDistance, trail->Position());
    }
    const Vector3 position = seeker->Position();
    // Covers a share of the remaining distance, not a fixed step: with deltaS 0.02 and _maxSpeed 5
    // it is a tenth. The clamp keeps a long frame from overshooting. The trail moves at a third of
    // that rate and so lags behind.
    seeker->SetPosition(Lerp(position, _endPos, std::clamp(deltaS * _maxSpeed, 0.0f, 1.0f)));
    Tweens::Spin(seeker, Vector3(_randRot, _randRot, _randRot), _swrilduration);
    trail->SetPosition(
        SlerpPositions(trail->Position(), _endPos, std::clamp(deltaS * _maxSpeed / 3.0f, 0.0f, 1.0f)));
    // Such steps shrink as the target nears, so the flight ends within ARRIVAL_DISTANCE and both
    // objects are then set exactly on the end point.
    if (Distance(seeker->Position(), _endPos) <= ARRIVAL_DISTANCE) {
        _currentEmissionDistance = std::lerp(_currentEmissionDistance, _maxEmissionDistance,
                                             std::clamp(deltaS * _maxSpeed * 3.0f, 0.0f, 1.0f));
        _activateTrailVFX = true;
        seeker->SetPosition(_endPos);
        trail->SetPosition(_endPos);
        _playing = false;
        _maxSpeed = _speed;
        _randRot = OwnRandom().Range(-_swrilamount, _swrilamount);
        // Taken out of the field before it is called, so it runs once per flight and a callback
        // that starts another flight can store its own.
        if (const Action callback = std::exchange(_callback, nullptr)) {
            callback();
        }
    }
    _maxSpeed += ACCELERATION_PER_FRAME;
}

void ExpeditionFloorEntranceUnlockVFX::Glow(float deltaS) {
    _activatedVFX->SetActive(true);
    _currentEmissionDistance = std::lerp(_currentEmissionDistance, _maxEmissionDistance,
                                         std::clamp(deltaS * _maxSpeed * 4.0f, 0.0f, 1.0f));
    if (_unlockingEntrance) {
        _unlockingEntrance->SetEmissionValues(_currentEmissionDistance,
                                              _trailObject->GetTransform()->Position());
        // With a maximum of 10, this is reached on each update from 5 until the glow ends at
        // 9.999.
        if (_currentEmissionDistance >= _maxEmissionDistance / 2.0f) {
            _unlockingEntrance->ShowUnlockVFX();
        }
    }
    // The blend only creeps towards the maximum, so a small tolerance decides when the glow is
    // finished.
    if (_currentEmissionDistance >= _maxEmissionDistance - 0.001f) {
        _activateTrailVFX = false;
        _activatedVFX->SetActive(false);
    }
}

}  // namespace Taviolo
