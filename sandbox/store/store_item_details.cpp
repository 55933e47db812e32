// What each offer of the store holds, with the odds of its grants, as the details popup shows them.

#include <optional>
#include <utility>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/unit_stats.h"
#include "sandbox/events/event_content.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t BRINDLE_ID = 1001;
constexpr uint64_t TOLLA_ID = 1002;
constexpr uint64_t UPGRADE_LEVELS = 5;

StoreItemGrant& AddGrant(StoreItemResponse& response, const char* title, float chance) {
    StoreItemGrant& grant = *response.add_grants();
    grant.set_title_loc_key(title);
    grant.set_percent_chance(chance);
    return grant;
}

void AddOption(StoreItemGrant& grant, uint64_t itemId, uint32_t least, uint32_t most, float chance) {
    StoreItemGrantOption& option = *grant.add_options();
    option.mutable_item()->set_item_id(itemId);
    option.mutable_item()->set_count_min(least);
    option.mutable_item()->set_count_max(most);
    option.mutable_item()->set_guaranteed(chance >= 1.0f);
    option.set_percent_chance(chance);
}

/// Each sure count of the offer is a grant of its own.
void AddSureGrants(const StoreItem& item, StoreItemResponse& response) {
    for (const ItemCountRange& range : item.item_counts()) {
        if (range.count_min() == range.count_max()) {
            AddOption(AddGrant(response, "", 1.0f), range.item_id(), range.count_min(), range.count_max(),
                      1.0f);
        }
    }
}

/// The units that the chest's boost would raise, as they would stand after it: their levels raised, and all
/// else, as their abilities, their gear and their stars, as the player has them.
void AddUnitUpgrades(World& world, StoreItemResponse& response) {
    for (const uint64_t unitId : {BRINDLE_ID, TOLLA_ID}) {
        const serverproto::Unit* owned = FindUnit(world, unitId);
        serverproto::Unit preview = owned ? *owned : MakeUnit(world, unitId);
        preview.set_level(preview.level() + UPGRADE_LEVELS);
        WorkOutStats(world, preview);
        *response.add_upgradeunits() = preview;
    }
}

void StoreItemDetails(World& world, const StoreItemRequest& request, StoreItemResponse& response) {
    const StoreResponse store = StoreOf(world);
    const StoreItem& item = Found(FindStoreItem(store, request.store_item_id()));
    response.set_title_loc_key(item.name_key());
    response.set_short_description_loc_key(item.subtitle_key());
    AddSureGrants(item, response);
    if (item.has_gifts()) {
        StoreItemGrant& gift = AddGrant(response, "STORE_ODDS_CLUB_GIFT", 1.0f);
        gift.set_is_club_gift(true);
        AddOption(gift, RAID_TICKETS_ID, CLUB_FEAST_RAID_TICKETS, CLUB_FEAST_RAID_TICKETS, 1.0f);
    }
    if (std::optional<HyperdriveProgressionInfo> progress = DriveProgressionOf(world, item)) {
        *response.mutable_progression_info() = std::move(*progress);
    }
    for (const StoreItemGrant& chance : ChanceGrantsOf(world, item)) {
        *response.add_grants() = chance;
    }
    if (item.id() == HERO_CHEST_ID) {
        AddUnitUpgrades(world, response);
    }
    for (const serverproto::Unit& boosted : UnitsBoostedBy(world, item)) {
        *response.add_upgradeunits() = boosted;
    }
    for (const ItemCountRange& range : item.item_counts()) {
        if (range.count_min() != range.count_max()) {
            AddOption(AddGrant(response, "", 1.0f), range.item_id(), range.count_min(), range.count_max(),
                      1.0f);
        }
    }
}
SANDBOX_RPC("store_item", StoreItemDetails);

}  // namespace
}  // namespace Taviolo::Sandbox
