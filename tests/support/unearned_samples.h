#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sandbox/core/world.h"

namespace Taviolo {

/// The letters in the player's inbox that nothing the player did, or could have done, explains, each told by
/// its id and why: one that neither holds items nor leads anywhere, which says that it gives what it does not
/// (every letter but the news of a place speaks of what it brings); and one from a club to a player who has
/// never been in one, and so has asked none for anything.
std::vector<std::string> UnearnedLetters(Sandbox::World& world, bool hasBeenInAClub);

/// The activities on the player's record that stand at some progress which the player has not made, for a
/// player who has done nothing yet: each told by its name and id. Those in `explained` count what the player
/// was given rather than did (the units held), or are handed out done.
std::vector<std::string> UnearnedProgress(Sandbox::World& world, const std::set<uint64_t>& explained);

}  // namespace Taviolo
