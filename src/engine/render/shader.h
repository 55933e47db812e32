#pragma once

#include <string_view>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace Engine {

/// The number of a material property's name: `static const PropertyId TINT = Shader::PropertyToId("_Color")`.
using PropertyId = int;

/// The shaders are built in and chosen by name. docs/art.md lists the properties that each reads.
namespace Shader {

inline constexpr std::string_view LIT = "Tessark/Lit";
inline constexpr std::string_view UNIT = "Tessark/Unit";
inline constexpr std::string_view UNLIT = "Tessark/Unlit";
inline constexpr std::string_view GRID_PLANE = "Tessark/GridPlane";
inline constexpr std::string_view UI = "Tessark/UI";
/// The red of the widget's colour is its saturation: (0, 1, 1) draws it grey, white in full colour.
inline constexpr std::string_view UI_GRAYSCALE = "Tessark/UI/Grayscale";
/// Sweeps two colours along the second texture coordinate.
inline constexpr std::string_view UI_GRADIENT = "Tessark/UI/Gradient";
inline constexpr std::string_view TEXT = "Tessark/Text";

constexpr PropertyId PropertyToId(std::string_view name) {
    constexpr unsigned FNV_BASIS = 2166136261U;
    constexpr unsigned FNV_PRIME = 16777619U;
    unsigned hash = FNV_BASIS;
    for (const char letter : name) {
        hash = (hash ^ static_cast<unsigned char>(letter)) * FNV_PRIME;
    }
    return static_cast<PropertyId>(hash);
}

/// A global is the value of a property for every material that does not set it.
void SetGlobalFloat(PropertyId id, float value);
void SetGlobalVector(PropertyId id, Vector4 value);
void SetGlobalColor(PropertyId id, Color value);
Color GetGlobalColor(PropertyId id);

}  // namespace Shader
}  // namespace Engine
