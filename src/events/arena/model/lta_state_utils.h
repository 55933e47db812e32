#pragma once

#include <cstdint>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Tessark {
class DispatchSystem;
class GameStateTransitionContext;
}  // namespace Tessark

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

/// Opens the chat on the channel that an arena screen's chat widget shows, where the player may act on the
/// players who write in it.
void OpenChat(DispatchSystem& dispatch, Serverproto::ChatChannelType channel);

/// Opens the arena's rules over whatever shows.
void OpenInfo(DispatchSystem& dispatch, const Message<Serverproto::LimitedTimeArena>& arena);

/// What enters the player's own milestones of an arena, whose rewards are the table
/// `milestoneRewardsTableId`.
Ref<GameStateTransitionContext> PersonalMilestones(uint64_t milestoneRewardsTableId);

/// What enters the inventory on its emotes, as an arena screen's emote button does.
Ref<GameStateTransitionContext> Emotes();

}  // namespace Taviolo::LtaStateUtils
