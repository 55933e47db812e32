// Towers: the maps and statuses, runs begun anew, battles fought node by node, automatic wins, the loot of a
// map completed often enough, and the instant battles of a tower event's beaten nodes.

#include <algorithm>

#include "engine/core/saturating.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/player_rules.h"
#include "sandbox/events/event_content.h"
#include "sandbox/home/activities.h"
#include "sandbox/player/squads.h"
#include "sandbox/pve/campaign_content.h"
#include "sandbox/pve/tower_content.h"

namespace Taviolo::Sandbox {
namespace {

/// The battle that has been started and not yet reported: its map and its squad, in order.
constexpr const char* UNDER_WAY = "tower.battle";
/// The persistent id of a node's first enemy; the others follow it in the order of the node's enemies. The
/// squad's own count up from 1.
constexpr uint32_t FIRST_ENEMY_PERSISTENT_ID = 101;

/// What a lost battle left of the node's enemy at that place in its list; null for one at full health.
UnitBattleState* EnemyStateAt(TowerStatus& status, uint32_t place) {
    auto* states = status.mutable_unit_states();
    const auto found = std::ranges::find_if(*states, [place](const UnitBattleState& state) {
        return state.is_enemy() && state.battle_index() == place;
    });
    return found != states->end() ? &*found : nullptr;
}

/// What a lost battle left of the enemy of that result, kept for the next battle on the node.
void KeepTheWounds(TowerStatus& status, const google::protobuf::RepeatedPtrField<EnemyUnitPreview>& foes,
                   const UnitBattleResult& result) {
    const uint64_t place = result.persistent_id() - FIRST_ENEMY_PERSISTENT_ID;
    if (place >= static_cast<uint64_t>(foes.size())) {
        return;
    }
    UnitBattleState* known = EnemyStateAt(status, static_cast<uint32_t>(place));
    UnitBattleState& state = known != nullptr ? *known : *status.add_unit_states();
    state.set_is_enemy(true);
    state.set_battle_index(static_cast<uint32_t>(place));
    state.set_definition_id(foes.Get(static_cast<int>(place)).content_id());
    state.set_is_alive(result.is_alive());
    state.set_health_percent(ReportedHealth(result));
}

/// A node beaten takes its enemies' wounds with it: the next node's stand at full health.
void ForgetTheEnemies(TowerStatus& status) {
    auto* states = status.mutable_unit_states();
    states->erase(std::remove_if(states->begin(), states->end(),
                                 [](const UnitBattleState& state) { return state.is_enemy(); }),
                  states->end());
}

/// Refuses, as a client fault, a call on a map whose screens are not open to the player: a tower event's are
/// the scheduled events', a standard tower's the towers'.
void CallOutUnlessTowerOpen(World& world, const TowerMap& map) {
    CallOutUnlessOpen(world, map.tower_type() == TOWER_EVENT ? Gamedata::LockableFeature::ScheduledEvents
                                                             : Gamedata::LockableFeature::Tower);
}

bool Matches(const TowerIdentifier& left, const TowerIdentifier& right) {
    return left.tower_id() == right.tower_id() && left.map_id() == right.map_id();
}

/// Every standard tower, or those asked for by id, a tower event's among them: its maps come with the event.
void GetTowers(World& world, const TowerRequest& request, TowerResponse& response) {
    for (const Tower& tower : AllTowers(world)) {
        const bool asked = request.towers_def_ids().empty()
                               ? tower.maps(0).tower_type() == STANDARD_TOWER
                               : std::ranges::find(request.towers_def_ids(), tower.def_id()) !=
                                     request.towers_def_ids().end();
        if (asked) {
            *response.add_towers() = tower;
        }
    }
}
SANDBOX_READ("tower", GetTowers);

void GetTowerStatuses(World& world, const TowerStatusRequest& request, TowerStatusResponse& response) {
    for (const TowerStatus& status : TowerStatuses(world).statuses()) {
        const bool asked =
            request.towers().empty() ||
            std::ranges::any_of(request.towers(), [&](const auto& id) { return Matches(id, status.id()); });
        if (asked) {
            *response.add_statuses() = status;
        }
    }
}
SANDBOX_READ("tower_status", GetTowerStatuses);

TowerStatus& OpenStatus(World& world, const TowerIdentifier& id) {
    TowerMapOf(world, id);
    TowerStatus* status = FindTowerStatus(world, id);
    CallOutUnless(status != nullptr, BadRequest, "the map is locked");
    return *status;
}

/// The map of a call made for one kind of tower: a standing tower's battle or automatic win is free, so one
/// asked of an event tower's map would skip the event's costs.
const TowerMap& MapOfKind(const World& world, const TowerIdentifier& id, TowerType kind) {
    const TowerMap& map = TowerMapOf(world, id);
    CallOutUnless(map.tower_type() == kind, BadRequest,
                  kind == TOWER_EVENT ? "not an event tower" : "not a standing tower");
    return map;
}

/// A run begins anew at the first node; a standard tower's only once its timer has run out, and, on a map
/// before the tower's last, only until it has been completed as often as its loot asks: its runs are then
/// over and the next map waits behind its loot.
void RefreshTower(World& world, const RefreshTowerRequest& request, RefreshTowerResponse&) {
    const TowerMap& map = TowerMapOf(world, request.id());
    CallOutUnlessTowerOpen(world, map);
    TowerStatus& status = OpenStatus(world, request.id());
    CallOutUnless(!map.restarts_disabled(), BadRequest, "restarts are disabled");
    if (map.tower_type() == STANDARD_TOWER) {
        const Tower* tower = FindTower(world, request.id().tower_id());
        const bool isLastMap =
            tower != nullptr && request.id().map_id() + 1 == static_cast<uint64_t>(tower->maps_size());
        CallOutUnless(isLastMap || status.times_completed() < map.required_completion_count(), BadRequest,
                      "the map's runs are over");
        RefuseUnless(status.refresh_timestamp() <= world.Now(), BadRequest, "the timer is running");
        status.set_refresh_timestamp(world.Now() + TOWER_REFRESH_S);
    }
    status.set_current_node(0);
    status.clear_unit_states();
    status.set_auto_win_used(false);
    status.set_auto_complete_enabled(request.id().tower_id() == EMBER_TOWER_ID);
}
SANDBOX_CHANGE("refresh_tower", RefreshTower);

/// Moves the run past the node just beaten; a run that reaches the top counts as a completion.
void Advance(World& world, const TowerMap& map, TowerStatus& status, InventoryDelta* delta) {
    const uint64_t index = status.current_node();
    ForgetTheEnemies(status);
    GrantSureRewards(world, map.nodes(static_cast<int>(index)).battledata(),
                     index >= status.highest_node_reached(), delta);
    status.set_current_node(index + 1);
    status.set_highest_node_reached(std::max(status.highest_node_reached(), index + 1));
    CountDeed(world, Deed::TowerWin);
    if (status.current_node() == static_cast<uint64_t>(map.nodes_size())) {
        status.set_times_completed(status.times_completed() + 1);
        // A run at the top has nothing left to complete at once.
        status.set_auto_complete_enabled(false);
    }
}

template <class Request>
void StartBattle(World& world, const Request& request, TowerType kind, std::string& bootstrap,
                 uint64_t& playerId) {
    const TowerMap& map = MapOfKind(world, request.id(), kind);
    CallOutUnlessTowerOpen(world, map);
    TowerStatus& status = OpenStatus(world, request.id());
    CallOutUnless(status.current_node() < static_cast<uint64_t>(map.nodes_size()), BadRequest,
                  "the run is over");
    const TowerNode& node = map.nodes(static_cast<int>(status.current_node()));
    // The floor that a VIP's win at once reached is fought once in the run: lost, its wounded enemies offer
    // no second battle until the run begins anew, as the floor's details say.
    CallOutUnless(!status.auto_win_used() ||
                      std::ranges::none_of(status.unit_states(),
                                           [](const UnitBattleState& state) { return state.is_enemy(); }),
                  BadRequest, "the auto win has been used on this battle");
    Lineup own = OwnLineup(world, request);
    for (size_t i = 0; i < own.Fighters.size(); ++i) {
        Fighter& fighter = own.Fighters[i];
        fighter.PersistentId = static_cast<uint32_t>(i + 1);
        for (const UnitBattleState& state : status.unit_states()) {
            if (!state.is_enemy() && state.definition_id() == fighter.Unit.definition_id()) {
                CallOutUnless(state.is_alive(), BadRequest, "a fallen unit cannot fight");
                fighter.HealthPercent = state.health_percent();
            }
        }
    }
    std::vector<uint64_t> foes;
    for (const EnemyUnitPreview& enemy : node.battledata().possible_enemies()) {
        foes.push_back(enemy.content_id());
    }
    // The enemies of a node keep the wounds of the battles lost on it; those that fell stay away.
    Lineup enemies = EnemyLineup(world, foes, node.battledata().enemy_stats().level());
    std::vector<Fighter> standing;
    for (size_t place = 0; place < enemies.Fighters.size(); ++place) {
        Fighter& enemy = enemies.Fighters[place];
        enemy.PersistentId = FIRST_ENEMY_PERSISTENT_ID + static_cast<uint32_t>(place);
        const UnitBattleState* wounds = EnemyStateAt(status, static_cast<uint32_t>(place));
        if (wounds != nullptr && !wounds->is_alive()) {
            continue;
        }
        enemy.HealthPercent = wounds != nullptr ? wounds->health_percent() : 1.0f;
        standing.push_back(enemy);
    }
    enemies.Fighters = standing;
    const BattlePlan plan{.Own = own, .Waves = {enemies}};
    bootstrap = MakeBootstrap(world, plan).SerializeAsString();
    playerId = OWN_PLAYER_ID;
    TowerBattleStartRequest& underWay = world.Keep<TowerBattleStartRequest>(UNDER_WAY);
    underWay.Clear();
    *underWay.mutable_id() = request.id();
    for (const Fighter& fighter : own.Fighters) {
        underWay.add_units(fighter.Unit.definition_id());
    }
    KeepSquadSave(world, request.squad_save(), request.units(), request.spells(), request.leader_unit());
}

template <class Request>
void EndBattle(World& world, const Request& request, TowerType kind, InventoryDelta* delta) {
    // The player's other device may have ended the battle first, or started one in a tower of the other
    // kind, which is left under way to its own end.
    RefuseUnless(world.HasRecord(UNDER_WAY), BadRequest, "no battle under way");
    const TowerBattleStartRequest underWay = world.Record<TowerBattleStartRequest>(UNDER_WAY);
    RefuseUnless(TowerMapOf(world, underWay.id()).tower_type() == kind, BadRequest,
                 "no battle of this kind of tower under way");
    const TowerMap& map = MapOfKind(world, underWay.id(), kind);
    world.Forget(UNDER_WAY);
    TowerStatus& status = OpenStatus(world, underWay.id());
    const bool onANode = status.current_node() < static_cast<uint64_t>(map.nodes_size());
    const auto* foes =
        onANode ? &map.nodes(static_cast<int>(status.current_node())).battledata().possible_enemies()
                : nullptr;
    for (const UnitBattleResult& result : request.units()) {
        if (result.persistent_id() >= FIRST_ENEMY_PERSISTENT_ID) {
            // A node won forgets its enemies as the run moves on.
            if (!request.win() && foes != nullptr) {
                KeepTheWounds(status, *foes, result);
            }
            continue;
        }
        // Units are numbered from 1 in their squad's order; a number past the squad, whole, names none.
        if (result.persistent_id() == 0 ||
            result.persistent_id() > static_cast<uint64_t>(underWay.units_size())) {
            continue;
        }
        const auto index = static_cast<int>(result.persistent_id() - 1);
        const uint64_t unit = underWay.units(static_cast<int>(index));
        auto* states = status.mutable_unit_states();
        const auto found = std::ranges::find_if(*states, [&](const UnitBattleState& state) {
            return !state.is_enemy() && state.definition_id() == unit;
        });
        UnitBattleState& state = found != states->end() ? *found : *states->Add();
        state.set_definition_id(unit);
        state.set_is_alive(result.is_alive());
        state.set_health_percent(ReportedHealth(result));
    }
    if (request.win() && onANode) {
        Advance(world, map, status, delta);
    }
}

void TowerBattleStart(World& world, const TowerBattleStartRequest& request,
                      TowerBattleStartResponse& response) {
    uint64_t playerId = 0;
    StartBattle(world, request, STANDARD_TOWER, *response.mutable_bootstrap_bytes(), playerId);
    response.set_player_id(playerId);
}
SANDBOX_CHANGE("tower_battle_start", TowerBattleStart);

void TowerBattleEnd(World& world, const TowerBattleEndRequest& request, TowerBattleEndResponse& response) {
    EndBattle(world, request, STANDARD_TOWER, response.mutable_inventory_delta());
}
SANDBOX_CHANGE("tower_battle_end", TowerBattleEnd);

/// A tower event's battle costs its node's entry.
void TowerEventBattleStart(World& world, const TowerEventBattleStartRequest& request,
                           TowerEventBattleStartResponse& response) {
    const TowerMap& map = MapOfKind(world, request.id(), TOWER_EVENT);
    CallOutUnlessTowerOpen(world, map);
    const TowerStatus* status = FindTowerStatus(world, request.id());
    CallOutUnless(status != nullptr && status->current_node() < static_cast<uint64_t>(map.nodes_size()),
                  BadRequest, "no battle to fight");
    const BattleNode& node = map.nodes(static_cast<int>(status->current_node())).battledata();
    if (node.entry_cost_id() != 0) {
        Take(world, response.mutable_inventory_delta(), node.entry_cost_id(),
             Saturating::Cast<int64_t>(node.entry_cost_count()));
    }
    uint64_t playerId = 0;
    StartBattle(world, request, TOWER_EVENT, *response.mutable_bootstrap_bytes(), playerId);
    response.set_player_id(playerId);
}
SANDBOX_CHANGE("tower_event_battle_start", TowerEventBattleStart);

void TowerEventBattleEnd(World& world, const TowerEventBattleEndRequest& request,
                         TowerEventBattleEndResponse& response) {
    EndBattle(world, request, TOWER_EVENT, response.mutable_inventory_delta());
}
SANDBOX_CHANGE("tower_event_battle_end", TowerEventBattleEnd);

/// A VIP climbs at once to the best node reached before.
void TowerAutoWin(World& world, const TowerAutoWinRequest& request, TowerAutoWinResponse& response) {
    RefuseUnless(world.Player().vip_expire_timestamp() > world.Now(), BadRequest, "not a VIP");
    const TowerMap& map = MapOfKind(world, request.id(), STANDARD_TOWER);
    CallOutUnlessTowerOpen(world, map);
    TowerStatus& status = OpenStatus(world, request.id());
    CallOutUnless(status.current_node() < status.highest_node_reached(), BadRequest, "nothing to win");
    const uint64_t target = status.highest_node_reached();
    while (status.current_node() < target) {
        Advance(world, map, status, response.mutable_inventory_delta());
    }
    status.set_auto_win_used(true);
}
SANDBOX_CHANGE("tower_auto_win", TowerAutoWin);

/// A tower event's map cleared at once, for the sum of its entry costs.
void TowerEventAutoWin(World& world, const TowerEventAutoWinRequest& request,
                       TowerEventAutoWinResponse& response) {
    const TowerMap& map = MapOfKind(world, request.id(), TOWER_EVENT);
    CallOutUnlessTowerOpen(world, map);
    TowerStatus& status = OpenStatus(world, request.id());
    CallOutUnless(status.auto_complete_enabled(), BadRequest, "automatic completion is off");
    CallOutUnless(status.current_node() < static_cast<uint64_t>(map.nodes_size()), BadRequest,
                  "the run is over");
    uint64_t cost = map.auto_complete_cost_count();
    if (cost == 0) {
        for (const TowerNode& node : map.nodes()) {
            cost += node.battledata().entry_cost_count();
        }
    }
    Take(world, response.mutable_inventory_delta(), map.auto_complete_cost_id(), static_cast<int64_t>(cost));
    while (status.current_node() < static_cast<uint64_t>(map.nodes_size())) {
        Advance(world, map, status, response.mutable_inventory_delta());
    }
}
SANDBOX_CHANGE("tower_event_auto_win", TowerEventAutoWin);

/// The loot of a map completed often enough; the next map of the tower opens with it.
void ClaimProgressionLoot(World& world, const ClaimTowerProgressionLootRequest& request,
                          ClaimTowerProgressionLootResponse& response) {
    const TowerMap& map = TowerMapOf(world, request.id());
    CallOutUnlessTowerOpen(world, map);
    TowerStatus& status = OpenStatus(world, request.id());
    CallOutUnless(!status.claimed_progression_loot(), BadRequest, "already claimed");
    CallOutUnless(status.times_completed() >= map.required_completion_count(), BadRequest,
                  "not completed enough");
    CallOutUnless(status.current_node() >= static_cast<uint64_t>(map.nodes_size()), BadRequest,
                  "the run is not over");
    for (const ItemCountRange& reward : map.progression_rewards()) {
        Grant(world, response.mutable_inventory_delta(), reward.item_id(),
              static_cast<int64_t>(reward.count_min()));
    }
    status.set_claimed_progression_loot(true);
    const Tower* tower = FindTower(world, request.id().tower_id());
    if (tower != nullptr && request.id().map_id() + 1 < static_cast<uint64_t>(tower->maps_size())) {
        TowerIdentifier next = request.id();
        next.set_map_id(next.map_id() + 1);
        OpenTowerMap(world, next);
    }
}
SANDBOX_CHANGE("claim_tower_progression_loot", ClaimProgressionLoot);

/// A beaten node of a tower event's map, won again at once for its entry cost.
void InstantBattleTowerEvent(World& world, const InstantBattleTowerEventRequest& request,
                             InstantBattleTowerEventResponse& response) {
    const TowerMap& map = MapOfKind(world, request.tower_id(), TOWER_EVENT);
    CallOutUnlessOpen(world, Gamedata::LockableFeature::InstantBattle);
    CallOutUnlessTowerOpen(world, map);
    const TowerStatus& status = OpenStatus(world, request.tower_id());
    CallOutUnless(request.num_battles() > 0, BadRequest, "no battles asked for");
    const auto found = std::ranges::find_if(
        map.nodes(), [&](const TowerNode& node) { return node.id() == request.node_id(); });
    CallOutUnless(found != map.nodes().end(), NotFound, "no such node");
    const auto index = static_cast<uint64_t>(found - map.nodes().begin());
    CallOutUnless(index < status.current_node(), BadRequest, "the node is not beaten");
    const BattleNode& battle = found->battledata();
    if (battle.entry_cost_id() != 0) {
        Take(world, response.mutable_inventory_delta(), battle.entry_cost_id(),
             TimesBattles(battle.entry_cost_count(), request.num_battles()));
    }
    for (uint64_t i = 0; i < request.num_battles(); ++i) {
        GrantSureRewards(world, battle, false, response.mutable_inventory_delta());
    }
}
SANDBOX_CHANGE("instant_battle_tower_event", InstantBattleTowerEvent);

}  // namespace

void WoundTheFloorsEnemies(World& world, const TowerIdentifier& id, float health) {
    const TowerMap& map = TowerMapOf(world, id);
    TowerStatus& status = OpenTowerMap(world, id);
    CallOutUnless(status.current_node() < static_cast<uint64_t>(map.nodes_size()), BadRequest,
                  "the run is over");
    const auto& foes = map.nodes(static_cast<int>(status.current_node())).battledata().possible_enemies();
    for (int place = 0; place < foes.size(); ++place) {
        UnitBattleResult left;
        left.set_persistent_id(FIRST_ENEMY_PERSISTENT_ID + static_cast<uint64_t>(place));
        left.set_is_alive(true);
        left.set_health_percent(health);
        KeepTheWounds(status, foes, left);
    }
}

}  // namespace Taviolo::Sandbox
