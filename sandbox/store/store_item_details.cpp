// What each offer of the store holds, with the odds of its grants, as the details popup shows them.

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

constexpr uint64_t HERO_CHEST_ID = 31010;
constexpr uint64_t BRINDLE_ID = 1001;
constexpr uint64_t TOLLA_ID = 1002;
constexpr uint64_t FALLING_STAR_RUNES_ID = 4001;
constexpr uint64_t GLIMMER_RUNES_ID = 4002;
constexpr uint64_t TRAINING_TONIC_ID = 42;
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

/// The chest also draws one bonus: rare runes now and then, and a tonic most of the time.
void AddBonusGrant(World& world, StoreItemResponse& response) {
    StoreItemGrant& bonus = AddGrant(response, "STORE_ODDS_BONUS_DRAW", 0.2525f);
    AddOption(bonus, TRAINING_TONIC_ID, 10, 30, 0.8766f);
    AddOption(bonus, world.GoldId(), 1000, 5000, 0.1184f);
    AddOption(bonus, FALLING_STAR_RUNES_ID, 1, 3, 0.0045f);
    AddOption(bonus, GLIMMER_RUNES_ID, 1, 1, 0.00005f);
}

/// The units that the chest's boost would raise, as they would stand after it.
void AddUnitUpgrades(World& world, StoreItemResponse& response) {
    for (const uint64_t unitId : {BRINDLE_ID, TOLLA_ID}) {
        const serverproto::Unit* owned = FindUnit(world, unitId);
        serverproto::Unit upgraded = owned ? *owned : MakeUnit(world, unitId);
        const serverproto::Unit preview =
            MakeUnit(world, unitId, upgraded.level() + UPGRADE_LEVELS, upgraded.rarity());
        *response.add_upgradeunits() = preview;
    }
}

void StoreItemDetails(World& world, const StoreItemRequest& request, StoreItemResponse& response) {
    const StoreResponse store = StoreOf(world);
    const StoreItem& item = Found(FindStoreItem(store, request.store_item_id()));
    response.set_title_loc_key(item.name_key());
    response.set_short_description_loc_key(item.subtitle_key());
    AddSureGrants(item, response);
    if (item.id() == HERO_CHEST_ID) {
        AddBonusGrant(world, response);
        AddUnitUpgrades(world, response);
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
