#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Marks a framed box that a template means to leave room in, as a panel that holds a short note now and a
/// list of what is to come later. Its empty stretch is the point: the layout check does not name it as left
/// empty.
class LeavesRoom final : public Component {};

}  // namespace Taviolo
