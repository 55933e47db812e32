// Where an item can be had: the store's offers, the shipments, the campaign battles, the towers and the
// events that hold it, and the achievements for the shards of a unit.

#include <algorithm>
#include <optional>
#include <vector>

#include "sandbox/core/handlers.h"
#include "sandbox/events/event_content.h"
#include "sandbox/events/season_pass.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/pve/tower_content.h"
#include "sandbox/social/club_war.h"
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

bool MapHolds(const TowerMap& map, uint64_t itemId) {
    return Holds(map.progression_rewards(), itemId) ||
           std::ranges::any_of(map.nodes(), [itemId](const TowerNode& node) {
               return Holds(node.battledata().possible_reward_ranges(), itemId);
           });
}

/// A standard tower's maps are listed one by one; a tower event's only while the event is on, under the name
/// that the schedule gives its map.
void AddTowers(World& world, uint64_t itemId, ItemFindResponse& response) {
    const std::vector<TowerEvent> events = TowerEvents(world);
    for (const Tower& tower : AllTowers(world)) {
        for (const TowerMap& map : tower.maps()) {
            if (!MapHolds(map, itemId)) {
                continue;
            }
            if (map.tower_type() != TOWER_EVENT) {
                ItemFindTower& found = *response.add_towers();
                *found.mutable_tower_id() = map.id();
                found.set_tower_name(map.name_key());
                continue;
            }
            for (const TowerEvent& event : events) {
                const bool on = event.begin_timestamp() <= world.Now() && world.Now() < event.end_timestamp();
                for (const TowerEventMap& shown : event.maps()) {
                    if (on && shown.id().tower_id() == map.id().tower_id() &&
                        shown.id().map_id() == map.id().map_id()) {
                        ItemFindTower& found = *response.add_tower_events();
                        *found.mutable_tower_id() = map.id();
                        found.set_tower_name(shown.name());
                    }
                }
            }
        }
    }
}

/// The first tier of the event whose battle or chest holds the item; none when no tier does.
std::optional<uint64_t> TierHolding(const serverproto::Event& event, uint64_t itemId) {
    for (const EventTier& tier : event.tiers()) {
        if (Holds(tier.battle_node().possible_reward_ranges(), itemId) ||
            Holds(tier.reward_chest().possible_rewards(), itemId)) {
            return tier.id().tier_index();
        }
    }
    return std::nullopt;
}

/// The events that have not ended, those still to begin too: their rows say when they open.
void AddEvents(World& world, const std::vector<serverproto::Event>& events, uint64_t itemId,
               google::protobuf::RepeatedPtrField<EventIdentifier>& found) {
    for (const serverproto::Event& event : events) {
        const std::optional<uint64_t> tier = TierHolding(event, itemId);
        if (!tier || event.end_timestamp() <= world.Now()) {
            continue;
        }
        EventIdentifier& id = *found.Add();
        id.set_event_content_id(event.content_id());
        id.set_tier_index(*tier);
    }
}

/// Whether a level of the running season gives the item, in any of its tracks.
bool SeasonLevelsHold(const World& world, uint64_t itemId) {
    const Gamedata::PassportSeason* season = ActivePassportSeason(world);
    if (season == nullptr) {
        return false;
    }
    const auto holds = [itemId](const auto* rewards) {
        return std::ranges::any_of(Gamedata::List(rewards), [itemId](const Gamedata::ItemCount* reward) {
            return reward->ItemId() == itemId;
        });
    };
    return std::ranges::any_of(
        Gamedata::List(season->LevelRewards()), [&](const Gamedata::PassportSeasonLevelRewards* level) {
            return holds(level->Free()) || holds(level->Premium()) || holds(level->Platinum());
        });
}

bool RewardsHold(const google::protobuf::RepeatedPtrField<InventoryItem>& rewards, uint64_t itemId) {
    return std::ranges::any_of(rewards,
                               [itemId](const InventoryItem& reward) { return reward.id() == itemId; });
}

/// Whether a screen of activities lists the kind: the day's tasks, the achievements or the season's tasks.
/// The arena's stars of the day and a campaign map's choices of reward are claimed where they are earned.
bool IsListedOnAScreenOfActivities(PlayerActivityType type) {
    switch (type) {
        case LIFETIME_PLAYER_ACTIVITY:
        case DAILY_PLAYER_ACTIVITY:
        case DAILY_COMPLETE_ALL:
        case DAILY_WATCH_AD_PLAYER_ACTIVITY:
        case SEASONAL_PLAYER_ACTIVITY:
        case SEASONAL_FREE_PLAYER_ACTIVITY:
            return true;
        default:
            return false;
    }
}

/// The kinds of the player's activities whose rewards, or one of whose choices of reward, hold the item, each
/// once, of those that a screen of activities lists.
void AddActivities(World& world, uint64_t itemId, ItemFindResponse& response) {
    for (const PlayerActivity& activity : world.Player().activities()) {
        if (!IsListedOnAScreenOfActivities(activity.type())) {
            continue;
        }
        const bool holds = RewardsHold(activity.rewards(), itemId) ||
                           std::ranges::any_of(activity.reward_choices(), [itemId](const auto& choice) {
                               return RewardsHold(choice.rewards(), itemId);
                           });
        if (holds && std::ranges::find(response.player_activity_locations(), activity.type()) ==
                         response.player_activity_locations().end()) {
            response.add_player_activity_locations(activity.type());
        }
    }
}

void ItemFind(World& world, const ItemFindRequest& request, ItemFindResponse& response) {
    // An item that the game data lacks is found nowhere: the search is refused.
    world.ItemDef(request.item_id());
    AddStoreItems(world, request.item_id(), response);
    AddShipments(world, request.item_id(), response);
    AddCampaignBattles(world, request.item_id(), response);
    AddEvents(world, DailyEvents(world), request.item_id(), *response.mutable_daily_events());
    AddEvents(world, ScheduledEvents(world), request.item_id(), *response.mutable_scheduled_events());
    AddTowers(world, request.item_id(), response);
    response.set_passport_season_level_rewards(SeasonLevelsHold(world, request.item_id()));
    response.set_club_war(WarRewardsHold(world, request.item_id()));
    AddActivities(world, request.item_id(), response);
}
SANDBOX_READ("item_find", ItemFind);

}  // namespace
SANDBOX_FEATURE(ItemFind, "item_find");

}  // namespace Taviolo::Sandbox
