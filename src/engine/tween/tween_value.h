#pragma once

#include <type_traits>

#include "engine/core/math.h"

namespace Engine {

/// Anything that can be tweened or keyframed, as up to four numbers. A single number fills all four, so that
/// `From(0.8f)` also serves for a scale.
struct TweenValue {
    TweenValue() = default;
    TweenValue(float value) : Numbers{value, value, value, value} {}
    TweenValue(Vector2 value) : Numbers{value.x, value.y, 0, 0} {}
    TweenValue(Vector3 value) : Numbers{value.x, value.y, value.z, 0} {}
    TweenValue(Vector4 value) : Numbers(value) {}
    TweenValue(Color value) : Numbers{value.r, value.g, value.b, value.a} {}
    TweenValue(Quaternion value) : Numbers{value.x, value.y, value.z, value.w} {}

    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, bool>) {
            return Numbers.x >= 0.5f;
        } else if constexpr (std::is_arithmetic_v<T>) {
            return Numbers.x;
        } else if constexpr (std::is_same_v<T, Vector2>) {
            return {Numbers.x, Numbers.y};
        } else if constexpr (std::is_same_v<T, Vector3>) {
            return Numbers.XYZ();
        } else {
            return {Numbers.x, Numbers.y, Numbers.z, Numbers.w};
        }
    }

    Vector4 Numbers;
};

}  // namespace Engine
