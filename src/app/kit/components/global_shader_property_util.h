#pragma once

#include "engine/render/shader.h"
#include "framework/tessark.h"

/// The shader values that hold for the whole world.
namespace Taviolo::GlobalShaderPropertyUtil {

inline constexpr PropertyId SCRIM_COLOR = Shader::PropertyToId("_ScrimColor");

/// Multiplies the scenery, so that the units stand out from it.
inline void SetScrimColor(Color color) {
    Shader::SetGlobalColor(SCRIM_COLOR, color);
}

inline void ClearScrimColor() {
    SetScrimColor(Color::White());
}

inline void ClearAllProperties() {
    ClearScrimColor();
}

}  // namespace Taviolo::GlobalShaderPropertyUtil
