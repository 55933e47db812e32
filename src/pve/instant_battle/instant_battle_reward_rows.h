#pragma once

#include <vector>

#include "proto/serverproto.h"

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class ItemFindTracker;
class PlayerDomainController;

/// The reward rows that both instant battle popups list, written once.
namespace InstantBattleRewardRows {

/// The rewards worth a row: those with a count, and every club exclusive one.
std::vector<Serverproto::InventoryItem> Listed(const Serverproto::InventoryDelta& delta,
                                               const GamedataDomainController& gamedataDc);
std::vector<Serverproto::InventoryItem> Listed(const std::vector<Serverproto::InventoryItem>& rewards,
                                               const GamedataDomainController& gamedataDc);

/// An item that the game data lacks leaves its row as it was. The item that the player is out to find shows
/// how far they have come.
void Bind(InventoryItemListItem& row, const Serverproto::InventoryItem& reward,
          const GamedataDomainController& gamedataDc, const ItemFindTracker& itemFindTracker,
          const PlayerDomainController& playerDc);

}  // namespace InstantBattleRewardRows

}  // namespace Taviolo
