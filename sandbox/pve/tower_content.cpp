// The towers' maps, nodes and rewards, and the statuses that the player keeps of them.

#include "sandbox/pve/tower_content.h"

#include <string>
#include <vector>

#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/event_content.h"
#include "sandbox/pve/campaign_content.h"

namespace Taviolo::Sandbox {
namespace {

// The key of the one record that holds the player's statuses for the maps of both towers, in a
// single list.
constexpr const char* STATUSES = "tower.statuses";
constexpr uint64_t TOWER_COINS = 4;
constexpr uint64_t TOWER_ENERGY = 52;
constexpr uint64_t TOLLA_SHARDS = 2002;

// The plan from which a map is made: the outer list of Foes has one entry for each node in
// climbing order, the inner one that node's enemies, and the last entry is the boss's. Level is
// the enemy level of the first node.
struct MapPlan {
    const char* Name;
    std::vector<std::vector<uint64_t>> Foes;
    uint64_t Level;
};

// Marks the reward as guaranteed whatever its tag, so a first-win reward differs from the others
// by its tag alone.
ItemCountRange Range(uint64_t itemId, uint32_t minimum, uint32_t maximum, LootTag tag = NONE) {
    ItemCountRange range;
    range.set_item_id(itemId);
    range.set_count_min(minimum);
    range.set_count_max(maximum);
    range.set_loot_tag(tag);
    range.set_guaranteed(true);
    return range;
}

/// A node's battle: its foes, named by floor, with coins for each and shards for the first win of the boss.
TowerNode MakeNode(const World& world, uint64_t towerId, uint64_t mapId, size_t index, const MapPlan& plan,
                   uint64_t entryCostId, uint64_t entryCost) {
    TowerNode node;
    // Packs tower, map and node into one number: node 5 of map 2 in tower 13001 becomes 13001205.
    // Ids stay distinct while a map has at most 100 nodes and a tower at most ten maps;
    // InstantBattleTowerEvent finds a node by this id.
    node.set_id(towerId * 1000 + mapId * 100 + index);
    BattleNode& battle = *node.mutable_battledata();
    const bool boss = index + 1 == plan.Foes.size();
    battle.set_name(boss ? std::string(plan.Name) + "_BOSS" : "TOWER_NODE_NAME");
    battle.set_description(boss ? "TOWER_NODE_BOSS_DESC" : "TOWER_NODE_DESC");
    battle.set_entry_cost_id(entryCostId);
    battle.set_entry_cost_count(entryCost);
    // Enemies gain one level per node, so the fifth node of a map planned at level 3 would stand
    // at level 7. StartBattle reads the level from here for the whole lineup.
    battle.mutable_enemy_stats()->set_level(plan.Level + index);
    battle.mutable_enemy_stats()->set_rarity(1);
    battle.mutable_enemy_stats()->set_gear_tier(1);
    // The index points into the node's enemies, so a boss must be listed first in its plan; -1
    // means that the node has no boss.
    battle.set_override_boss_index(boss ? 0 : -1);
    // The order is kept because an enemy's place in this list is how its wounds and its persistent
    // id are matched between battles.
    for (const uint64_t foe : plan.Foes[index]) {
        *battle.add_possible_enemies() = EnemyPreview(world, foe, plan.Level + index);
    }
    // Here the level is the floor counted from 1, not the enemies' level: the fifth floor pays 100
    // coins and 250 gold.
    const auto level = static_cast<uint32_t>(index + 1);
    *battle.add_possible_reward_ranges() = Range(TOWER_COINS, 20 * level, 20 * level);
    *battle.add_possible_reward_ranges() = Range(world.GoldId(), 50 * level, 50 * level);
    if (boss) {
        *battle.add_possible_reward_ranges() = Range(TOLLA_SHARDS, 5, 5, FIRST_TIME_REWARD);
    }
    return node;
}

TowerMap MakeMap(const World& world, uint64_t towerId, uint64_t mapId, const MapPlan& plan, TowerType type) {
    TowerMap map;
    map.mutable_id()->set_tower_id(towerId);
    // The map id doubles as the map's position in its tower, and TowerMapOf uses it as an index,
    // so maps must be added in the order of their ids, from 0.
    map.mutable_id()->set_map_id(mapId);
    map.set_tower_type(type);
    map.set_name_key(std::string(plan.Name) + "_NAME");
    map.set_description_key(std::string(plan.Name) + "_DESC");
    map.set_image("tower_art/" + std::to_string(towerId) + "_" + std::to_string(mapId));
    map.set_scene("env_tower_" + std::to_string(towerId) + "_" + std::to_string(mapId) + "/tower");
    const bool isEvent = type == TOWER_EVENT;
    for (size_t i = 0; i < plan.Foes.size(); ++i) {
        *map.add_nodes() =
            MakeNode(world, towerId, mapId, i, plan, isEvent ? TOWER_ENERGY : 0, isEvent ? 2 : 0);
    }
    // Two full runs earn the progression loot. On a standard tower's map before the last,
    // RefreshTower also refuses new runs from then on.
    map.set_required_completion_count(2);
    map.add_showcase_items(TOWER_COINS);
    map.add_showcase_items(TOLLA_SHARDS);
    // Grows with the map: 300 coins on map 0, 900 on map 2. Both ends of the range are equal, and
    // the claim pays the lower one.
    const auto coins = static_cast<uint32_t>(300 * (mapId + 1));
    *map.add_progression_rewards() = Range(TOWER_COINS, coins, coins);
    *map.add_progression_rewards() = Range(world.GemsId(), 50, 50);
    *map.add_progression_rewards() = Range(TOLLA_SHARDS, 10, 10);
    if (isEvent) {
        map.set_auto_complete_enabled(true);
        map.set_auto_complete_cost_id(world.GemsId());
        // Zero does not make it free: TowerEventAutoWin then adds up the entry costs of all the
        // map's nodes, so four nodes at 2 each come to 8 of the cost item.
        map.set_auto_complete_cost_count(0);
        map.set_milestone_reward_table_id(EMBER_MILESTONES_ID);
        map.set_shipment_def_id_override(0);
        map.set_hud_currency(TOWER_COINS);
    }
    return map;
}

struct TowerBook {
    std::vector<Tower> Towers;
};

const TowerBook& Book(const World& world) {
    // Built once, on the first call and from that call's world; later calls get the same book
    // whatever world they pass. The references and pointers that the lookups below hand out point
    // into it and stay valid because it is never changed.
    static const TowerBook book = [&world] {
        TowerBook made;
        const std::vector<MapPlan> standard = {
            {"TOWER_MAP_MOSS",
             {{MUDLING}, {MUDLING, MUDLING}, {CINDERLING}, {MUDLING, CINDERLING}, {GLOOMWYRM}},
             1},
            {"TOWER_MAP_EMBER",
             {{CINDERLING}, {CINDERLING, THORNLING}, {THORNLING, THORNLING}, {GLOOMWYRM}},
             3},
            {"TOWER_MAP_STORM",
             {{THORNLING},
              {THORNLING, CINDERLING},
              {MUDLING, THORNLING},
              {CINDERLING, CINDERLING},
              {THORNLING, MUDLING, CINDERLING},
              {GLOOMWYRM}},
             5}};
        Tower& tower = made.Towers.emplace_back();
        tower.set_def_id(STANDARD_TOWER_ID);
        tower.set_sort_order(1);
        for (size_t mapId = 0; mapId < standard.size(); ++mapId) {
            *tower.add_maps() = MakeMap(world, STANDARD_TOWER_ID, mapId, standard[mapId], STANDARD_TOWER);
        }
        // Adding this tower may move the first one in the vector, so the reference to the first
        // must not be used from here on.
        Tower& event = made.Towers.emplace_back();
        event.set_def_id(EMBER_TOWER_ID);
        event.set_sort_order(2);
        *event.add_maps() =
            MakeMap(world, EMBER_TOWER_ID, 0,
                    {"TOWER_MAP_FORGE",
                     {{CINDERLING}, {CINDERLING, CINDERLING}, {MUDLING, CINDERLING}, {GLOOMWYRM}},
                     2},
                    TOWER_EVENT);
        return made;
    }();
    return book;
}

/// Every player finds the first map of each tower open.
void OpenFirstMaps(World& world) {
    // The event's tower is included, and each tower must have at least one map for this to work.
    for (const Tower& tower : Book(world).Towers) {
        OpenTowerMap(world, tower.maps(0).id());
    }
}
SANDBOX_ON(NewPlayer, OpenFirstMaps);

}  // namespace

const std::vector<Tower>& AllTowers(const World& world) {
    return Book(world).Towers;
}

// A plain search by id that answers null, which lets LockedTowerMaps treat an unknown tower as one
// with nothing locked, while TowerMapOf turns the null into a refusal.
const Tower* FindTower(const World& world, uint64_t towerId) {
    for (const Tower& tower : Book(world).Towers) {
        if (tower.def_id() == towerId) {
            return &tower;
        }
    }
    return nullptr;
}

const TowerMap& TowerMapOf(const World& world, const TowerIdentifier& id) {
    const Tower* tower = FindTower(world, id.tower_id());
    CallOutUnless(tower != nullptr, NotFound, "no such tower");
    // Compared as unsigned 64-bit numbers before the id is narrowed to an int, so a huge id is
    // refused here instead of wrapping into a valid index.
    CallOutUnless(id.map_id() < static_cast<uint64_t>(tower->maps_size()), NotFound, "no such map");
    return tower->maps(static_cast<int>(id.map_id()));
}

TowerStatusResponse& TowerStatuses(World& world) {
    return world.Record<TowerStatusResponse>(STATUSES);
}

// The pointer leads into the player's own record, so what callers set through it is kept without a
// separate save.
TowerStatus* FindTowerStatus(World& world, const TowerIdentifier& id) {
    for (TowerStatus& status : *TowerStatuses(world).mutable_statuses()) {
        if (status.id().tower_id() == id.tower_id() && status.id().map_id() == id.map_id()) {
            return &status;
        }
    }
    return nullptr;
}

std::vector<TowerIdentifier> LockedTowerMaps(World& world, uint64_t towerId, size_t count) {
    std::vector<TowerIdentifier> locked;
    const Tower* tower = FindTower(world, towerId);
    if (tower == nullptr) {
        return locked;
    }
    for (const TowerMap& map : tower->maps()) {
        // Checked before a map is added, so a count of 0 gives an empty list.
        if (locked.size() == count) {
            break;
        }
        // A map is locked exactly when it has no status; there is no separate flag for it.
        if (FindTowerStatus(world, map.id()) == nullptr) {
            locked.push_back(map.id());
        }
    }
    return locked;
}

// Opening an open map returns its status untouched, so a repeated call loses no progress. The id
// is not checked against the book here, so callers must pass one that names a real map.
TowerStatus& OpenTowerMap(World& world, const TowerIdentifier& id) {
    if (TowerStatus* status = FindTowerStatus(world, id)) {
        return *status;
    }
    // The new status starts from the message's defaults: the run stands at node 0, with no
    // completions and a refresh time of 0, which holds back no new run.
    TowerStatus& status = *TowerStatuses(world).add_statuses();
    *status.mutable_id() = id;
    // Only the event's tower offers automatic completion; Advance turns it off when a run reaches
    // the top, and RefreshTower sets it again by this same test.
    status.set_auto_complete_enabled(id.tower_id() == EMBER_TOWER_ID);
    return status;
}

}  // namespace Taviolo::Sandbox
