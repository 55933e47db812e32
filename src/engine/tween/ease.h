#pragma once

namespace Engine {

/// The standard easing curves. `In` starts gently, `Out` ends gently.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The curve's height at `progress`, which is clamped to 0..1. It is exactly 0 and 1 at the ends; elastic and
/// back curves overshoot in between.
float Eased(Ease ease, float progress);

/// The value `progress` of the way from `from` to `to` along the curve.
float Eased(Ease ease, float from, float to, float progress);

}  // namespace Engine
