/*
 * Reads the item counts out of the server's world and compares them with the client's. The
 * comparison walks the server's items, so an item that only the client counts brings no finding.
 */
#include "support/held_items.h"

#include "engine/core/format.h"
#include "player/model/player_domain_controller.h"
#include "sandbox/core/inventory.h"
#include "sandbox/server.h"
#include "support/sample_gamedata.h"

namespace Taviolo {

std::map<uint64_t, int64_t> ItemsHeldOnTheServer(Sandbox::Server& server) {
    std::map<uint64_t, int64_t> held;
    server.Edit([&held](Sandbox::World& world) {
        for (const auto& item : world.Player().item_inventory()) {
            // Keyed by id, so an id listed twice in the inventory still gives one entry.
            held[item.id()] = Sandbox::CountOf(world, item.id());
        }
    });
    // Erasing an id that the player does not hold changes nothing.
    held.erase(Sample::PVE_ENERGY);
    held.erase(Sample::GRAND_ENERGY);
    return held;
}

std::vector<std::string> CountsOtherwiseThanTheServer(Sandbox::Server& server,
                                                      const PlayerDomainController& player) {
    std::vector<std::string> findings;
    for (const auto& [itemId, count] : ItemsHeldOnTheServer(server)) {
        if (const int64_t counted = player.GetItemCount(itemId); counted != count) {
            findings.push_back(
                Format("item {0}: the client counts {1}, the server holds {2}", itemId, counted, count));
        }
    }
    return findings;
}

}  // namespace Taviolo
