#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace Engine {

enum class Axis { Horizontal, Vertical };

inline constexpr Axis BOTH_AXES[] = {Axis::Horizontal, Axis::Vertical};

/// A vector's component on an axis.
constexpr float& Along(Vector2& vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}

constexpr float Along(const Vector2& vector, Axis axis) {
    return axis == Axis::Horizontal ? vector.x : vector.y;
}

constexpr Axis OtherAxis(Axis axis) {
    return axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
}

enum class Edge { Left, Right, Top, Bottom };

/// Where content lies in a rectangle that is larger than it.
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

/// 0, 0.5 or 1: from the left, or from the top.
float AlignmentFactor(Alignment alignment, Axis axis);

/// The way in which the value of a slider or a scroll bar grows.
enum class TrackDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

Axis AxisOf(TrackDirection direction);

/// Whether the value grows against its axis: leftwards or downwards.
bool IsReversed(TrackDirection direction);

/// Room kept free along the inside of a rectangle.
struct Padding {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;

    /// Both sides of the axis together.
    float Total(Axis axis) const { return axis == Axis::Horizontal ? Left + Right : Top + Bottom; }

    /// The left or the top side.
    float Front(Axis axis) const { return axis == Axis::Horizontal ? Left : Top; }

    Rect Shrink(const Rect& rect) const;
    bool operator==(const Padding&) const = default;
};

/// "all", "horizontal vertical" or "left top right bottom".
bool ParseValue(std::string_view text, Padding& value);

}  // namespace Engine
