#pragma once

#include "engine/core/color.h"

namespace Tessark::UI {

/// The grey of a disabled control's label, unless its template chooses another.
inline constexpr Engine::Color DISABLED_LABEL_COLOR{99 / 255.0f, 94 / 255.0f, 104 / 255.0f};

}  // namespace Tessark::UI
