/*
 * Interpolates, wraps, rounds and parses single floats. No state is kept here: `SmoothDamp` leaves
 * its velocity with the caller, who hands it back at the next step. `PingPong` and the angle
 * functions rest on `Repeat`, and the three roundings share one saturating cast.
 */
#include "engine/core/scalar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace Engine::Math {
namespace {

constexpr float FULL_TURN = 360.0f;

int SaturateToInt(double whole) {
    if (std::isnan(whole)) {
        return 0;
    }
    using Limits = std::numeric_limits<int>;
    // Casting a real number beyond `int` is undefined, so it is clamped first, as a `double`,
    // which holds both limits exactly.
    return static_cast<int>(Clamp<double>(whole, Limits::min(), Limits::max()));
}

}  // namespace

float InverseLerp(float from, float to, float value) {
    // The ends may run downward: from 10 to 0, the value 2.5 gives -7.5 / -10 = 0.75.
    return from == to ? 0.0f : Clamp01((value - from) / (to - from));
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3.0f - 2.0f * t));
}

float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const float stiffness = 2.0f / std::max(smoothTime, EPSILON);
    // This is the spring's exact solution over the step, not a sum of small pushes, so a long step
    // does not blow up.
    const float decay = std::exp(-stiffness * deltaTime);
    const float offset = current - target;
    const float travel = (velocity + stiffness * offset) * deltaTime;
    const float nextOffset = (offset + travel) * decay;
    // A change of sign means that the step crossed the target; it then stops there.
    const bool overshoots = offset * nextOffset < 0.0f;
    velocity = overshoots ? 0.0f : (velocity - stiffness * travel) * decay;
    return overshoots ? target : target + nextOffset;
}

float Repeat(float value, float length) {
    // For -30 and 360 the floor is -1, which gives 330. The clamp catches results that rounding
    // pushes just outside.
    return length > 0.0f ? Clamp(value - std::floor(value / length) * length, 0.0f, length) : 0.0f;
}

float PingPong(float value, float length) {
    // With a length of 2, 2.5 gives 2 - |2.5 - 2| = 1.5, already on the way back.
    return length - std::abs(Repeat(value, 2.0f * length) - length);
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, FULL_TURN);
    // From 10 to 350 the turn is 340, so -20 is shorter.
    return turn > FULL_TURN / 2.0f ? turn - FULL_TURN : turn;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

bool Approximately(float a, float b) {
    constexpr float RELATIVE_TOLERANCE = 1e-6f;
    const float tolerance = RELATIVE_TOLERANCE * std::max(std::abs(a), std::abs(b));
    // The lower bound lets two zeros pass the strict comparison.
    return std::abs(a - b) < std::max(tolerance, std::numeric_limits<float>::min());
}

int RoundToInt(float value) {
    return SaturateToInt(std::nearbyint(value));
}

int FloorToInt(float value) {
    return SaturateToInt(std::floor(value));
}

int CeilToInt(float value) {
    return SaturateToInt(std::ceil(value));
}

std::optional<std::size_t> ParseFloats(std::string_view text, std::span<float> values) {
    constexpr std::string_view SEPARATORS = " ,\t\r\n";
    std::size_t count = 0;
    std::size_t start = text.find_first_not_of(SEPARATORS);
    while (start != std::string_view::npos) {
        const std::size_t end = std::min(text.find_first_of(SEPARATORS, start), text.size());
        float value = 0.0f;
        const auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, value);
        // `from_chars` also reads "inf" and "nan", hence the test for finite values. Numbers read
        // before a failure stay in `values`.
        if (error != std::errc{} || stop != text.data() + end || !std::isfinite(value) ||
            count == values.size()) {
            return std::nullopt;
        }
        values[count++] = value;
        start = text.find_first_not_of(SEPARATORS, end);
    }
    return count;
}

}  // namespace Engine::Math
