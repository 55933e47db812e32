#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sandbox/server.h"

namespace Taviolo {

class InventoryUtility;

/// Sets what `InventoryUtility` lets a player do to a unit against what the sandbox takes of the call that
/// the unit's screen then sends, for every unit of the game data: unlocking it, and promoting it from each
/// rarity, with the shards and the currency exact, one short, or with a step that takes no shards; training
/// it one level below the player's, at the player's and at the table's top, with the material exact and one
/// short; and buying each level of each of its abilities, with the ingredients there or one short and the
/// unit's level and gear tier met or one short. `tellClient` gives the client the sandbox's player record,
/// from which `rules` answers. A finding names the case and both answers:
/// "promote_unit of 1101, not owned, with every shard: the client refuses and the sandbox takes it".
std::vector<std::string> EligibilityDisagreements(
    Sandbox::Server& server, const InventoryUtility& rules,
    const std::function<void(const serverproto::Player& player)>& tellClient);

}  // namespace Taviolo
