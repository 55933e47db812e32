#pragma once

// The invitations to a co-op battle that friends send the player.

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// Keeps an invitation as it is sent to the player: only one that was sent can be taken up, as it was sent,
/// until the time it was sent with, and only once. Call it wherever an invitation goes out, beside the
/// message that carries it.
void KeepSentInvite(World& world, const BattleInvite& invite);

}  // namespace Taviolo::Sandbox
