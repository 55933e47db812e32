/*
 * Converts colours between floats, bytes, HSV and text. Output as bytes or hex goes through
 * ToByte, which clamps, while the floats themselves may lie outside 0 to 1. ParseValue tries '#'
 * digits, then the names, then plain numbers, and writes its result only on success.
 */
#include "engine/core/color.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <glm/gtx/color_space.hpp>

#include "engine/core/scalar.h"

namespace Engine {
namespace {

constexpr float BYTE_MAX = 255.0f;

// The names must be in lower case, as ParseValue lowers only the text that it compares with them.
constexpr std::pair<std::string_view, Color> NAMED_COLORS[] = {
    {"white", Color::White()},      {"black", Color::Black()},     {"clear", Color::Clear()},
    {"gray", Color::Gray()},        {"grey", Color::Gray()},       {"red", Color::Red()},
    {"green", Color::Green()},      {"blue", Color::Blue()},       {"yellow", Color::Yellow()},
    {"cyan", Color::Cyan()},        {"magenta", Color::Magenta()}, {"orange", {1.0f, 0.65f, 0.0f}},
    {"purple", {0.5f, 0.0f, 0.5f}},
};

std::uint8_t ToByte(float channel) {
    // Clamping first keeps the cast in range: 1.2 gives 255, -0.1 gives 0 and 0.2 gives 51.
    return static_cast<std::uint8_t>(Math::RoundToInt(Math::Clamp01(channel) * BYTE_MAX));
}

bool ParseHex(std::string_view digits, Color& value) {
    const bool isShort = digits.size() == 3 || digits.size() == 4;
    if (!isShort && digits.size() != 6 && digits.size() != 8) {
        return false;
    }
    const std::size_t width = isShort ? 1 : 2;
    // Alpha starts at 0xFF, so the forms without it are opaque.
    std::array<std::uint8_t, 4> bytes{0, 0, 0, 0xFF};
    for (std::size_t channel = 0; channel < digits.size() / width; ++channel) {
        const char* first = digits.data() + channel * width;
        // The end pointer shows whether the whole field was read: "1G" stops after one digit and
        // fails.
        if (std::from_chars(first, first + width, bytes[channel], 16).ptr != first + width) {
            return false;
        }
        // Doubles a short digit, as 0xA * 0x11 = 0xAA, so that "F" reaches 255.
        bytes[channel] *= isShort ? 0x11 : 1;
    }
    value = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

}  // namespace

Color Color::FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    return {r / BYTE_MAX, g / BYTE_MAX, b / BYTE_MAX, a / BYTE_MAX};
}

Color Color::FromHsv(float hue, float saturation, float value) {
    // The hue wraps, so 1.25 and -0.75 both become 0.25, which is 90 degrees.
    const glm::vec3 rgb = glm::rgbColor(glm::vec3(glm::fract(hue) * 360.0f, saturation, value));
    return {rgb.r, rgb.g, rgb.b};
}

std::array<std::uint8_t, 4> Color::ToBytes() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

std::string Color::ToHexRgb() const {
    return fmt::format("{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b));
}

std::string Color::ToHexRgba() const {
    return fmt::format("{}{:02X}", ToHexRgb(), ToByte(a));
}

Color Lerp(Color from, Color to, float t) {
    return LerpUnclamped(from, to, Math::Clamp01(t));
}

Color LerpUnclamped(Color from, Color to, float t) {
    return from + (to - from) * t;
}

bool ParseValue(std::string_view text, Color& value) {
    if (text.starts_with('#')) {
        return ParseHex(text.substr(1), value);
    }
    for (const auto& [name, color] : NAMED_COLORS) {
        if (std::ranges::equal(text, name, {}, [](unsigned char letter) { return std::tolower(letter); })) {
            value = color;
            return true;
        }
    }
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    if (Math::ParseFloats(text, channels).value_or(0) < 3) {
        return false;
    }
    // Relies on Color being exactly four floats in the order r, g, b, a; adding or reordering
    // fields would break it.
    value = std::bit_cast<Color>(channels);
    return true;
}

}  // namespace Engine
