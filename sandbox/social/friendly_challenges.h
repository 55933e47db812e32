#pragma once

// What a test may have the sandbox's friends do about friendly challenges.

#include <string>

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The friend at that place of the friends list challenges the player, as from a phone of their own: the
/// challenge stands in the list and its invite is pushed. Gives the challenge's id.
std::string FriendChallengesThePlayer(World& world, int friendIndex);

/// The friend at that place of the friends list comes online, as from a phone of their own: the notice is
/// pushed to a player who receives such notices, as the server keeps their setting.
void FriendComesOnline(World& world, int friendIndex);

/// The friend at that place of the friends list posts an open challenge in the global channel, which a tap
/// on the post takes up as a challenge to them. Gives the post's id.
std::string FriendPostsAnOpenChallenge(World& world, int friendIndex);

}  // namespace Taviolo::Sandbox
