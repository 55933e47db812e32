// The limited-time arena's server side: joining a run, the player's stamina in it, the paid refreshes and
// the search for an opponent, which always finds one at once.

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/lists.h"
#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/events/arena_leaderboards.h"
#include "sandbox/events/event_content.h"
#include "sandbox/player/squads.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

/// How long a unit rests once it has fought its free battles.
constexpr uint64_t REST_S = 2 * 60 * 60;
/// Joining hands out a first supply of stamina.
constexpr int64_t JOINING_STAMINA = 30;
const std::vector<uint64_t> OPPONENT_SQUAD{1101, 1102, 1103};
constexpr uint64_t OPPONENT_LEVEL = 4;
constexpr const char* OPPONENT_NAME = "Emberjaw";
/// What each of the player's heroes left standing at a battle's end earns.
constexpr uint64_t SURVIVOR_POINTS = 5;

std::string Key(uint64_t unitId, const char* what) {
    return "lta." + std::to_string(CINDER_ARENA_ID) + "." + std::to_string(unitId) + "." + what;
}

bool HasJoined(World& world) {
    return world.Number("lta." + std::to_string(CINDER_ARENA_ID) + ".joined") != 0;
}

constexpr const char* ARENA_INCREASED = "lta.increased";
/// The rivals' units on the podium, by the rival.
const std::vector<uint64_t> PODIUM{1003, 1001, 1005};

std::string ClaimedKey(const std::string& rewardId) {
    return "lta." + std::to_string(CINDER_ARENA_ID) + ".claimed." + rewardId;
}

/// The band of a board's rewards that a place reaches: each band runs from the place after the band before it
/// to its own `min_rank`; none past the last, or without a place.
const LeaderboardChallengeRewardBand* BandOf(const LeaderboardChallengeRankedRewards& bands, int32_t place) {
    if (place <= 0) {
        return nullptr;
    }
    for (const LeaderboardChallengeRewardBand& band : bands.rewards()) {
        if (place <= band.min_rank()) {
            return &band;
        }
    }
    return nullptr;
}

/// What the run's places pay, by the bands of its challenge at the places that its boards show the player:
/// its global board, its board of clubs for a player in one, and its contest group; raised by half once
/// bought.
std::vector<LimitedTimeArenaPendingReward> PendingRewards(World& world, const LimitedTimeArena& arena) {
    const bool increased = world.Number(ARENA_INCREASED) != 0;
    const LeaderboardChallengeDefinition challenge = CinderArenaChallenge(world);
    std::vector<LimitedTimeArenaPendingReward> rewards;
    const auto add = [&](const char* id, LeaderboardChallengeType type,
                         const LeaderboardChallengeRankedRewards& bands) {
        const LeaderboardChallengeRewardBand* band = BandOf(bands, ArenaPlace(world, type));
        if (band == nullptr) {
            return;
        }
        LimitedTimeArenaPendingReward& reward = rewards.emplace_back();
        reward.set_reward_id(id);
        reward.set_type(type);
        reward.mutable_id()->set_definition_id(arena.definition_id());
        reward.mutable_id()->set_start_time(arena.start_time());
        for (const ItemCount& paid : band->rewards()) {
            ItemCount& item = *reward.add_rewards();
            item = paid;
            item.set_count(increased ? paid.count() * 3 / 2 : paid.count());
        }
        reward.set_reward_claimed(world.Number(ClaimedKey(id)) != 0);
    };
    add("global", GLOBAL, challenge.global_rewards());
    add("club", CLUB, challenge.club_global_rewards());
    if (!challenge.personal_rewards().empty()) {
        add("contest", PERSONAL, challenge.personal_rewards(0));
    }
    return rewards;
}

/// The units that have fought in the run, in the order of their first battle.
std::vector<uint64_t> FoughtUnits(World& world) {
    std::vector<uint64_t> fought;
    for (const Unit& unit : world.Player().unit_inventory()) {
        if (world.Number(Key(unit.definition_id(), "battled")) > 0) {
            fought.push_back(unit.definition_id());
        }
    }
    return fought;
}

LimitedTimeArenaUnitStamina StaminaOf(World& world, uint64_t unitId) {
    LimitedTimeArenaUnitStamina stamina;
    stamina.set_unit_id(unitId);
    stamina.set_times_battled(static_cast<uint64_t>(world.Number(Key(unitId, "battled"))));
    stamina.set_cooldown_time(static_cast<uint64_t>(world.Number(Key(unitId, "cooldown"))));
    stamina.set_times_refreshed(static_cast<uint64_t>(world.Number(Key(unitId, "refreshed"))));
    stamina.set_total_times_refreshed(stamina.times_refreshed());
    stamina.set_is_refreshed(world.Number(Key(unitId, "is_refreshed")) != 0);
    return stamina;
}

void Statuses(World& world, const GetLimitedTimeArenaStatusesRequest&,
              GetLimitedTimeArenaStatusesResponse& response) {
    const LimitedTimeArena arena = CinderArena(world);
    LimitedTimeArenaStatus& status = *response.add_statuses();
    status.set_definition_id(arena.definition_id());
    status.set_start_time(arena.start_time());
    status.set_entry_fee_paid(HasJoined(world));
    for (const uint64_t unitId : FoughtUnits(world)) {
        *status.add_unit_stamina_data() = StaminaOf(world, unitId);
    }
    // Once the run is over, a player who fought in it has what their places earned, and the podium stands.
    if (world.Now() < arena.end_time() || !HasJoined(world)) {
        return;
    }
    for (const LimitedTimeArenaPendingReward& reward : PendingRewards(world, arena)) {
        *status.add_pending_rewards() = reward;
    }
    status.set_rewards_increase(world.Number(ARENA_INCREASED) != 0);
    // The podium stands the first three of the global board, the player among them when their points earn
    // it, with the first hero they fought with.
    const std::vector<PlayerLeaderboardEntry> board = ArenaGlobalBoard(world);
    const std::vector<uint64_t> fought = FoughtUnits(world);
    for (size_t place = 0; place < PODIUM.size() && place < board.size(); ++place) {
        LimitedTimeArenaCelebrationData& entry = *status.add_celebration_data();
        *entry.mutable_player() = board[place].player();
        entry.set_rank(place + 1);
        const std::optional<size_t> rival = RivalIndex(board[place].player().id());
        entry.set_display_unit_id(rival             ? PODIUM[*rival % PODIUM.size()]
                                  : !fought.empty() ? fought.front()
                                                    : PODIUM[place]);
    }
}
SANDBOX_READ("get_limited_time_arena_statuses", Statuses);

void ClaimReward(World& world, const LimitedTimeArenaClaimRewardRequest& request,
                 LimitedTimeArenaClaimRewardResponse& response) {
    const LimitedTimeArena arena = CinderArena(world);
    RefuseUnless(world.Now() >= arena.end_time() && HasJoined(world), BadRequest, "the run has not ended");
    const std::vector<LimitedTimeArenaPendingReward> pending = PendingRewards(world, arena);
    for (const LimitedTimeArenaPendingReward& asked : request.pending_rewards()) {
        const auto found = std::ranges::find_if(
            pending, [&](const auto& reward) { return reward.reward_id() == asked.reward_id(); });
        CallOutUnless(found != pending.end(), NotFound, "no such reward");
        CallOutUnless(!found->reward_claimed(), BadRequest, "claimed already");
        world.Number(ClaimedKey(found->reward_id())) = 1;
        Grant(world, response.mutable_inventory_delta(), found->rewards());
    }
}
SANDBOX_CHANGE("claim_limited_time_arena_reward", ClaimReward);

void IncreaseRewards(World& world, const LimitedTimeArenaRewardsIncreaseRequest& request,
                     LimitedTimeArenaRewardsIncreaseResponse& response) {
    const LimitedTimeArena arena = CinderArena(world);
    CallOutUnless(request.id().definition_id() == arena.definition_id(), NotFound, "no such arena");
    CallOutUnless(world.Number(ARENA_INCREASED) == 0, BadRequest, "raised already");
    Take(world, response.mutable_inventory_delta(), arena.rewards_increase_cost().item_id(),
         static_cast<int64_t>(arena.rewards_increase_cost().count()));
    world.Number(ARENA_INCREASED) = 1;
}
SANDBOX_CHANGE("limited_time_arena_rewards_increase", IncreaseRewards);

void Register(World& world, const LimitedTimeArenaRegistrationRequest& request,
              LimitedTimeArenaRegistrationResponse& response) {
    const LimitedTimeArena arena = CinderArena(world);
    RefuseUnless(
        request.arena_definition_id() == arena.definition_id() && request.start_time() == arena.start_time(),
        NotFound, "no such run");
    CallOutUnless(!HasJoined(world), BadRequest, "already joined");
    RefuseUnless(world.Now() >= arena.start_time() && world.Now() < arena.end_time(), BadRequest, "not open");
    Take(world, response.mutable_inventory_delta(), arena.entry_cost().item_id(),
         static_cast<int64_t>(arena.entry_cost().count()));
    Grant(world, response.mutable_inventory_delta(), arena.stamina_data().stamina_item_id(), JOINING_STAMINA);
    world.Number("lta." + std::to_string(CINDER_ARENA_ID) + ".joined") = 1;
    response.set_arena_definition_id(arena.definition_id());
}
SANDBOX_CHANGE("limited_time_arena_registration", Register);

void RefreshStamina(World& world, const RefreshUnitsStaminaRequest& request,
                    RefreshUnitsStaminaResponse& response) {
    const LimitedTimeArena arena = CinderArena(world);
    CallOutUnless(request.arena_definition_id() == arena.definition_id(), NotFound, "no such arena");
    CallOutUnless(HasJoined(world), BadRequest, "not joined");
    const auto& prices = arena.stamina_data().stamina_cost();
    for (const uint64_t unitId : request.unit_ids()) {
        const int64_t refreshed = world.Number(Key(unitId, "refreshed"));
        CallOutUnless(world.Number(Key(unitId, "battled")) > 0 && refreshed < prices.size(), BadRequest,
                      "no refresh left");
        const int64_t price = static_cast<int64_t>(prices[static_cast<int>(refreshed)]);
        const int64_t owned = CountOf(world, arena.stamina_data().stamina_item_id());
        // What the stamina does not cover is paid in gems, at the item's own rate.
        if (owned < price) {
            const int64_t gems = GemsFor(
                price - owned, world.ItemDef(arena.stamina_data().stamina_item_id()).GemConvertCost());
            CallOutUnless(CountOf(world, world.GemsId()) >= gems, BadRequest, "not enough gems");
            Take(world, response.mutable_inventory_delta(), world.GemsId(), gems);
            Grant(world, response.mutable_inventory_delta(), arena.stamina_data().stamina_item_id(),
                  price - owned);
        }
        Take(world, response.mutable_inventory_delta(), arena.stamina_data().stamina_item_id(), price);
        world.Number(Key(unitId, "refreshed")) = refreshed + 1;
        world.Number(Key(unitId, "is_refreshed")) = 1;
        *response.add_unit_stamina_data() = StaminaOf(world, unitId);
    }
    response.set_arena_definition_id(arena.definition_id());
}
SANDBOX_CHANGE("refresh_units_stamina", RefreshStamina);

/// Whether the run takes battles at that time: from its start until its end, but not inside one of its closed
/// windows. The edges are the device's: a window closes battles only strictly inside it, and the run's last
/// second before its end still takes one, since the device offers the battle until then.
bool IsOpenForBattle(const LimitedTimeArena& arena, uint64_t now) {
    if (now < arena.start_time() || now >= arena.end_time()) {
        return false;
    }
    return std::ranges::none_of(arena.closed_times(), [now](const ClosedTime& closed) {
        return closed.closed_start_time() < now && now < closed.closed_end_time();
    });
}

void StartBattle(World& world, const LimitedTimeArenaBattleStartRequest& request,
                 LimitedTimeArenaBattleStartResponse& response) {
    const LimitedTimeArena arena = CinderArena(world);
    CallOutUnless(request.limited_time_arena().definition_id() == arena.definition_id(), NotFound,
                  "no such arena");
    RefuseUnless(request.limited_time_arena().start_time() == arena.start_time(), NotFound, "no such run");
    CallOutUnless(HasJoined(world), BadRequest, "not joined");
    RefuseUnless(IsOpenForBattle(arena, world.Now()), BadRequest, "the run is not open");
    // The arena's search waits in the same popup as the ranked arena's, whose Cancel stops it too.
    if (TakeMatchmakingCancel(world)) {
        response.set_result(MATCHMAKER_RESULT_CANCELED);
        return;
    }
    // The squad is drawn from the arena's own lists alone.
    for (const uint64_t unitId : request.units()) {
        CallOutUnless(Lists::Contains(arena.unit_whitelist(), unitId), BadRequest,
                      "a unit the arena does not take");
    }
    for (const uint64_t spellId : request.spells()) {
        CallOutUnless(Lists::Contains(arena.spell_whitelist(), spellId), BadRequest,
                      "a spell the arena does not take");
    }
    const uint64_t free = arena.stamina_data().free_stamina_usage_count();
    for (const uint64_t unitId : request.units()) {
        const bool resting = static_cast<uint64_t>(world.Number(Key(unitId, "cooldown"))) > world.Now() &&
                             world.Number(Key(unitId, "is_refreshed")) == 0;
        RefuseUnless(!resting, BadRequest, "a unit is resting");
    }
    Lineup own = OwnLineup(world, request);
    RefuseUnlessSquadMeets(world, arena.battle_restriction(), own);
    const BattlePlan plan{.Own = std::move(own),
                          .Waves = {EnemyLineup(world, OPPONENT_SQUAD, OPPONENT_LEVEL)},
                          .Ruleset = Gamedata::BattleRuleset::StandardPvp,
                          .Mode = Gamedata::GameMode::GAME_MODE_LIMITED_TIME_ARENA};
    const BattleTicket ticket = HostBattle(world, MakeBootstrap(world, plan));
    ticket.WriteTo(response);
    response.set_match_id("lta-" + ticket.BattleId);
    response.mutable_opponent()->set_username(OPPONENT_NAME);
    for (const uint64_t unitId : request.units()) {
        const int64_t battled = ++world.Number(Key(unitId, "battled"));
        world.Number(Key(unitId, "is_refreshed")) = 0;
        if (static_cast<uint64_t>(battled) >= free) {
            world.Number(Key(unitId, "cooldown")) = static_cast<int64_t>(world.Now() + REST_S);
        }
    }
    KeepSquadSave(world, request.squad_save(), request.units(), request.spells(), request.leader_unit());
}
SANDBOX_CHANGE("limited_time_arena_battle_start", StartBattle);

/// The player's units that the battle set up, by their battle ids, with their definitions.
std::map<uint32_t, uint64_t> OwnFighters(World& world, const std::string& battleId) {
    std::map<uint32_t, uint64_t> fighters;
    for (const auto& player : HostedSetup(world, battleId).players()) {
        if (player.player_id() != OWN_PLAYER_ID) {
            continue;
        }
        for (const auto& squad : player.squads()) {
            for (const auto& unit : squad.units()) {
                fighters[unit.bootstrap_unique_id()] = unit.definition_id();
            }
        }
    }
    return fighters;
}

/// The battle's points, its arena points towards the milestones, and both players as the results show them.
void BattleResult(World& world, const LimitedTimeArenaBattleResultRequest& request,
                  LimitedTimeArenaBattleResultResponse& response) {
    const BattleLib_UpdateResult::BattleEnded& outcome =
        BattleOutcome(world, request.battle_id(), {Gamedata::GameMode::GAME_MODE_LIMITED_TIME_ARENA});
    const bool isWinner = outcome.winning_team() == 0;
    std::map<uint32_t, uint64_t> standing = OwnFighters(world, request.battle_id());
    const std::map<uint32_t, uint64_t> fought = standing;
    for (const auto& death : outcome.unit_death_reports()) {
        if (death.player_id() == OWN_PLAYER_ID) {
            standing.erase(death.entity_id());
        }
    }
    const auto add = [&response](Gamedata::CombatPointType type, uint64_t points) {
        CombatPoints& line = *response.add_combat_points();
        line.set_type(static_cast<int32_t>(type));
        line.set_points(points);
    };
    add(Gamedata::CombatPointType::BattleComplete, isWinner ? 40 : 15);
    add(Gamedata::CombatPointType::SurvivingUnits, standing.size() * SURVIVOR_POINTS);
    // The arena's bonus heroes earn their group's points for each of them that fought, fallen or not.
    uint64_t bonus = 0;
    const LimitedTimeArena arena = CinderArena(world);
    for (const BonusForSpecialUnits& group : arena.unit_bonus()) {
        for (const auto& [entity, unitId] : fought) {
            bonus += std::ranges::count(group.unit_list(), unitId) > 0 ? group.bonus_points() : 0;
        }
    }
    if (bonus > 0) {
        add(Gamedata::CombatPointType::BonusSpecialUnits, bonus);
    }
    const Player& player = world.Player();
    PlayerProfileSimple& own = *response.mutable_profile();
    own.set_username(player.username());
    own.set_avatar_id(player.avatar_id());
    PlayerProfileSimple& other = *response.mutable_opponent_profile();
    other.set_username(OPPONENT_NAME);
    other.set_club_name("The Ash Wardens");
    int64_t& claimed = world.Number("lta.claimed." + request.battle_id());
    if (claimed++ == 0) {
        uint64_t total = 0;
        for (const CombatPoints& line : response.combat_points()) {
            total += line.points();
        }
        Grant(world, response.mutable_inventory_delta(), ARENA_POINTS_ID, static_cast<int64_t>(total));
    }
}
SANDBOX_CHANGE("limited_time_arena_battle_result", BattleResult);

}  // namespace
SANDBOX_FEATURE(LimitedTimeArena, "claim_limited_time_arena_reward", "limited_time_arena_rewards_increase",
                "limited_time_arena_registration", "refresh_units_stamina",
                "limited_time_arena_battle_start");

}  // namespace Taviolo::Sandbox
