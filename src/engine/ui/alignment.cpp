/*
 * Turns alignments and track directions into factors and axes, and insets rectangles by a padding
 * that can be read from text.
 */
#include "engine/ui/alignment.h"

namespace Engine {

float AlignmentFactor(Alignment alignment, Axis axis) {
    constexpr int PLACES_IN_A_ROW = 3;
    const int index = static_cast<int>(alignment);
    // Relies on the enum being declared row by row: LowerCenter is 7, so its column is 1 and its
    // row 2, which gives 0.5 across and 1 down.
    const int place = axis == Axis::Horizontal ? index % PLACES_IN_A_ROW : index / PLACES_IN_A_ROW;
    return static_cast<float>(place) * 0.5f;
}

Axis AxisOf(TrackDirection direction) {
    const bool isHorizontal =
        direction == TrackDirection::LeftToRight || direction == TrackDirection::RightToLeft;
    return isHorizontal ? Axis::Horizontal : Axis::Vertical;
}

bool IsReversed(TrackDirection direction) {
    return direction == TrackDirection::RightToLeft || direction == TrackDirection::TopToBottom;
}

Rect Padding::Shrink(const Rect& rect) const {
    return {rect.x + Left, rect.y + Bottom, rect.width - Left - Right, rect.height - Top - Bottom};
}

bool ParseValue(std::string_view text, Padding& value) {
    std::array<float, 4> numbers{};
    const std::optional<size_t> count = Math::ParseFloats(text, numbers);
    if (count != 1 && count != 2 && count != 4) {
        return false;
    }
    // Wrapping the index spreads a short list: "8 4" gives 8 to left and right (0 and 2) and 4 to
    // top and bottom (1 and 3).
    const auto number = [&](size_t index) { return numbers[index % *count]; };
    value = {.Left = number(0), .Right = number(2), .Top = number(1), .Bottom = number(3)};
    return true;
}

}  // namespace Engine
