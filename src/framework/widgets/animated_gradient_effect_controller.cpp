/*
 * Counts one timer down through three modes and pushes mode and offset to the registered effects.
 * `Initialize` publishes the controller for the static methods to find, so effects that register
 * earlier are not listed.
 */
#include "framework/widgets/animated_gradient_effect_controller.h"

#include "engine/core/app_static.h"
#include "engine/core/lists.h"
#include "framework/time/chronos.h"

namespace Tessark::UI {
namespace {

AppStatic<Weak<AnimatedGradientEffectController>> s_instance;

}  // namespace

void AnimatedGradientEffectController::Register(const Ref<AnimatedGradientEffect>& effect) {
    if (AnimatedGradientEffectController* controller = s_instance->Get()) {
        controller->_animatedGradients.push_back(effect);
        // A late effect gets the current mode and offset at once, to be in step with the rest.
        effect->SetMode(controller->_mode);
        effect->SetOffset(controller->Offset());
    }
}

void AnimatedGradientEffectController::Unregister(const Ref<AnimatedGradientEffect>& effect) {
    if (AnimatedGradientEffectController* controller = s_instance->Get()) {
        Lists::Remove(controller->_animatedGradients, effect);
    }
}

void AnimatedGradientEffectController::Initialize() {
    s_instance = this;
}

void AnimatedGradientEffectController::Shutdown() {
    _animatedGradients.clear();
    s_instance = nullptr;
}

void AnimatedGradientEffectController::TickUpdate() {
    _timer -= Chronos::DeltaTimeS();
    if (_timer <= 0.0f) {
        EnterNextMode();
    }
    if (_mode == Mode::Disabled) {
        return;
    }
    for (const Ref<AnimatedGradientEffect>& effect : _animatedGradients) {
        // A sweep starts with 0.325 s left, at offset -1; 0.1625 s left gives 0, and 0 s left
        // gives 1.
        effect->SetOffset(Offset());
    }
}

void AnimatedGradientEffectController::EnterNextMode() {
    if (_mode == Mode::EndAnimation) {
        _mode = Mode::Disabled;
        _timer += WAIT_TIME_S;
    } else {
        _mode = _mode == Mode::Disabled ? Mode::StartAnimation : Mode::EndAnimation;
        // Adding, not assigning, carries the overshoot over: a timer at -0.025 becomes 0.3, so
        // late frames do not stretch the cycle.
        _timer += HALF_ANIMATE_TIME_S;
    }
    for (const Ref<AnimatedGradientEffect>& effect : _animatedGradients) {
        effect->SetMode(_mode);
    }
}

}  // namespace Tessark::UI
