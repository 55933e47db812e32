#pragma once

#include "engine/scene/component.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Marks a place of a screen where something comes and goes as play goes on, as a battle's hand, which hides
/// between turns and slides back in as the player's turn begins. A line that passes over the screen, as an
/// alert, keeps clear of the place whether it shows now or not: it would stand over what the player is about
/// to tap once it comes back.
class KeptClear final : public Component {};

/// Marks where a screen means an alert over it to stand, about the place's middle and no wider than it, as a
/// battle's strip between its buttons at the top and the bars over its units: the one band of a fight that no
/// unit crosses as it strikes and comes back. Where the place is clear, the line stands there before any
/// height of its own template. What the screen lets the line pass over (`overlaps="AlertTextView"`), as the
/// store's row of tabs, which shows no words, leaves the place clear.
class AlertPlace final : public Component {};

}  // namespace Taviolo
