#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Marks a framed box that a template means to leave room in, or the row or column whose background it is, as
/// the panel of a club's description, which holds the longest description a club may write however short
/// this one is. Its empty stretch is the point: the layout check does not name it as left empty. A box inside
/// it is judged on its own.
class LeavesRoom final : public Component {};

}  // namespace Taviolo
