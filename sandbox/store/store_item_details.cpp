// What each offer of the store holds, with the odds of its grants, as the details popup shows them.

#include <optional>
#include <utility>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

// The returned reference points into the reply itself, so the caller can go on to set flags or add
// options on it. An empty title is passed for plain item counts.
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
    // Guaranteed follows from the chance: 1.0 sets it, 0.25 does not.
    option.mutable_item()->set_guaranteed(chance >= 1.0f);
    option.set_percent_chance(chance);
}

/// Each sure count of the offer is a grant of its own.
void AddSureGrants(const StoreItem& item, StoreItemResponse& response) {
    for (const ItemCountRange& range : item.item_counts()) {
        // A count of 5 to 5 is sure and goes in here; 5 to 10 waits for the last loop of
        // StoreItemDetails.
        if (range.count_min() == range.count_max()) {
            AddOption(AddGrant(response, "", 1.0f), range.item_id(), range.count_min(), range.count_max(),
                      1.0f);
        }
    }
}

void StoreItemDetails(World& world, const StoreItemRequest& request, StoreItemResponse& response) {
    // The offer below is looked up in this local, which has to outlive every use of it.
    const StoreResponse store = StoreOf(world);
    const StoreItem& item = Found(FindStoreItem(store, request.store_item_id()));
    response.set_title_loc_key(item.name_key());
    response.set_short_description_loc_key(item.subtitle_key());
    // Grants are appended, so the order of these steps is their order in the reply: sure counts,
    // club gift, chances, then ranges.
    AddSureGrants(item, response);
    if (item.has_gifts()) {
        StoreItemGrant& gift = AddGrant(response, "STORE_ODDS_CLUB_GIFT", 1.0f);
        gift.set_is_club_gift(true);
        AddOption(gift, RAID_TICKETS_ID, CLUB_FEAST_RAID_TICKETS, CLUB_FEAST_RAID_TICKETS, 1.0f);
    }
    // Without progress to show, the field stays unset rather than being filled with an empty
    // record.
    if (std::optional<HyperdriveProgressionInfo> progress = DriveProgressionOf(world, item)) {
        *response.mutable_progression_info() = std::move(*progress);
    }
    for (const StoreItemGrant& chance : ChanceGrantsOf(world, item)) {
        *response.add_grants() = chance;
    }
    for (const serverproto::Unit& boosted : UnitsBoostedBy(world, item)) {
        *response.add_upgradeunits() = boosted;
    }
    // Only the amount varies here: 5 to 10 becomes one option with those bounds, still at chance
    // 1.0 and so marked guaranteed.
    for (const ItemCountRange& range : item.item_counts()) {
        if (range.count_min() != range.count_max()) {
            AddOption(AddGrant(response, "", 1.0f), range.item_id(), range.count_min(), range.count_max(),
                      1.0f);
        }
    }
}
SANDBOX_READ("store_item", StoreItemDetails);

}  // namespace
}  // namespace Taviolo::Sandbox
