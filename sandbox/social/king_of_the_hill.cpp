// The hill on the server side. The player holds a place among the made-up rivals; the three rivals just
// above are offered as opponents. The day's attacks are counted, each attack rests the squad for the hill's
// cooldown, and the rest can be skipped for gems or after an ad. A club mate's refill gives back the day's
// attacks once they are spent. A won attack on a place above takes it; the rivals' own attacks on the
// player's defence make up its history, and the day's band pays out when the hill's day ends.
// A friend's or a club mate's defence can also be challenged for practice, which counts for nothing.

#include <algorithm>
#include <optional>
#include <vector>

#include <fmt/format.h>

#include "sandbox/battle/battle_server.h"
#include "sandbox/battle/battle_setup.h"
#include "sandbox/core/handlers.h"
#include "sandbox/core/inventory.h"
#include "sandbox/core/unit_stats.h"
#include "sandbox/player/squads.h"
#include "sandbox/social/clubs.h"
#include "sandbox/social/inbox.h"
#include "sandbox/social/king_of_the_hill.h"
#include "sandbox/social/rivals.h"

namespace Taviolo::Sandbox {
namespace {

constexpr const char* ATTACKS_USED = "koth.attacks_used";
constexpr const char* COOLDOWN_END = "koth.cooldown_end";
/// Where a player starts who has never climbed.
constexpr uint64_t STARTING_RANK = 18;
constexpr uint64_t OPPONENT_COUNT = 3;
constexpr uint64_t SHARD_ID = 7;
/// The squad that holds the player's place while they are away.
constexpr int32_t HILL_DEFENCE_MODE = 9;
/// What the lowest band pays each day; each band above pays that much more again, and all but the lowest
/// add arena coins and gems.
constexpr uint64_t DAILY_GOLD = 500;
constexpr uint64_t DAILY_ARENA_COINS = 20;
constexpr uint64_t DAILY_GEMS = 50;
constexpr uint64_t ARENA_COINS_ID = 7;
/// How the day's payout reaches the player: a message of its own in the inbox, kept for a week.
constexpr uint64_t KOTH_PAYOUT_TEMPLATE = 5;
constexpr uint64_t PAYOUT_KEPT_DAYS = 7;
constexpr uint64_t SECONDS_PER_DAY = 86400;
constexpr uint64_t SECONDS_PER_HOUR = 3600;
/// The rivals who attacked the player's defence lately, and how long ago, in minutes.
constexpr struct {
    size_t Rival;
    bool DefenceHeld;
    uint64_t MinutesAgo;
} PAST_ATTACKS[] = {{5, true, 12}, {9, false, 95}, {2, true, 260}, {14, true, 1300}};

/// A defence fights at the level that the lobby or the profile shows of its units.
Lineup DefenceLineup(World& world, const google::protobuf::RepeatedPtrField<Unit>& units,
                     uint64_t leaderUnitId) {
    std::vector<uint64_t> defenders;
    uint64_t level = 1;
    for (const Unit& unit : units) {
        defenders.push_back(unit.definition_id());
        level = std::max<uint64_t>(level, unit.level());
    }
    Lineup lineup = EnemyLineup(world, defenders, level);
    lineup.Leader = leaderUnitId;
    return lineup;
}

uint64_t PlayerRank(World& world) {
    if (world.Player().koth_rank() == 0) {
        const World::Beforehand beforehand(world);
        world.Player().set_koth_rank(STARTING_RANK);
    }
    return world.Player().koth_rank();
}

uint64_t AttemptsRemaining(World& world) {
    const int64_t daily = world.Constants().KothNumDailyAttacks();
    return static_cast<uint64_t>(std::max<int64_t>(0, daily - world.DailyNumber(ATTACKS_USED)));
}

uint64_t CooldownEnd(World& world) {
    return static_cast<uint64_t>(std::max<int64_t>(0, world.Number(COOLDOWN_END)));
}

KothLobbyOpponent Opponent(World& world, uint64_t rank) {
    const size_t index = HillRival(rank);
    KothLobbyOpponent opponent;
    *opponent.mutable_profile() = Rival(world, index);
    opponent.set_rank(rank);
    const Player record = RivalRecord(world, index);
    for (const PlayerSquadSelection& squad : record.squad_selections()) {
        if (squad.game_mode() != HILL_DEFENCE_MODE) {
            continue;
        }
        for (const uint64_t id : squad.unit_ids()) {
            for (const Unit& unit : record.unit_inventory()) {
                // At the rival's own level, with the stats and power of it, which the lobby and the battle
                // show.
                if (unit.definition_id() == id) {
                    *opponent.add_units() = unit;
                }
            }
        }
        for (const uint64_t id : squad.spell_ids()) {
            for (const Spell& spell : record.spell_inventory()) {
                if (spell.definition_id() == id) {
                    *opponent.add_spells() = spell;
                }
            }
        }
        opponent.set_leader_unit_id(squad.leader_unit_id());
    }
    return opponent;
}

void Lobby(World& world, const KothLobbyRequest&, KothLobbyResponse& response) {
    const uint64_t rank = PlayerRank(world);
    response.set_player_rank(rank);
    response.set_attempts_remaining(AttemptsRemaining(world));
    response.set_cooldown_end_time(CooldownEnd(world));
    response.set_shard_id(SHARD_ID);
    // The rivals just above; at the top, those just below.
    for (uint64_t step = 1; step <= OPPONENT_COUNT; ++step) {
        const uint64_t opponentRank = rank > step ? rank - step : rank + step;
        *response.add_opponents() = Opponent(world, opponentRank);
    }
    // The payout is left to the bands' preview.
}
SANDBOX_READ("koth_lobby", Lobby);

/// The place is the one the lobby offered: a stale lobby is told that its opponent has gone.
void StartBattle(World& world, const KothBattleStartRequest& request, KothBattleStartResponse& response) {
    // A lobby read before the last attacks were spent still offers one.
    RefuseUnless(AttemptsRemaining(world) > 0, BadRequest, "no attacks left today");
    RefuseUnless(CooldownEnd(world) <= world.Now(), BadRequest, "the squad is resting");
    const uint64_t rank = PlayerRank(world);
    const uint64_t target = request.opponent_rank();
    const bool isOffered =
        target != 0 && target != rank && (target + OPPONENT_COUNT >= rank) && target <= rank + OPPONENT_COUNT;
    const KothLobbyOpponent opponent = Opponent(world, target == 0 ? 1 : target);
    if (!isOffered || opponent.profile().id() != request.opponent_id()) {
        response.set_result(MATCHMAKER_RESULT_FAILED);
        return;
    }
    const BattlePlan plan{.Own = OwnLineup(world, request),
                          .Waves = {DefenceLineup(world, opponent.units(), opponent.leader_unit_id())},
                          .Ruleset = Gamedata::BattleRuleset::StandardPvp,
                          .Mode = Gamedata::GameMode::GAME_MODE_KOTH};
    const BattleTicket ticket = HostBattle(world, MakeBootstrap(world, plan));
    ticket.WriteTo(response);
    response.set_player_id(OWN_PLAYER_ID);
    response.set_match_id("hill-" + ticket.BattleId);
    *response.mutable_opponent() = RivalRecord(world, HillRival(static_cast<uint64_t>(target)));
    world.Number("koth.battle." + ticket.BattleId) = static_cast<int64_t>(target);
    ++world.DailyNumber(ATTACKS_USED);
    world.Number(COOLDOWN_END) =
        static_cast<int64_t>(world.Now() + world.Constants().KothAttackCooldownSeconds());
    KeepSquadSave(world, request.squad_save(), request.units(), request.spells(), request.leader_unit());
}
SANDBOX_CHANGE("koth_battle_start", StartBattle);

/// The record that a profile shows of a friend or a club mate, or none.
std::optional<Player> ChallengedPlayer(World& world, const std::string& playerId) {
    if (const std::optional<ClubRosterEntry> member = ClubMember(world, playerId)) {
        return ProfileRecord(world, member->player());
    }
    if (const std::optional<size_t> rival = RivalIndex(playerId)) {
        return RivalRecord(world, *rival);
    }
    return std::nullopt;
}

/// A practice fight against the hill defence of a friend or a club mate, played on the player's own device:
/// it takes no attack of the day, rests no squad, moves no place and pays nothing.
void StartChallenge(World& world, const KothChallengeBattleStartRequest& request,
                    KothChallengeBattleStartResponse& response) {
    const std::optional<Player> opponent = ChallengedPlayer(world, request.enemy_player_id());
    RefuseUnless(opponent.has_value(), NotFound, "no such player");
    const auto& squads = opponent->squad_selections();
    const auto defence = std::ranges::find_if(
        squads, [](const PlayerSquadSelection& squad) { return squad.game_mode() == HILL_DEFENCE_MODE; });
    CallOutUnless(defence != squads.end() && defence->unit_ids_size() > 0, BadRequest, "no hill defence");
    google::protobuf::RepeatedPtrField<Unit> units;
    for (const uint64_t id : defence->unit_ids()) {
        for (const Unit& unit : opponent->unit_inventory()) {
            if (unit.definition_id() == id) {
                *units.Add() = unit;
            }
        }
    }
    const BattlePlan plan{.Own = OwnLineup(world, request),
                          .Waves = {DefenceLineup(world, units, defence->leader_unit_id())},
                          .Ruleset = Gamedata::BattleRuleset::StandardPvp,
                          .Mode = Gamedata::GameMode::GAME_MODE_KOTH};
    response.set_bootstrap_bytes(MakeBootstrap(world, plan).SerializeAsString());
    response.set_player_id(OWN_PLAYER_ID);
    *response.mutable_opponent() = *opponent;
    KeepSquadSave(world, request.squad_save(), request.units(), request.spells(), request.leader_unit());
}
SANDBOX_CHANGE("koth_challenge_battle_start", StartChallenge);

/// A win over a place above takes it, once; asking again tells the same place. A win pays nothing: the
/// results show the climb alone, and the hill pays by its day's band.
void BattleResult(World& world, const KothBattleResultRequest& request, KothBattleResultResponse& response) {
    const BattleLib_UpdateResult::BattleEnded& outcome =
        BattleOutcome(world, request.battle_id(), {Gamedata::GameMode::GAME_MODE_KOTH});
    const int64_t target = world.Number("koth.battle." + request.battle_id());
    CallOutUnless(target > 0, NotFound, "not a battle of the hill");
    int64_t& claimed = world.Number("koth.claimed." + request.battle_id());
    int64_t& gained = world.Number("koth.gained." + request.battle_id());
    if (claimed++ == 0 && outcome.winning_team() == 0) {
        const uint64_t rank = PlayerRank(world);
        if (static_cast<uint64_t>(target) < rank) {
            gained = static_cast<int64_t>(rank) - target;
            world.Player().set_koth_rank(static_cast<uint64_t>(target));
        }
    }
    response.set_new_rank(PlayerRank(world));
    response.set_rank_delta(static_cast<uint64_t>(gained));
}
SANDBOX_CHANGE("koth_battle_result", BattleResult);

/// Only attacks since the account was made: a new player's defence has met no one yet.
void BattleHistory(World& world, const KothBattleHistoryRequest&, KothBattleHistoryResponse& response) {
    const uint64_t rank = PlayerRank(world);
    const uint64_t age = world.Now() - std::min(world.Now(), world.Player().creation_timestamp());
    for (const auto& attack : PAST_ATTACKS) {
        if (attack.MinutesAgo * 60 + 30 > age) {
            continue;
        }
        KothBattleHistory& entry = *response.add_defense_history();
        *entry.mutable_opponent() = Opponent(world, attack.Rival + 1);
        entry.set_player_won(attack.DefenceHeld);
        entry.set_player_rank(rank);
        // Half a minute more, so that the minutes shown do not hang on the clocks' fractions of a second.
        entry.set_battle_end_time(world.Now() - attack.MinutesAgo * 60 - 30);
    }
}
SANDBOX_READ("koth_battle_history", BattleHistory);

/// The band of the place held pays what the bands' preview shows, as a message in the inbox whose claim
/// tells the items: the payout's own answer holds only when the next one falls. The next payout is a day
/// later; a day missed pays once.
void SendPayout(World& world, const KothSendPayoutRequest&, KothSendPayoutResponse& response) {
    Player& player = world.Player();
    RefuseUnless(player.koth_payout_timestamp() <= world.Now(), BadRequest, "the hill's day has not ended");
    const uint64_t rank = PlayerRank(world);
    const auto bands = List(world.Data().KothRank());
    for (size_t index = 0; index < bands.size(); ++index) {
        const Gamedata::KothRank* band = bands[index];
        if (band->KothRankMin() <= rank && rank <= band->KothRankMax()) {
            InboxMessage& message =
                SendToInbox(world, fmt::format("koth-payout-{}", player.koth_payout_timestamp()),
                            "KOTH_PAYOUT", PAYOUT_KEPT_DAYS);
            message.set_template_id(KOTH_PAYOUT_TEMPLATE);
            message.add_additional_parameters(std::to_string(rank));
            for (const ItemCount& item : KothDailyPayout(world, index)) {
                InventoryItem& attachment = *message.add_attachments();
                attachment.set_id(item.item_id());
                attachment.set_count(static_cast<int64_t>(item.count()));
            }
            break;
        }
    }
    uint64_t next = player.koth_payout_timestamp();
    while (next <= world.Now()) {
        next += SECONDS_PER_DAY;
    }
    player.set_koth_payout_timestamp(next);
    response.set_koth_payout_timestamp(next);
}
SANDBOX_CHANGE("koth_send_payout", SendPayout);

void ClearCooldown(World& world, const KothClearCooldownRequest& request,
                   KothClearCooldownResponse& response) {
    const bool lapsed = CooldownEnd(world) <= world.Now();
    if (!lapsed && request.reward_type() != ResetKothCooldown) {
        const Gamedata::ItemCount* cost = world.Constants().KothAttackCooldownResetCost();
        RefuseUnless(cost != nullptr, BadRequest, "the cooldown has no price");
        Take(world, response.mutable_inventory_delta(), cost->ItemId(), static_cast<int64_t>(cost->Count()));
    }
    world.Number(COOLDOWN_END) = static_cast<int64_t>(world.Now());
    response.set_cooldown_end_time(world.Now());
    response.set_cooldown_lapsed(lapsed);
}
SANDBOX_CHANGE("koth_clear_cooldown", ClearCooldown);

void RefreshAttempts(World& world, const RefreshKothAttemptsRequest& request,
                     RefreshKothAttemptsResponse& response) {
    CallOutUnless(request.use_free_club_support(), BadRequest, "only a club mate's refill is free");
    CallOutUnless(AttemptsRemaining(world) == 0, BadRequest, "attacks remain");
    ClaimOwnSupport(world, CLUB_SUPPORT_REQUEST_KOTH_ATTEMPT);
    world.DailyNumber(ATTACKS_USED) = 0;
    response.set_attempts_remaining(AttemptsRemaining(world));
    response.set_cooldown_end_time(CooldownEnd(world));
}
SANDBOX_CHANGE("refresh_koth_attempts", RefreshAttempts);

/// The hill's first day ends at the hour that the time settings show: the player's own, else the game's
/// default. A day that has ended since stays ended until its payout is asked for, however many game days
/// pass: the payout moves the time on.
void ScheduleFirstPayout(World& world) {
    Player& player = world.Player();
    if (player.koth_payout_timestamp() != 0) {
        return;
    }
    const uint64_t custom = player.koth_payout_custom_time_offset();
    uint64_t offset =
        custom != 0 ? custom * SECONDS_PER_HOUR : world.Constants().KothLocalDayEndTimeSeconds();
    if (offset == 0) {
        offset = SECONDS_PER_DAY;
    }
    uint64_t payout = world.DayStart() + offset;
    while (payout <= world.Now()) {
        payout += SECONDS_PER_DAY;
    }
    player.set_koth_payout_timestamp(payout);
}
SANDBOX_ON(NewDay, ScheduleFirstPayout);

}  // namespace

google::protobuf::RepeatedPtrField<ItemCount> KothDailyPayout(World& world, size_t bandIndex) {
    const size_t bandCount = List(world.Data().KothRank()).size();
    const uint64_t step = bandCount - std::min(bandIndex, bandCount);
    google::protobuf::RepeatedPtrField<ItemCount> payout;
    const auto add = [&payout](uint64_t itemId, uint64_t count) {
        ItemCount& item = *payout.Add();
        item.set_item_id(itemId);
        item.set_count(count);
        item.set_guaranteed(true);
    };
    if (step == 0) {
        return payout;
    }
    add(world.GoldId(), DAILY_GOLD * step);
    if (step > 1) {
        add(ARENA_COINS_ID, DAILY_ARENA_COINS * step);
        add(world.GemsId(), DAILY_GEMS * (step - 1));
    }
    return payout;
}

void StartTheHillsCooldown(World& world) {
    world.Number(COOLDOWN_END) =
        static_cast<int64_t>(world.Now() + world.Constants().KothAttackCooldownSeconds());
}

SANDBOX_FEATURE(Koth, "koth_lobby", "koth_battle_start", "koth_challenge_battle_start", "koth_battle_history",
                "koth_clear_cooldown", "refresh_koth_attempts");

}  // namespace Taviolo::Sandbox
