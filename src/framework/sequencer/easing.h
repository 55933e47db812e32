#pragma once

namespace Tessark::Sequencer {

enum class Easing { Linear, InElastic, OutElastic, InBounce, OutBounce, InQuint };

/// The progress is not clamped.
namespace EasingUtil {
float GetEasedValue(float from, float to, float currentPercent, Easing easing);
float GetEasedValue01(float currentPercent, Easing easing);
}  // namespace EasingUtil

}  // namespace Tessark::Sequencer
