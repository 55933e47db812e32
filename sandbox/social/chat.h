#pragma once

#include <string>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// What the player's channels have said lately, for the reply of the player record.
void FillChatHistory(World& world, PlayerResponse& response);

/// The realm welcomes a new player by the name they have chosen: the first choice of a name takes back the
/// welcome of the starting name and says it again with the new one.
void WelcomeByChosenName(World& world);

/// An open challenge of that player's in the global channel, as another player's phone posts it, pushed to
/// the player's. Gives the post's id.
std::string PostAnOpenChallenge(World& world, const PlayerProfileSimple& poster);

}  // namespace Taviolo::Sandbox
