/*
 * Turns progress into the height of an easing curve. Each family is written once, in its
 * gentle-start form; Eased finds family and form by arithmetic on the enumeration value and gets
 * the other two forms by mirroring. The blend between two values is unclamped, so overshooting
 * curves really pass their end.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cmath>

#include "engine/core/errors.h"
#include "engine/core/scalar.h"

namespace Engine {

namespace {

constexpr float BACK_OVERSHOOT = 1.70158f;
constexpr float ELASTIC_PERIOD = 0.3f;
constexpr float BOUNCE_STEEPNESS = 7.5625f;

float InSine(float t) {
    return 1 - std::cos(t * Math::PI / 2);
}

template <int EXPONENT>
float InPower(float t) {
    return std::pow(t, static_cast<float>(EXPONENT));
}

float InExpo(float t) {
    return std::exp2(10 * (t - 1));
}

float InCirc(float t) {
    return 1 - std::sqrt(1 - t * t);
}

float InElastic(float t) {
    return InExpo(t) * std::cos((1 - t) * 2 * Math::PI / ELASTIC_PERIOD);
}

// Stays below zero until t passes 1.70158 / 2.70158, about 0.63.
float InBack(float t) {
    return t * t * ((BACK_OVERSHOOT + 1) * t - BACK_OVERSHOOT);
}

// Four parabolic hops, each a quarter as high as the next; the last one is cut off at its top.
float InBounce(float t) {
    struct Hop {
        float end;
        float top;
        float height;
    };
    // The steepness is 2.75 squared, so each hop touches zero at its ends: the first falls by
    // 7.5625 * (0.125 / 2.75)^2 = 1/64, its whole height.
    constexpr float UNIT = 1 / 2.75f;
    constexpr std::array<Hop, 4> HOPS{{{0.25f * UNIT, 0.125f * UNIT, 1 / 64.0f},
                                       {0.75f * UNIT, 0.5f * UNIT, 1 / 16.0f},
                                       {1.75f * UNIT, 1.25f * UNIT, 1 / 4.0f},
                                       {1, 1, 1}}};
    for (const Hop& hop : HOPS) {
        if (t <= hop.end) {
            return hop.height - BOUNCE_STEEPNESS * (t - hop.top) * (t - hop.top);
        }
    }
    return 1;
}

// After Linear, the enumeration lists these families in this order, each in the order of Form.
constexpr std::array FAMILIES{InSine, InPower<2>, InPower<3>, InPower<4>, InPower<5>,
                              InExpo, InCirc,     InElastic,  InBack,     InBounce};
enum Form { IN, OUT, IN_OUT, FORM_COUNT };

}  // namespace

float Eased(Ease ease, float progress) {
    // Catches NaN too, and makes the start exact: InExpo(0) alone is 1/1024.
    if (!(progress > 0)) {
        return 0;
    }
    if (progress >= 1) {
        return 1;
    }
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    // OutCubic has index 7: 7 / 3 picks the third family, 7 % 3 picks OUT. Linear has index -1,
    // and -1 / 3 rounds to 0, so without the sign test it would be eased as a sine.
    if (index < 0 || !IsValidIndex(FAMILIES, index / FORM_COUNT)) {
        return progress;
    }
    const auto easeIn = FAMILIES[index / FORM_COUNT];
    switch (index % FORM_COUNT) {
        case IN:
            return easeIn(progress);
        case OUT:
            return 1 - easeIn(1 - progress);
        default:
            return progress < 0.5f ? easeIn(2 * progress) / 2 : 1 - easeIn(2 - 2 * progress) / 2;
    }
}

float Eased(Ease ease, float from, float to, float progress) {
    return Math::LerpUnclamped(from, to, Eased(ease, progress));
}

}  // namespace Engine
