// The emote deck: the emotes that a player brings to battles against other players.

#include "engine/core/lists.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"

namespace Taviolo::Sandbox {
namespace {

constexpr size_t DECK_SIZE = 5;
/// Every player starts with a full deck: wave, cheer, thumbs up, oops and laugh.
const std::vector<uint64_t> STARTER_EMOTES{5001, 5002, 5003, 5004, 21101};

void GiveStarterEmotes(World& world) {
    for (const uint64_t emoteId : STARTER_EMOTES) {
        Grant(world, nullptr, emoteId);
        world.Player().add_emote_deck(emoteId);
    }
}
SANDBOX_ON(NewPlayer, GiveStarterEmotes);

/// A slot holds an emote that the player owns, or 0; no emote is in two slots.
void EquipEmote(World& world, const EquipEmoteRequest& request, EquipEmoteResponse& response) {
    CallOutUnless(static_cast<size_t>(request.emote_deck_size()) == DECK_SIZE, BadRequest,
                  "a deck of another size");
    std::vector<uint64_t> seen;
    for (const uint64_t emoteId : request.emote_deck()) {
        if (emoteId == 0) {
            continue;
        }
        CallOutUnless(world.ItemDef(emoteId).Type() == Gamedata::InventoryItemType::Emote, BadRequest,
                      "not an emote");
        CallOutUnless(CountOf(world, emoteId) >= 1, BadRequest, "an emote that the player lacks");
        CallOutUnless(!Lists::Contains(seen, emoteId), BadRequest, "an emote in two slots");
        seen.push_back(emoteId);
    }
    *world.Player().mutable_emote_deck() = request.emote_deck();
    *response.mutable_emote_deck() = request.emote_deck();
}
SANDBOX_CHANGE("equip_emote", EquipEmote);

}  // namespace
}  // namespace Taviolo::Sandbox
