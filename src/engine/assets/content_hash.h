#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// The 128 bits that tell one version of a bundle from another. All zeros, the default, is no hash.
struct ContentHash {
    std::array<std::uint8_t, 16> Bytes{};

    static ContentHash Of(std::string_view content);
    /// From 32 hexadecimal digits.
    static std::optional<ContentHash> Parse(std::string_view text);

    bool IsValid() const { return *this != ContentHash{}; }
    std::string ToString() const;

    bool operator==(const ContentHash&) const = default;
};

}  // namespace Engine
