#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sandbox/server.h"

namespace Taviolo {

/// Whether the client's rules let the player craft one of the item with what `player` holds: what the gear
/// screen asks before it offers the craft.
using ClientCraftRule = std::function<bool(const serverproto::Player& player, uint64_t itemId)>;

/// Plays every recipe of the sandbox's game data against the client's rule: for each item with a recipe, and
/// for stocks made from its recipe tree (nothing; the tree opened one level deeper each time, down to the
/// items that have no recipe; each of those stocks less one of one item), asks the rule and has the sandbox
/// craft the item, which is undone afterwards. A finding is a stock on which the two disagree, as a craft
/// that the client offers and the server refuses:
/// "item 22012 from {22011 x 3, 1 x 40}: the client crafts it, the server refuses (not enough of item
/// 22011)".
std::vector<std::string> DisagreeingCrafts(Sandbox::Server& server, const ClientCraftRule& clientCrafts);

}  // namespace Taviolo
