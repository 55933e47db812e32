/*
 * Computes a value between a start and a start plus delta for a given moment of an animation. Five
 * of the functions only supply a curve to one shared helper, which handles the two ends; the last
 * does its own arithmetic in two halves.
 */
#include "framework/util/ease_util.h"

#include <cmath>

#include "engine/core/scalar.h"

namespace Tessark::EaseUtil {
namespace {

using Engine::Math::PI;

/// `curve` maps the part of the time that has passed to the part of the way that is covered.
float Ease(float currentTime, float startValue, float deltaValue, float totalDuration,
           float (*curve)(float)) {
    // Returned before the division, so that a duration of 0 at time 0 gives the start and not a
    // NaN.
    if (currentTime == 0.0f) {
        return startValue;
    }
    const float progress = currentTime / totalDuration;
    return startValue + (progress >= 1.0f ? deltaValue : deltaValue * curve(progress));
}

}  // namespace

float EaseLinear(float currentTime, float startValue, float deltaValue, float totalDuration) {
    return Ease(currentTime, startValue, deltaValue, totalDuration, [](float u) { return u; });
}

float EaseOutElastic(float currentTime, float startValue, float deltaValue, float totalDuration) {
    return Ease(currentTime, startValue, deltaValue, totalDuration, [](float u) {
        constexpr float PERIOD = 0.3f;
        // Starts at 0, since the sine is -1 there, and overshoots on the way: at u = 0.15 it gives
        // about 1.35.
        return std::exp2(-10 * u) * std::sin((u - PERIOD / 4) * 2 * PI / PERIOD) + 1;
    });
}

float EaseOutCubic(float currentTime, float startValue, float deltaValue, float totalDuration) {
    return Ease(currentTime, startValue, deltaValue, totalDuration,
                [](float u) { return u * u * u - 3 * u * u + 3 * u; });
}

float EaseOutCirc(float currentTime, float startValue, float deltaValue, float totalDuration) {
    return Ease(currentTime, startValue, deltaValue, totalDuration,
                [](float u) { return std::sqrt(1 - (u - 1) * (u - 1)); });
}

float EaseInOutSine(float currentTime, float startValue, float deltaValue, float totalDuration) {
    return Ease(currentTime, startValue, deltaValue, totalDuration,
                [](float u) { return (1 - std::cos(PI * u)) / 2; });
}

float EaseInOutCubic(float currentTime, float startValue, float deltaValue, float totalDuration) {
    if (currentTime == 0.0f) {
        return startValue;
    }
    // Runs from 0 to 2. At 0.5 the first half covers 0.125 of 2; at 1.5 the second covers 1.875 of
    // 2. Nothing bounds it, so the curve climbs on past the end.
    const float halves = currentTime / (totalDuration * 0.5f);
    const float fromEnd = halves - 2;
    const float covered = halves < 1 ? halves * halves * halves : fromEnd * fromEnd * fromEnd + 2;
    return deltaValue / 2 * covered + startValue;
}

}  // namespace Tessark::EaseUtil
