// The boards of the club expedition's floors: their rooms, which open as the club clears the rooms beside
// them, the marks of the club's officers, the chests, the deploy rooms and the warden's leaderboard.

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/refusal.h"
#include "sandbox/events/event_content.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

// Ids that a room hands out as its restriction or requirement. BattleRestriction, Requirement and
// NewDeployRoom give 0 where none of these applies.
constexpr uint64_t HEROES_ONLY = 17101;
constexpr uint64_t VILLAINS_ONLY = 17102;
constexpr uint64_t SEASONED_UNITS = 17103;
constexpr uint64_t HERO_RECOMMENDATION = 17201;
constexpr uint64_t WARDEN = 1104;
// BattleRoom, BossRoom and ExpeditionBattleEnergy all read these two, so the cost shown in a room
// and the cost told to callers stay the same.
constexpr int32_t BATTLE_ENERGY = 5;
constexpr int32_t BOSS_ENERGY = 8;
// Only the boss room's info shows this figure. The damage that SetExpeditionWardenHealth counts is
// measured against the full health its caller passes in, so changing this constant does not change
// the leaderboard.
constexpr uint64_t WARDEN_HEALTH = 250000;
/// What the club's earlier battles have left the warden of each floor, before the player's own.
constexpr float WARDEN_HEALTH_LEFT = 0.72f;
// A chest pays in two steps: the gold when ClaimChestRoom opens it, the gems when ClaimReward
// takes its waiting reward.
constexpr int64_t CHEST_GOLD = 1500;
constexpr int64_t CHEST_GEMS = 20;
constexpr int64_t DEPLOY_GOLD_PER_UNIT = 100;

// One room of the plan, with y counted up from the entrance. A room has no number here: its place
// in PLAN becomes its index, and stored deploy rooms and chest rewards are keyed by that index, so
// reordering PLAN would tie them to other rooms.
struct Cell {
    int32_t x;
    int32_t y;
    ExpRoomTypes type;
};

/// Every floor has this plan: the entrance at the bottom, the warden at the top, and between them battles,
/// two deploy rooms that strengthen the warden until they are filled, and two chests.
constexpr std::array<Cell, 14> PLAN{{
    {2, 0, Empty},
    {2, 1, Empty},
    {1, 1, Battle},
    {3, 1, Deploy},
    {2, 2, Empty},
    {1, 2, Deploy},
    {3, 2, Battle},
    {0, 2, Empty},
    {4, 2, Chest},
    {2, 3, Battle},
    {1, 3, Chest},
    {3, 3, Empty},
    {2, 4, Boss},
    {0, 3, Empty},
}};

struct ClubMate {
    const char* name;
    uint64_t score;
};

// These mates serve twice: as the winners named on finished battles, and as the fixed entries of
// the warden's leaderboard, which are the same for every floor.
constexpr std::array<ClubMate, 3> CLUB_MATES{{
    {"Marlowe", 184000},
    {"Quill", 96500},
    {"Tamsin", 41200},
}};

/// The units that the player has deployed before the club set out, which rest as those of a run do.
constexpr const char* CONSUMED_KEY = "expedition.board.consumed";

// A floor has a record under this key once Layout has been asked for it.
// AddWaitingExpeditionChests tests the key first, so as not to create boards for floors nobody has
// looked at.
std::string LayoutKey(uint32_t floor) {
    return Format("expedition.board.{0}", floor);
}

std::string MarksKey(int32_t floor) {
    return Format("expedition.board.marks.{0}", floor);
}

std::string DeployKey(int32_t floor, int32_t index) {
    return Format("expedition.board.deploy.{0}.{1}", floor, index);
}

std::string WardenKey(uint32_t floor) {
    return Format("expedition.board.warden.{0}", floor);
}

/// What the player has dealt the floor's warden, in its health.
std::string WardenDamageKey(int32_t floor) {
    return Format("expedition.board.warden_damage.{0}", floor);
}

// Holds the request that opened the chest, for as long as its reward waits. The id comes from
// ChestReward, so the chest at (4, 2) of floor 2, whose index is 8, is kept under "exp-chest-2-8".
std::string RewardKey(const std::string& id) {
    return Format("expedition.board.reward.{0}", id);
}

/// The reward of a floor's chest, which waits for the player from its opening until it is claimed.
PendingRaidReward ChestReward(int32_t floor, int32_t roomIndex) {
    // The id is built from the floor and the room alone, so opening a chest and listing the
    // waiting ones later arrive at the same id without storing it.
    PendingRaidReward reward;
    reward.set_id(Format("exp-chest-{0}-{1}", floor, roomIndex));
    reward.set_source(RewardSource::Expedition);
    reward.set_title_key("EXP_CHEST_REWARD_TITLE");
    reward.set_reward_model("ui_raids/reward_chest_sapling");
    return reward;
}

// A cleared room counts as open. Spread relies on this to leave cleared rooms as they are, and
// CheckExpeditionBattle lets them through to its later test, which refuses them as already won.
bool IsOpen(ExpRoomVisibility visibility) {
    return visibility == Unlocked || visibility == Completed;
}

// Counts only the four straight neighbours: a diagonal one is at distance 2, and a room is at
// distance 0 from itself.
bool Adjacent(const ExpRoomStub& a, const ExpRoomStub& b) {
    return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y()) == 1;
}

bool NextTo(const ExpeditionFloorLayout& layout, const ExpRoomStub& room, ExpRoomVisibility visibility) {
    return std::ranges::any_of(layout.rooms(), [&](const ExpRoomStub& other) {
        return other.visibility() == visibility && Adjacent(room, other);
    });
}

/// Passages beside a cleared room clear themselves; rooms beside a cleared one open, and those beside an open
/// one can be seen, locked.
void Spread(ExpeditionFloorLayout& layout) {
    // Repeats until a pass changes nothing, since a passage may clear only after one that stands
    // later in the list. Each repeat has cleared at least one more room and none is ever closed
    // again, so it ends. On a new floor the entrance (2, 0) clears (2, 1), which clears (2, 2).
    for (bool changed = true; changed;) {
        changed = false;
        for (ExpRoomStub& room : *layout.mutable_rooms()) {
            if (room.type() == Empty && room.visibility() != Completed && NextTo(layout, room, Completed)) {
                room.set_visibility(Completed);
                changed = true;
            }
        }
    }
    // Runs once the passages have settled, so it sees every cleared room. No uncleared passage is
    // left beside a cleared room by now, so what opens here are battles, deploy rooms, chests and
    // the warden. On a new floor these are (1, 1), (3, 1), (1, 2), (3, 2) and (2, 3).
    for (ExpRoomStub& room : *layout.mutable_rooms()) {
        if (!IsOpen(room.visibility()) && NextTo(layout, room, Completed)) {
            room.set_visibility(Unlocked);
        }
    }
    // Must follow the opening of rooms, as it looks for open neighbours. Sight does not pass on
    // from one locked room to another: on a new floor (0, 2) and (1, 3) become locked, while (0,
    // 3), which touches only those two, stays unseen.
    for (ExpRoomStub& room : *layout.mutable_rooms()) {
        if (room.visibility() == Invisibile && NextTo(layout, room, Unlocked)) {
            room.set_visibility(Locked);
        }
    }
}

ExpeditionFloorLayout NewLayout(uint32_t floor) {
    ExpeditionFloorLayout layout;
    layout.set_floor_num(floor);
    int32_t index = 0;
    for (const Cell& cell : PLAN) {
        ExpRoomStub& room = *layout.add_rooms();
        room.set_x(cell.x);
        room.set_y(cell.y);
        room.set_type(cell.type);
        room.set_index(index++);
        // The index has already been raised on the line before, so 1 here means the first room of
        // the plan, the entrance. It starts cleared, because Spread needs one cleared room to work
        // outwards from.
        room.set_visibility(index == 1 ? Completed : Invisibile);
    }
    Spread(layout);
    return layout;
}

// Gives the stored board itself, made on first use, and not a copy: what Complete or ClaimReward
// changes through the reference is kept without a separate save. Handlers that only read may
// therefore be the ones that create it.
ExpeditionFloorLayout& Layout(World& world, uint32_t floor) {
    const std::string key = LayoutKey(floor);
    if (!world.HasRecord(key)) {
        const World::Beforehand beforehand(world);
        world.Record<ExpeditionFloorLayout>(key) = NewLayout(floor);
    }
    return world.Record<ExpeditionFloorLayout>(key);
}

// For coordinates that come from a request: a place without a room ends the request. The reference
// points into the given layout and is good only as long as that layout is.
ExpRoomStub& RoomAt(ExpeditionFloorLayout& layout, int32_t x, int32_t y) {
    ExpRoomStub* room = Lists::FindOrNull(
        *layout.mutable_rooms(), [&](const ExpRoomStub& each) { return each.x() == x && each.y() == y; });
    CallOutUnless(room != nullptr, NotFound, "no room there");
    return *room;
}

/// The rooms that the club clears, as the room info counts them; passages clear themselves.
bool IsCounted(const ExpRoomStub& room) {
    // Of the plan's 14 rooms 8 count: three battles, two deploy rooms, two chests and the warden.
    // The six passages, the entrance among them, do not, so a new floor starts at a progress of 0.
    return room.type() == Battle || room.type() == Deploy || room.type() == Chest || room.type() == Boss;
}

/// The run's share of the floor that is cleared follows the board: its cleared rooms over all its rooms.
void KeepFloorProgress(World& world, const ExpeditionFloorLayout& layout) {
    ExpeditionStatus* run = ExpeditionRun(world);
    const auto floor = static_cast<int>(layout.floor_num());
    // Without a run, or on a floor beyond those the run tracks, the board still changes but there
    // is no progress to keep.
    if (run == nullptr || floor >= run->floor_progress_size()) {
        return;
    }
    const auto counted = std::ranges::count_if(layout.rooms(), IsCounted);
    const auto cleared = std::ranges::count_if(layout.rooms(), [](const ExpRoomStub& room) {
        return IsCounted(room) && room.visibility() == Completed;
    });
    // With 8 counted rooms each cleared one adds 0.125, so three give 0.375 and all of them 1. The
    // test for 0 keeps a layout without counted rooms from dividing by zero.
    run->set_floor_progress(floor,
                            counted == 0 ? 0.0f : static_cast<float>(cleared) / static_cast<float>(counted));
}

// The room must be an element of this very layout and not a copy, since Spread and the progress
// both read the layout's own rooms to find what has been cleared.
void Complete(World& world, ExpeditionFloorLayout& layout, ExpRoomStub& room) {
    room.set_visibility(Completed);
    Spread(layout);
    KeepFloorProgress(world, layout);
}

uint64_t BattleRestriction(const ExpRoomStub& room) {
    // In the plan this touches one battle, the one at (1, 1). Those at (3, 2) and (2, 3) ask
    // nothing.
    return room.x() < 2 ? HEROES_ONLY : 0;
}

BattleMutator Mutator(const char* name, const char* description, const char* icon) {
    BattleMutator mutator;
    mutator.set_name_key(name);
    mutator.set_desc_key(description);
    mutator.set_icon(icon);
    return mutator;
}

/// Three battles: one to join, one that a club mate is fighting, and one already won; a cleared room has won
/// them all.
ExpBattleRoom BattleRoom(const World& world, const ExpRoomStub& room, uint32_t floor) {
    // Built anew on each call from the room and the floor, with nothing stored. The room's info
    // and CheckExpeditionBattle therefore agree on which battles can be joined.
    ExpBattleRoom battleRoom;
    battleRoom.set_x(room.x());
    battleRoom.set_y(room.y());
    battleRoom.set_index(room.index());
    battleRoom.set_battle_restriction(BattleRestriction(room));
    battleRoom.set_battle_room_str_key(room.x() < 2 ? "EXP_ROOM_FLOODED_GROVE" : "EXP_ROOM_DROWNED_HALL");
    *battleRoom.add_active_mutators() =
        Mutator("EXP_MUTATOR_RISING_TIDE", "EXP_MUTATOR_RISING_TIDE_DESC", "");
    *battleRoom.add_active_mutators() = Mutator("EXP_MUTATOR_SILT", "", "");
    battleRoom.set_energy_cost(BATTLE_ENERGY);
    battleRoom.set_energy_item(world.Constants().ExpeditionEnergy());
    const bool cleared = room.visibility() == Completed;
    constexpr std::array<std::array<uint64_t, 3>, 3> FOES{
        {{1101, 1102, 1103}, {1103, 1101, 1101}, {1102, 1102, 1103}}};
    constexpr std::array<float, 3> HEALTH{1.0f, 0.55f, 0.8f};
    for (size_t battleIndex = 0; battleIndex < FOES.size(); ++battleIndex) {
        ExpBattle& battle = *battleRoom.add_battles();
        // In an uncleared room battle 0 can be joined, battle 1 is neither won nor joinable, and
        // battle 2 is won. Once the room is cleared all three are won and none can be joined.
        const bool won = cleared || battleIndex == 2;
        battle.set_completed(won);
        battle.set_available_to_join(!won && battleIndex == 0);
        battle.set_enemy_label_str_key("EXP_BATTLE_ENEMIES");
        if (won) {
            // A won battle names its winner and skips the rest of the loop, so it lists no foes.
            // The remainder keeps the index in range should there be more battles than mates.
            battle.mutable_completed_player()->set_username(CLUB_MATES[battleIndex % CLUB_MATES.size()].name);
            continue;
        }
        // Foes gain four levels a floor: 8 on floor 0, 12 on floor 1, 20 on floor 3. The previews
        // below use the same sum, so the two must change together.
        battle.mutable_unit_stat_overrides()->set_level(8 + floor * 4);
        battle.mutable_unit_stat_overrides()->set_rarity(1);
        for (size_t foe = 0; foe < FOES[battleIndex].size(); ++foe) {
            *battle.add_unitpreviews() = EnemyPreview(world, FOES[battleIndex][foe], 8 + floor * 4);
            UnitBattleState& state = *battle.add_unit_battle_states();
            state.set_definition_id(FOES[battleIndex][foe]);
            state.set_is_enemy(true);
            state.set_is_alive(true);
            // Shifts the health values by one for each battle: the foes of battle 0 stand at 1.0,
            // 0.55 and 0.8, those of battle 1 at 0.55, 0.8 and 1.0.
            state.set_health_percent(HEALTH[(battleIndex + foe) % HEALTH.size()]);
        }
    }
    return battleRoom;
}

ExpBossRoom BossRoom(World& world, const ExpeditionFloorLayout& layout, const ExpRoomStub& room) {
    ExpBossRoom boss;
    boss.set_x(room.x());
    boss.set_y(room.y());
    boss.set_index(room.index());
    boss.set_health(WARDEN_HEALTH);
    // A cleared room shows 0 whatever health is on record, because clearing the room and setting
    // the warden's health are separate calls.
    boss.set_health_percent(
        room.visibility() == Completed ? 0.0f : ExpeditionWardenHealth(world, layout.floor_num()));
    boss.set_image_path(std::string(Str(world.UnitDef(WARDEN).Icon())));
    boss.set_battle_restriction(SEASONED_UNITS);
    boss.set_battle_room_str_key("EXP_ROOM_WARDENS_DEN");
    // Each deploy room not yet filled gives the warden one ward: two on a new floor, none once
    // both rooms are completed. They are counted from the layout each time, so filling a room
    // takes effect at the next look.
    const int unfilled = static_cast<int>(std::ranges::count_if(layout.rooms(), [](const ExpRoomStub& each) {
        return each.type() == Deploy && each.visibility() != Completed;
    }));
    for (int mutator = 0; mutator < unfilled; ++mutator) {
        *boss.add_active_mutators() = Mutator("EXP_MUTATOR_TIDE_WARD", "EXP_MUTATOR_TIDE_WARD_DESC", "");
    }
    // A locked warden cannot be joined, nor a beaten one. CheckExpeditionBattle reads this flag
    // rather than testing the room by itself.
    boss.set_available_to_join(room.visibility() == Unlocked);
    boss.set_energy_cost(BOSS_ENERGY);
    boss.set_energy_item(world.Constants().ExpeditionEnergy());
    boss.set_recommended_units(HERO_RECOMMENDATION);
    boss.set_boss_unit_id(WARDEN);
    return boss;
}

/// A deploy room as the club first finds it: some units deployed already, short of its target.
ExpDeployRoom NewDeployRoom(const ExpRoomStub& room) {
    ExpDeployRoom created;
    created.set_x(room.x());
    created.set_y(room.y());
    created.set_index(room.index());
    // The plan has one deploy room on each side. The one at (1, 2) starts at 120 of 900 and has no
    // limit on units, which a maximum of 0 stands for. The one at (3, 1) starts at 300 of 1200
    // with two of its four places taken.
    const bool villains = room.x() < 2;
    created.set_power_target(villains ? 900 : 1200);
    created.set_requirement(villains ? VILLAINS_ONLY : 0);
    created.set_description_key(villains ? "EXP_DEPLOY_ROOM_SHADE_ALTAR" : "EXP_DEPLOY_ROOM_TIDE_CRYSTAL");
    created.set_max_units(villains ? 0 : 4);
    created.set_score(villains ? 120 : 300);
    created.set_num_previously_deployed_units(villains ? 1 : 2);
    created.set_mutator_description_key("EXP_DEPLOY_ROOM_WARDEN_BOON");
    return created;
}

ExpDeployRoom& DeployRoom(World& world, int32_t floor, const ExpRoomStub& room) {
    const std::string key = DeployKey(floor, room.index());
    // Kept from the first look on, because deployed scores add up in the record. A later change to
    // the figures of NewDeployRoom does not reach rooms that are already stored.
    if (!world.HasRecord(key)) {
        const World::Beforehand beforehand(world);
        world.Record<ExpDeployRoom>(key) = NewDeployRoom(room);
    }
    return world.Record<ExpDeployRoom>(key);
}

/// What the room asks of the units that enter it: a deploy room as the club has found it, or as it would.
uint64_t Requirement(World& world, uint32_t floor, const ExpRoomStub& room) {
    switch (room.type()) {
        case Battle:
            return BattleRestriction(room);
        case Boss:
            return SEASONED_UNITS;
        case Deploy: {
            // Reads the stored room if there is one and otherwise works the answer out without
            // storing it, so listing a whole floor's requirements creates no deploy records.
            const std::string key = DeployKey(static_cast<int32_t>(floor), room.index());
            return world.HasRecord(key) ? world.Record<ExpDeployRoom>(key).requirement()
                                        : NewDeployRoom(room).requirement();
        }
        default:
            return 0;
    }
}

// Adds the points of steps 1 to the one reached; entry 0 is never counted. With points 0, 10, 20,
// 30, reaching 2 gives 30. Reaching 9 stops at the table's end and gives 60, and a missing table
// gives 0.
uint64_t SumUpTo(const flatbuffers::Vector<uint32_t>* points, uint64_t reached) {
    uint64_t sum = 0;
    for (uint32_t step = 1; points != nullptr && step <= reached && step < points->size(); ++step) {
        sum += points->Get(step);
    }
    return sum;
}

/// What a unit adds to a deploy room: the collection score of its level, rarity, abilities and gear.
uint64_t DeployScore(const World& world, const Unit& unit) {
    const Gamedata::CollectionScoreTable* table = world.Constants().CollectionScore();
    if (table == nullptr) {
        return 0;
    }
    uint64_t score = SumUpTo(table->UnitLevel(), unit.level()) + SumUpTo(table->UnitRarity(), unit.rarity());
    for (const uint64_t level : unit.ability_level()) {
        score += SumUpTo(table->AbilityLevel(), level);
    }
    // The tier is lowered by one before summing, so tier 1 adds nothing and tier 3 adds steps 1
    // and 2, six times over. Without the test, tier 0 would wrap to a huge number and collect the
    // whole table.
    if (unit.gear_tier() >= 1) {
        score += SumUpTo(table->GearTier(), unit.gear_tier() - 1) * 6;
    }
    return score;
}

// --- Requests

void GetFloorLayout(World& world, const ExpeditionFloorLayoutRequest& request,
                    ExpeditionFloorLayoutResponse& response) {
    *response.mutable_layout() = Layout(world, request.level());
}
SANDBOX_READ("get_floor_layout", GetFloorLayout);

void GetMarkedRooms(World& world, const ExpeditionGetMarkedRoomsRequest& request,
                    ExpeditionGetMarkedRoomsResponse& response) {
    // Marks are stored in the shape of this response, so the record is the answer as it stands. A
    // floor that was never marked answers with empty lists.
    const std::string key = MarksKey(request.floor());
    if (world.HasRecord(key)) {
        response = world.Record<ExpeditionGetMarkedRoomsResponse>(key);
    }
}
SANDBOX_READ("get_marked_rooms", GetMarkedRooms);

/// Only the club's leader and co-leaders mark rooms; the marks replace those of the floor.
void MarkRoom(World& world, const ExpeditionMarkRoomRequest& request, ExpeditionMarkRoomResponse&) {
    RefuseUnless(world.Player().club_role() > MEMBER_ROLE, BadRequest, "not an officer");
    // The two lists are read in pairs, the first x with the first y and so on, so they must be
    // equally long. Two empty lists pass and wipe the floor's marks.
    CallOutUnless(request.x_size() == request.y_size(), BadRequest, "unpaired marks");
    ExpeditionGetMarkedRoomsResponse& marks =
        world.Record<ExpeditionGetMarkedRoomsResponse>(MarksKey(request.floor()));
    marks.clear_x();
    marks.clear_y();
    marks.mutable_x()->CopyFrom(request.x());
    marks.mutable_y()->CopyFrom(request.y());
}
SANDBOX_CHANGE("mark_room", MarkRoom);

void GetRoomInfo(World& world, const ExpeditionGetRoomInfoRequest& request,
                 ExpeditionGetRoomInfoResponse& response) {
    ExpeditionFloorLayout& layout = Layout(world, request.level());
    const ExpRoomStub& room = RoomAt(layout, request.x(), request.y());
    response.set_level(request.level());
    response.set_visibility(room.visibility());
    switch (room.type()) {
        case Battle:
            *response.mutable_battle_room() = BattleRoom(world, room, request.level());
            break;
        case Deploy:
            *response.mutable_deploy_room() = DeployRoom(world, static_cast<int32_t>(request.level()), room);
            break;
        case Chest:
            response.mutable_chest_room()->set_x(room.x());
            response.mutable_chest_room()->set_y(room.y());
            response.mutable_chest_room()->set_index(room.index());
            break;
        case Boss:
            *response.mutable_boss_room() = BossRoom(world, layout, room);
            break;
        default:
            response.mutable_empty_room()->set_x(room.x());
            response.mutable_empty_room()->set_y(room.y());
            break;
    }
}
SANDBOX_READ("get_room_info", GetRoomInfo);

/// Opens the chest for the club; its reward waits for the player until it is claimed.
void ClaimChestRoom(World& world, const ExpeditionClaimChestRoomRequest& request,
                    ExpeditionClaimChestRoomResponse& response) {
    // The floor is signed here but the layouts are keyed by an unsigned one: without this test, -1
    // would turn into a huge floor number in the cast below.
    CallOutUnless(request.floor() >= 0, BadRequest, "no such floor");
    ExpeditionFloorLayout& layout = Layout(world, static_cast<uint32_t>(request.floor()));
    ExpRoomStub& room = RoomAt(layout, request.x(), request.y());
    CallOutUnless(room.type() == Chest && room.index() == request.room_index(), BadRequest, "not that chest");
    // A chest that is opened but not yet claimed may be asked for again and gives the same reward
    // back. Once ClaimReward has taken it off the list the room is completed and no longer
    // pending, so a further request fails.
    const bool pending = Lists::Contains(layout.chest_rooms_with_pending_rewards(), room.index());
    CallOutUnless(room.visibility() == Unlocked || pending, BadRequest,
                  "the chest is not open to the player");
    // Only the first opening clears the room, lists the chest as pending and pays the gold; a
    // repeated request skips all three.
    if (room.visibility() != Completed) {
        Complete(world, layout, room);
        layout.add_chest_rooms_with_pending_rewards(room.index());
        Grant(world, response.mutable_inventory_delta(), world.GoldId(), CHEST_GOLD);
    }
    PendingRaidReward& reward = *response.mutable_reward() = ChestReward(request.floor(), room.index());
    // Keeps the whole request, because ClaimReward is given only the reward's id and needs the
    // floor and the room index from here.
    world.Keep<ExpeditionClaimChestRoomRequest>(RewardKey(reward.id())) = request;
    *response.mutable_updated_layout() = layout;
}
SANDBOX_CHANGE("claim_chest_room", ClaimChestRoom);

/// Grants a chest's reward once, and takes the chest off the floor's pending list.
void ClaimReward(World& world, const ExpeditionClaimRewardRequest& request,
                 ExpeditionClaimRewardResponse& response) {
    const std::string key = RewardKey(request.id());
    CallOutUnless(world.HasRecord(key), NotFound, "no such reward");
    // Taken as a copy, since the record is dropped on the next line and the floor and room are
    // still needed. Dropping it is what makes a second claim of the same id fail.
    const ExpeditionClaimChestRoomRequest chest = world.Record<ExpeditionClaimChestRoomRequest>(key);
    world.Forget(key);
    ExpeditionFloorLayout& layout = Layout(world, static_cast<uint32_t>(chest.floor()));
    auto* pending = layout.mutable_chest_rooms_with_pending_rewards();
    pending->erase(std::remove(pending->begin(), pending->end(), chest.room_index()), pending->end());
    Grant(world, response.mutable_inv_delta(), world.GemsId(), CHEST_GEMS);
    response.set_floor_id(static_cast<uint64_t>(chest.floor()));
    response.set_room_index(chest.room_index());
}
SANDBOX_CHANGE("claim_reward", ClaimReward);

/// Adds the units' scores to the room; a room that reaches its target is completed and opens its neighbours.
void DeployUnits(World& world, const ExpeditionDeployUnitsRequest& request,
                 ExpeditionDeployUnitsResponse& response) {
    CallOutUnless(request.floor() >= 0 && request.units_size() > 0, BadRequest, "nothing to deploy");
    ExpeditionFloorLayout& layout = Layout(world, static_cast<uint32_t>(request.floor()));
    ExpRoomStub& room = RoomAt(layout, request.x(), request.y());
    CallOutUnless(room.type() == Deploy && room.visibility() == Unlocked, BadRequest,
                  "not an open deploy room");
    ExpDeployRoom& deploy = DeployRoom(world, request.floor(), room);
    // A club mate may have filled the room since the client last read it.
    RefuseUnless(deploy.max_units() == 0 ||
                     deploy.num_previously_deployed_units() + request.units_size() <= deploy.max_units(),
                 BadRequest, "too many units");
    // The run's status tells the members which units rest, and until when, from battles and deploys alike;
    // without a run the board keeps its own. Units whose rest is over may be sent again.
    ExpeditionStatus* run = ExpeditionRun(world);
    // Refers to the run's own status or the board's record, so what RestExpeditionUnits writes
    // below stays there for the next deploy to check.
    ExpeditionUnitStatus& rest =
        run != nullptr ? *run->mutable_unitstatus() : world.Record<ExpeditionUnitStatus>(CONSUMED_KEY);
    // A time of 0 means that no end of rest has been set, so it does not count as over. This must
    // be worked out before RestExpeditionUnits is handed the same status.
    const bool isRestOver = rest.refresh_time() != 0 && rest.refresh_time() <= world.Now();
    // Scores are gathered apart and added to the room only after the loop, so a request that fails
    // on a later unit has not raised the room's score for the earlier ones.
    uint64_t added = 0;
    for (const uint64_t unitId : request.units()) {
        const Unit* unit = FindUnit(world, unitId);
        CallOutUnless(unit != nullptr, BadRequest, "not the player's unit");
        // Another device of the player's may have sent it since.
        RefuseUnless(isRestOver || !Lists::Contains(rest.consumed_units(), unitId), BadRequest,
                     "the unit is resting");
        // The room's list offers only the units that its requirement takes.
        CallOutUnless(RestrictionAllows(world, deploy.requirement(), *unit), BadRequest,
                      "a unit that the room does not take");
        added += DeployScore(world, *unit);
    }
    RestExpeditionUnits(world, rest, request.units());
    deploy.set_score(deploy.score() + added);
    deploy.set_num_previously_deployed_units(deploy.num_previously_deployed_units() +
                                             static_cast<uint32_t>(request.units_size()));
    Grant(world, response.mutable_inventory_delta(), world.GoldId(),
          DEPLOY_GOLD_PER_UNIT * request.units_size());
    response.set_updated_score(deploy.score());
    response.set_num_deployed_units(static_cast<uint32_t>(request.units_size()));
    // The score may pass the target. The room at (3, 1) starts at 300, so two units worth 450 each
    // bring it to exactly 1200 and complete it. The layout is sent only in that case, as otherwise
    // no room has changed.
    if (deploy.score() >= deploy.power_target()) {
        Complete(world, layout, room);
        response.set_layout_changed(true);
        *response.mutable_updated_layout() = layout;
    }
}
SANDBOX_CHANGE("deploy_units", DeployUnits);

/// The club's damage to the floor's warden: the club mates', and the player's once they have hurt it.
void GetBossLeaderboard(World& world, const GetExpeditionBossLeaderboardRequest& request,
                        GetExpeditionBossLeaderboardResponse& response) {
    auto& board = *response.mutable_leaderboard();
    for (const ClubMate& mate : CLUB_MATES) {
        PlayerLeaderboardEntry& entry = *board.Add();
        entry.set_current_score(mate.score);
        entry.mutable_player()->set_username(mate.name);
        entry.mutable_player()->set_club_id(world.Player().club_id());
    }
    // This total is written by SetExpeditionWardenHealth. While it is 0 the player is left off the
    // board instead of being shown with no damage.
    const int64_t dealt = world.Number(WardenDamageKey(request.floor()));
    if (dealt > 0) {
        PlayerLeaderboardEntry& own = *board.Add();
        own.set_current_score(static_cast<uint64_t>(dealt));
        own.mutable_player()->set_id(world.Player().id());
        own.mutable_player()->set_username(world.Player().username());
        own.mutable_player()->set_avatar_id(world.Player().avatar_id());
        own.mutable_player()->set_club_id(world.Player().club_id());
    }
    // Comes last because the player's entry is added after the club mates', wherever its score
    // belongs.
    RankByScore(board);
}
SANDBOX_READ("get_expedition_boss_leaderboard", GetBossLeaderboard);

}  // namespace

uint64_t ExpeditionBattleRestriction(World& world, const ClubExpeditionBattleStartRequest& request) {
    ExpeditionFloorLayout& layout = Layout(world, request.floor_depth());
    return Requirement(world, request.floor_depth(), RoomAt(layout, request.room_x(), request.room_y()));
}

// Goes from the room's kind to its visibility to the single battle. The first tests call out,
// while a battle that cannot be joined is refused with an error of its own, as others may have
// fought or won it since the client looked.
void CheckExpeditionBattle(World& world, const ClubExpeditionBattleStartRequest& request) {
    ExpeditionFloorLayout& layout = Layout(world, request.floor_depth());
    const ExpRoomStub& room = RoomAt(layout, request.room_x(), request.room_y());
    CallOutUnless(room.type() == (request.is_boss() ? Boss : Battle), BadRequest,
                  request.is_boss() ? "not the warden's room" : "not a battle room");
    CallOutUnless(IsOpen(room.visibility()), BadRequest, "the room is not open");
    if (request.is_boss()) {
        CallOutUnless(request.battle_index() == 0, BadRequest, "the warden is one battle");
        RefuseUnless(BossRoom(world, layout, room).available_to_join(), ClubExpBattleUnavailableToJoinError,
                     "the warden is fought or beaten");
        return;
    }
    const ExpBattleRoom battles = BattleRoom(world, room, request.floor_depth());
    // The comparison goes by value even where one side is signed and the other is not. It has to
    // come before the battle is fetched by its index.
    CallOutUnless(std::cmp_less(request.battle_index(), battles.battles_size()), BadRequest,
                  "no such battle in the room");
    RefuseUnless(battles.battles(static_cast<int>(request.battle_index())).available_to_join(),
                 ClubExpBattleUnavailableToJoinError, "the battle is fought or won");
}

// Does nothing, and reports nothing, if no battle or warden is at that place or the room is
// already cleared, so repeating the call is harmless. On a new floor, clearing (2, 3) clears the
// passage (3, 3), opens the chest (1, 3) and the warden, and brings (0, 3) into sight as locked.
void CompleteExpeditionBattleRoom(World& world, uint32_t floor, int32_t x, int32_t y) {
    ExpeditionFloorLayout& layout = Layout(world, floor);
    ExpRoomStub* room = Lists::FindOrNull(*layout.mutable_rooms(), [&](const ExpRoomStub& each) {
        return each.x() == x && each.y() == y && (each.type() == Battle || each.type() == Boss);
    });
    if (room != nullptr && room->visibility() != Completed) {
        Complete(world, layout, *room);
    }
}

void AddWaitingExpeditionChests(World& world,
                                google::protobuf::RepeatedPtrField<PendingRaidReward>& rewards) {
    const ExpeditionStatus* run = ExpeditionRun(world);
    if (run == nullptr) {
        return;
    }
    for (uint32_t floor = 0; floor < static_cast<uint32_t>(run->floor_progress_size()); ++floor) {
        if (!world.HasRecord(LayoutKey(floor))) {
            continue;
        }
        for (const int32_t room :
             world.Record<ExpeditionFloorLayout>(LayoutKey(floor)).chest_rooms_with_pending_rewards()) {
            PendingRaidReward reward = ChestReward(static_cast<int32_t>(floor), room);
            // A chest is listed only if it is both pending on the board and has its reward on
            // record, as ClaimReward would find nothing to pay without the record.
            if (world.HasRecord(RewardKey(reward.id()))) {
                *rewards.Add() = std::move(reward);
            }
        }
    }
}

ExpFloorProgress ExpeditionFloorProgress(World& world, uint32_t floor) {
    ExpFloorProgress progress;
    progress.set_floor(static_cast<int32_t>(floor));
    // Rooms are told in the plan's order and without their coordinates. Asking for a floor that
    // has no board yet creates one.
    for (const ExpRoomStub& room : Layout(world, floor).rooms()) {
        ExpRoomProgress& added = *progress.add_rooms();
        added.set_room_type(room.type());
        added.set_requirement(Requirement(world, floor, room));
        added.set_visibility(room.visibility());
    }
    return progress;
}

int32_t ExpeditionBattleEnergy(bool isBoss) {
    return isBoss ? BOSS_ENERGY : BATTLE_ENERGY;
}

float ExpeditionWardenHealth(World& world, uint32_t floor) {
    const std::string key = WardenKey(floor);
    return world.HasRecord(key) ? world.Record<UnitBattleState>(key).health_percent() : WARDEN_HEALTH_LEFT;
}

void SetExpeditionWardenHealth(World& world, uint32_t floor, float health, uint64_t fullHealth) {
    // Must be read before the record below is overwritten. For a warden not yet fought it is 0.72,
    // so the player is credited only with what they take off from there: down to 0.5 of a full
    // 250000 counts as 55000.
    const float before = ExpeditionWardenHealth(world, floor);
    // Health that stays level or rises adds no damage and takes none back, yet it is still stored
    // below.
    if (health < before) {
        world.Number(WardenDamageKey(static_cast<int32_t>(floor))) +=
            std::llround((before - health) * static_cast<double>(fullHealth));
    }
    UnitBattleState& warden = world.Keep<UnitBattleState>(WardenKey(floor));
    warden.set_definition_id(WARDEN);
    warden.set_is_enemy(true);
    warden.set_health_percent(health);
    warden.set_is_alive(health > 0.0f);
}
SANDBOX_FEATURE(Expeditions, "get_floor_layout", "get_marked_rooms", "mark_room", "get_room_info",
                "claim_chest_room", "deploy_units", "get_expedition_boss_leaderboard");

}  // namespace Taviolo::Sandbox
