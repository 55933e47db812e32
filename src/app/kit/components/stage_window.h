#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Marks the gap of a screen through which the unit of its stage shows, where the screen moves the stage
/// aside with what it scrolls, as the gear screen's strip takes its unit along to its recipe tree. While the
/// gap stands whole on the screen the unit is meant to be seen, and the layout check names a panel, a bar or
/// an edge of the screen that hides it; scrolled off, the gap takes the unit away on purpose.
class StageWindow final : public Component {};

}  // namespace Taviolo
