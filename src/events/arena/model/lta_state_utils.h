#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Tessark::UI {
class WidgetDependencyContainer;
}

namespace Taviolo::LtaStateUtils {

/// Goes to the screen that fits the arena's phase: its celebration, its preview, or else its squad.
void Enter(const Ref<WidgetDependencyContainer>& dependencies,
           const Message<Serverproto::LimitedTimeArena>& arena);

/// Fetches the player's statuses, and then shows the top placement even if that failed.
void EnterCelebrateForTopPlacement(const Ref<WidgetDependencyContainer>& dependencies,
                                   const Message<Serverproto::LimitedTimeArena>& arena, Predicate isShutdown);

}  // namespace Taviolo::LtaStateUtils
