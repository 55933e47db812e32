#pragma once

#include <cstdint>
#include <vector>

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

/// Opens the store on the arena's tabs, under the arena store's title. The scrim stands while the store
/// loads, and goes when it fails to.
void OpenStore(const Ref<WidgetDependencyContainer>& dependencies, const std::vector<uint64_t>& storeTabs,
               Predicate isShutdown);

}  // namespace Taviolo::LtaStateUtils
