#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Marks what a template means to put away wholly past an edge of the screen at times, as the battle's spell
/// tray, which slides below the screen between turns. Standing wholly past the edge, it shows nothing and
/// takes no tap, so the layout check does not name it off the screen; cut by the edge, it is named as
/// anything else is.
class PutAway final : public Component {};

}  // namespace Taviolo
