#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

/// The 32 layers that sort objects for cameras and lights.
namespace Layers {

inline constexpr int COUNT = 32;
inline constexpr int DEFAULT = 0;
inline constexpr int UI = 5;

/// The layer of that name ("Default", "UI") or number. Any other name takes a free layer the first time it
/// is asked for; -1 when none is left.
int FromName(std::string_view name);

}  // namespace Layers

/// A set of layers; all of them by default.
struct LayerMask {
    std::uint32_t Bits = ~0u;

    static constexpr LayerMask None() { return {0}; }
    static constexpr LayerMask Of(int layer) {
        return {layer >= 0 && layer < Layers::COUNT ? 1u << layer : 0u};
    }

    constexpr bool Contains(int layer) const { return (Bits & Of(layer).Bits) != 0; }
    constexpr LayerMask operator|(LayerMask other) const { return {Bits | other.Bits}; }
    constexpr LayerMask Without(LayerMask other) const { return {Bits & ~other.Bits}; }
    bool operator==(const LayerMask&) const = default;
};

/// Layer names separated by spaces; "all" and "none" are sets, and "-UI" takes a layer out.
bool ParseValue(std::string_view text, LayerMask& value);

}  // namespace Engine
