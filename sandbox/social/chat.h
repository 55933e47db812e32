#pragma once

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// What the player's channels have said lately, for the reply of the player record.
void FillChatHistory(World& world, PlayerResponse& response);

}  // namespace Taviolo::Sandbox
