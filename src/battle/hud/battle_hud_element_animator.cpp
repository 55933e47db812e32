/*
 * Passes a named value on to each control that bears its name, so one call can move several
 * scales, anchors and animator parameters, and a name that no control bears changes nothing.
 */
#include "battle/hud/battle_hud_element_animator.h"

namespace Taviolo {

REGISTER_TYPE(BattleHudElementAnimator);

void BattleHudElementAnimator::SetValue(std::string_view valueName, float value) {
    for (const ScaleWithValue& control : _scaleControls) {
        if (control.VarName == valueName) {
            const Vector3 scale = control.RectTransform->LocalScale();
            control.RectTransform->SetLocalScale(
                {control.X ? value : scale.x, control.Y ? value : scale.y, scale.z});
        }
    }
    for (const ScaleWithValue& control : _anchorControls) {
        if (control.VarName == valueName) {
            // With only X set, 0.25 gives a maximum anchor of (0.25, 1); the zeroed offsets then
            // put the edges right on the anchors.
            control.RectTransform->SetAnchorMax({control.X ? value : 1.0f, control.Y ? value : 1.0f});
            control.RectTransform->SetOffsets({}, {});
        }
    }
    for (const AnimateWithValue& control : _animationControls) {
        if (control.VarName == valueName) {
            control.Animator->SetFloat(control.VarName, value);
        }
    }
}

}  // namespace Taviolo
