/*
 * Moves a card a fifth of the remaining way each frame, then snaps it into place and disables
 * itself until the next target.
 */
#include "battle/hud/ability_card_drag_rotation.h"

#include "engine/scene/transform.h"

namespace Taviolo {

REGISTER_TYPE(AbilityCardDragRotation);

void AbilityCardDragRotation::SetDesiredPosition(Vector2 position) {
    _screenPos = {position.x, position.y, _screenPos.z};
    _lookAtPos = {position.x, position.y, _lookAtPos.z};
    // The target must be set first: enabling a resting card runs OnEnable, which jumps to it.
    SetEnabled(true);
}

void AbilityCardDragRotation::OnEnable() {
    GetTransform()->SetPosition(_screenPos);
}

void AbilityCardDragRotation::OnUpdate() {
    const Ref<Transform> card = GetTransform();
    const Vector3 position = card->Position();
    const Vector3 way = _screenPos - position;
    if (Dot(way, way) < ENABLED_DISTANCE_SQUARED) {
        SetEnabled(false);
        card->SetRotation(Quaternion::Identity());
        card->SetPosition(_screenPos);
        return;
    }
    // At the target's x and y this looks straight ahead, so the tilt fades on arrival.
    const Quaternion tilt = Quaternion::LookRotation(position - _lookAtPos, card->Up());
    card->SetRotation(Slerp(tilt, Quaternion::Identity(), LERP_FACTOR_ROTATION));
    card->SetPosition(position + way * LERP_FACTOR_POSITION);
}

}  // namespace Taviolo
