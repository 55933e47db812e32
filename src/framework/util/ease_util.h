#pragma once

/// Easing curves for animations that keep their own clock. All but the last stay at their end once the time
/// has run out.
namespace Tessark::EaseUtil {

using EaseFunction = float (*)(float currentTime, float startValue, float deltaValue, float totalDuration);

float EaseLinear(float currentTime, float startValue, float deltaValue, float totalDuration);
float EaseOutElastic(float currentTime, float startValue, float deltaValue, float totalDuration);
float EaseOutCubic(float currentTime, float startValue, float deltaValue, float totalDuration);
float EaseOutCirc(float currentTime, float startValue, float deltaValue, float totalDuration);
float EaseInOutSine(float currentTime, float startValue, float deltaValue, float totalDuration);
float EaseInOutCubic(float currentTime, float startValue, float deltaValue, float totalDuration);

}  // namespace Tessark::EaseUtil
