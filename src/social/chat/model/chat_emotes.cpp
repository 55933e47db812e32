/*
 * Asks the player's item count for each emote of the game data and leaves out those with none; the
 * result points to the game data's items.
 */
#include "social/chat/model/chat_emotes.h"

#include "engine/core/lists.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

std::vector<const Gamedata::InventoryItem*> GetChatEmotes(const GamedataDomainController& gamedata,
                                                          const PlayerDomainController& player) {
    return Lists::Filter(gamedata.GetEmotes(), [&](const Gamedata::InventoryItem* emote) {
        return player.GetItemCount(emote->Id()) > 0;
    });
}

}  // namespace Taviolo
