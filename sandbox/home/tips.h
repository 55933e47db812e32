#pragma once

// The tips that introduce the game's features, unlocked as the player reaches the level of each, or as what
// a tip introduces opens.

#include <cstdint>
#include <string_view>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// For a player who has played on: the introductions of every level count as given, so that none comes again.
void MarkIntroductionsGiven(World& world);

/// Whether the tip of this group is yet to be given: it waits to be shown, or the level that brings it is
/// still to come.
bool IsTipStillToGive(World& world, uint64_t groupId);

/// Gives, once, the tips whose requirement is that one, of another kind than a level's: what it names has
/// just opened.
void IntroduceWith(World& world, std::string_view requirement);

}  // namespace Taviolo::Sandbox
