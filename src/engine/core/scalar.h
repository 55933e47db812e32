#pragma once

#include <array>
#include <bit>
#include <numbers>
#include <optional>
#include <span>
#include <string_view>

/// Helpers for single numbers. Angles are in degrees.
namespace Engine::Math {

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;
/// Lengths below this count as zero.
inline constexpr float EPSILON = 1e-5f;

/// Unlike `std::clamp`, this is defined when `min > max`: a value below `min` gives `min`. So does a value
/// that is not a number, so that a share worked out from nothing (0 / 0) draws as none.
template <class T>
constexpr T Clamp(T value, T min, T max) {
    if (!(value >= min)) {
        return min;
    }
    return value > max ? max : value;
}

constexpr float Clamp01(float value) {
    return Clamp(value, 0.0f, 1.0f);
}
/// 1 for zero and above, otherwise -1.
constexpr float Sign(float value) {
    return value >= 0.0f ? 1.0f : -1.0f;
}
constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float Lerp(float from, float to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two ends, from 0 to 1; 0 when the ends are equal.
float InverseLerp(float from, float to, float value);
float SmoothStep(float from, float to, float t);
float MoveTowards(float current, float target, float maxDelta);
/// One step of a critically damped spring that reaches `target` in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
/// Wraps into [0, length]; 0 when the length is not positive.
float Repeat(float value, float length);
float PingPong(float value, float length);
/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);
float LerpAngle(float from, float to, float t);
bool Approximately(float a, float b);

/// Halves go to the even neighbour. These three saturate, and give 0 for NaN.
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);

/// Reads finite numbers separated by spaces or commas, and says how many there were. Gives nothing when
/// the text holds anything else, or more numbers than fit.
std::optional<std::size_t> ParseFloats(std::string_view text, std::span<float> values);

/// Reads a struct of nothing but floats from one number for each.
template <class Floats>
bool ParseAllFloats(std::string_view text, Floats& value) {
    std::array<float, sizeof(Floats) / sizeof(float)> numbers{};
    if (ParseFloats(text, numbers) != numbers.size()) {
        return false;
    }
    value = std::bit_cast<Floats>(numbers);
    return true;
}

}  // namespace Engine::Math
