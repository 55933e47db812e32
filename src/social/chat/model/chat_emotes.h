#pragma once

#include <vector>

#include "gamedata/tables.h"

namespace Taviolo {

class GamedataDomainController;
class PlayerDomainController;

/// The emotes that the player owns, in the game data's order: what a chat's emote keyboard offers.
std::vector<const Gamedata::InventoryItem*> GetChatEmotes(const GamedataDomainController& gamedata,
                                                          const PlayerDomainController& player);

}  // namespace Taviolo
