/*
 * Maps the easing chosen in a sequence to the engine's curve and evaluates it between two values.
 */
#include "framework/sequencer/easing.h"

#include <array>

#include "engine/core/errors.h"
#include "engine/tween/ease.h"

namespace Tessark::Sequencer::EasingUtil {

using Engine::Ease;

float GetEasedValue(float from, float to, float currentPercent, Easing easing) {
    // In the order of `Easing`.
    static constexpr std::array EASES{Ease::Linear,   Ease::InElastic, Ease::OutElastic,
                                      Ease::InBounce, Ease::OutBounce, Ease::InQuint};
    const int index = static_cast<int>(easing);
    // An index outside the table falls back to Linear, so an enumerator added without an entry
    // here eases linearly. From 10 to 20 at 0.25, Linear gives 12.5.
    return Engine::Eased(Engine::IsValidIndex(EASES, index) ? EASES[index] : Ease::Linear, from, to,
                         currentPercent);
}

float GetEasedValue01(float currentPercent, Easing easing) {
    return GetEasedValue(0.0f, 1.0f, currentPercent, easing);
}

}  // namespace Tessark::Sequencer::EasingUtil
