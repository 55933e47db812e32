/*
 * Converts through Color in both directions, so clamping, rounding and accepted texts are the
 * same; a failed parse leaves the target as it was.
 */
#include "engine/core/color32.h"

namespace Engine {

Color32::Color32(Color color) {
    const std::array<uint8_t, 4> bytes = color.ToBytes();
    *this = {bytes[0], bytes[1], bytes[2], bytes[3]};
}

Color32::operator Color() const {
    return Color::FromBytes(r, g, b, a);
}

bool ParseValue(std::string_view text, Color32& value) {
    Color color;
    if (!ParseValue(text, color)) {
        return false;
    }
    value = color;
    return true;
}

}  // namespace Engine
