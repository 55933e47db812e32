#pragma once

#include "framework/tessark.h"

namespace Taviolo {

/// Asks tooltips to keep that much of the top of the screen free. An offset of 0 withdraws the source's
/// request.
struct DTooltipOffsetAction {
    float TopOffset = 0.0f;
    Ref<Object> Source{};
};

}  // namespace Taviolo
