#pragma once

#include <vector>

#include "framework/widgets/animated_gradient_effect.h"

namespace Tessark::UI {

/// The one clock of all `AnimatedGradientEffect`s: a pause, a sweep in and a sweep out. The app initializes
/// it, ticks it and shuts it down.
class AnimatedGradientEffectController final : public Object {
public:
    static constexpr float WAIT_TIME_S = 3.0f;
    static constexpr float TOTAL_ANIMATE_TIME_S = 0.65f;
    static constexpr float HALF_ANIMATE_TIME_S = TOTAL_ANIMATE_TIME_S / 2;

    /// Both do nothing while no controller is initialized.
    static void Register(const Ref<AnimatedGradientEffect>& effect);
    static void Unregister(const Ref<AnimatedGradientEffect>& effect);

    void Initialize();
    void Shutdown();
    void TickUpdate();

    /// Runs from -1 to 1 in each sweep.
    float Offset() const { return 1.0f - 2.0f * _timer / HALF_ANIMATE_TIME_S; }

private:
    using Mode = AnimatedGradientEffect::Mode;

    void EnterNextMode();

    std::vector<Ref<AnimatedGradientEffect>> _animatedGradients;
    Mode _mode = Mode::Disabled;
    float _timer = WAIT_TIME_S;
};

}  // namespace Tessark::UI
