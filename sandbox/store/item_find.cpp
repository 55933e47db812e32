// Where an item can be had: the store's offers and the campaign battles that hold it, and the achievements
// for the shards of a unit. The features that the sample player never unlocks are left out.

#include <algorithm>

#include "sandbox/core/handlers.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/store/shipments.h"
#include "sandbox/store/store_catalogue.h"

namespace Taviolo::Sandbox {
namespace {

bool Holds(const google::protobuf::RepeatedPtrField<ItemCountRange>& ranges, uint64_t itemId) {
    return std::ranges::any_of(ranges,
                               [itemId](const ItemCountRange& range) { return range.item_id() == itemId; });
}

void AddStoreItems(World& world, uint64_t itemId, ItemFindResponse& response) {
    const StoreResponse store = StoreOf(world);
    for (const StoreTab& tab : store.tabs()) {
        // A group tab repeats the offers of its own tabs.
        if (tab.item_size() == SPECIAL_OFFER_GROUP_STORE_ITEM_SIZE) {
            continue;
        }
        for (const StoreItem& item : tab.items()) {
            if (Holds(item.item_counts(), itemId)) {
                *response.add_store_items() = item;
            }
        }
    }
}

void AddCampaignBattles(World& world, uint64_t itemId, ItemFindResponse& response) {
    for (const Gamedata::Campaign* campaign : Gamedata::List(world.Data().Campaign())) {
        const auto maps = Gamedata::List(campaign->Maps());
        for (int32_t map = 0; map < maps.size(); ++map) {
            const auto nodes = Gamedata::List(maps[map]->Nodes());
            for (int32_t node = 0; node < nodes.size(); ++node) {
                for (int32_t battle = 0; battle < Gamedata::List(nodes[node]->Battles()).size(); ++battle) {
                    CampaignIdentifier id;
                    id.set_campaign_id(campaign->Id());
                    id.set_map_index(static_cast<uint64_t>(map));
                    id.set_node_index(static_cast<uint64_t>(node));
                    id.set_battle_index(static_cast<uint64_t>(battle));
                    const BattleNode described = DescribeBattle(world, id);
                    if (!Holds(described.possible_reward_ranges(), itemId)) {
                        continue;
                    }
                    CampaignRewardsPreview& preview = *response.add_campaigns();
                    *preview.mutable_campaign_identifier() = id;
                    for (const ItemCountRange& range : described.possible_reward_ranges()) {
                        *(range.loot_tag() == FIRST_TIME_REWARD ? preview.add_first_time_reward_ranges()
                                                                : preview.add_possible_reward_ranges()) =
                            range;
                    }
                }
            }
        }
    }
}

void ItemFind(World& world, const ItemFindRequest& request, ItemFindResponse& response) {
    const Gamedata::InventoryItem& item = world.ItemDef(request.item_id());
    AddStoreItems(world, request.item_id(), response);
    AddShipments(world, request.item_id(), response);
    AddCampaignBattles(world, request.item_id(), response);
    if (item.Type() == Gamedata::InventoryItemType::UnitPromotionMaterial) {
        response.add_player_activity_locations(LIFETIME_PLAYER_ACTIVITY);
    }
}
SANDBOX_READ("item_find", ItemFind);

}  // namespace
}  // namespace Taviolo::Sandbox
