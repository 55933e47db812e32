#pragma once

#include <cstdint>

#include "engine/core/color.h"

namespace Engine {

/// A colour with a byte for each channel, as pictures and vertices hold it. It converts to and from `Color`.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}
    Color32(Color color);

    operator Color() const;
    bool operator==(const Color32&) const = default;
};

/// Reads what a `Color` reads.
bool ParseValue(std::string_view text, Color32& value);

}  // namespace Engine
