#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Marks what a template means to show faded at times, as an offer at half strength for a player who may not
/// take it, or a disabled button's greyed words. While it is faded, reading faint is the point: the layout
/// check does not ask its texts to stand out from their ground.
class FadedLook final : public Component {};

}  // namespace Taviolo
