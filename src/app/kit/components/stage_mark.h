#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Marks what a screen lays over its stage to follow each unit, as a battle's health bars, which stand over
/// their units' heads and over the units behind them as the units themselves do. They are part of the stage
/// as it is drawn, and the layout check does not count them as hiding its units.
class StageMark final : public Component {};

}  // namespace Taviolo
