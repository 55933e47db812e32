/*
 * Builds tweens that move, scale, turn and punch a transform. Three helpers pair a getter with its
 * setter, and the movers and scalers pass that property on whole or narrowed to one axis. Turns to
 * a fixed orientation go through To, while Spin counts a share from 0 to 1 and applies the turn
 * itself. Punches give a list of swings in place of an end value.
 */
#include "engine/scene/transform.h"
#include "engine/tween/swings.h"
#include "engine/tween/tweens.h"

namespace Engine::Tweens {

namespace {

TweenProperty WorldPositionOf(const Ref<Transform>& target) {
    return TweenProperty::Of(target, &Transform::Position, &Transform::SetPosition);
}

TweenProperty LocalPositionOf(const Ref<Transform>& target) {
    return TweenProperty::Of(target, &Transform::LocalPosition, &Transform::SetLocalPosition);
}

TweenProperty ScaleOf(const Ref<Transform>& target) {
    return TweenProperty::Of(target, &Transform::LocalScale, &Transform::SetLocalScale);
}

}  // namespace

Ref<ValueTween> Move(const Ref<Transform>& target, Vector3 end, float seconds) {
    return New<ValueTween>(target, WorldPositionOf(target), end, seconds);
}

// Part narrows the property to one number, which is why the end is a single float here.
Ref<ValueTween> MoveX(const Ref<Transform>& target, float end, float seconds) {
    return New<ValueTween>(target, WorldPositionOf(target).Part(&Vector4::x), end, seconds);
}

Ref<ValueTween> MoveY(const Ref<Transform>& target, float end, float seconds) {
    return New<ValueTween>(target, WorldPositionOf(target).Part(&Vector4::y), end, seconds);
}

Ref<ValueTween> MoveZ(const Ref<Transform>& target, float end, float seconds) {
    return New<ValueTween>(target, WorldPositionOf(target).Part(&Vector4::z), end, seconds);
}

Ref<ValueTween> LocalMove(const Ref<Transform>& target, Vector3 end, float seconds) {
    return New<ValueTween>(target, LocalPositionOf(target), end, seconds);
}

Ref<ValueTween> LocalMoveX(const Ref<Transform>& target, float end, float seconds) {
    return New<ValueTween>(target, LocalPositionOf(target).Part(&Vector4::x), end, seconds);
}

Ref<ValueTween> LocalMoveY(const Ref<Transform>& target, float end, float seconds) {
    return New<ValueTween>(target, LocalPositionOf(target).Part(&Vector4::y), end, seconds);
}

Ref<ValueTween> LocalMoveZ(const Ref<Transform>& target, float end, float seconds) {
    return New<ValueTween>(target, LocalPositionOf(target).Part(&Vector4::z), end, seconds);
}

Ref<ValueTween> Scale(const Ref<Transform>& target, Vector3 end, float seconds) {
    return New<ValueTween>(target, ScaleOf(target), end, seconds);
}

Ref<ValueTween> ScaleX(const Ref<Transform>& target, float end, float seconds) {
    return New<ValueTween>(target, ScaleOf(target).Part(&Vector4::x), end, seconds);
}

Ref<ValueTween> ScaleY(const Ref<Transform>& target, float end, float seconds) {
    return New<ValueTween>(target, ScaleOf(target).Part(&Vector4::y), end, seconds);
}

// One number for all three axes: 1.5 becomes (1.5, 1.5, 1.5).
Ref<ValueTween> Scale(const Ref<Transform>& target, float end, float seconds) {
    return Scale(target, Vector3::One() * end, seconds);
}

// The end is an orientation, which holds no count of turns: 360 degrees is the same as none. Use
// Spin for whole turns.
Ref<ValueTween> Rotate(const Ref<Transform>& target, Quaternion end, float seconds) {
    return To(target, &Transform::Rotation, &Transform::SetRotation, end, seconds);
}

Ref<ValueTween> LocalRotate(const Ref<Transform>& target, Quaternion end, float seconds) {
    return To(target, &Transform::LocalRotation, &Transform::SetLocalRotation, end, seconds);
}

// Each step applies only the turn gained since the last one, so rotations made by other code
// meanwhile are kept. With 360 degrees about y, going from share 0.25 to 0.5 adds the 90 degrees
// between them. The new turn multiplies from the left, so it is about world axes. The lambda is
// mutable because it must remember the turn reached so far; normalizing stops rounding errors from
// piling up over many steps.
Ref<ValueTween> Spin(const Ref<Transform>& target, Vector3 degrees, float seconds) {
    auto turnTo = [transform = &*target, degrees, turned = Quaternion()](float share) mutable {
        const Quaternion before = std::exchange(turned, Quaternion::Euler(degrees * share));
        transform->SetRotation((turned * before.Inverse() * transform->Rotation()).Normalized());
    };
    // The closure holds a plain pointer; the weak reference beside it is what tells whether the
    // transform still lives.
    return Count(0, 1, seconds, {Weak{target}, turnTo});
}

Ref<ValueTween> PunchScale(const Ref<Transform>& target, Vector3 punch, float seconds, Vibration vibration) {
    return New<ValueTween>(target, ScaleOf(target), PunchSwings(punch, seconds, vibration), seconds);
}

// Swings the local position, so the punch is measured along the parent's axes.
Ref<ValueTween> PunchPosition(const Ref<Transform>& target, Vector3 punch, float seconds,
                              Vibration vibration) {
    return New<ValueTween>(target, LocalPositionOf(target), PunchSwings(punch, seconds, vibration), seconds);
}

}  // namespace Engine::Tweens
