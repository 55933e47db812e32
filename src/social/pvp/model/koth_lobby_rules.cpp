/*
 * Works out what the hill lobby shows and permits from server values, such as attempts, cooldowns,
 * payouts and opponent strength. The functions keep no state and take the current time as an
 * argument; only the refresh lock changes between calls.
 */
#include "social/pvp/model/koth_lobby_rules.h"

#include <algorithm>

#include "engine/core/saturating.h"
#include "framework/time/chronos.h"

namespace Taviolo::KothLobbyRules {

Attempts CountAttempts(uint32_t dailyAttacks, uint64_t attemptsRemaining) {
    // Taking the larger number keeps the subtraction from wrapping. With 5 daily attacks, 3
    // remaining give 2 used of 5, while 8 remaining give 0 used of 8.
    const uint64_t total = std::max<uint64_t>(dailyAttacks, attemptsRemaining);
    return {total - attemptsRemaining, total};
}

DateTime CooldownDisplayEnd(uint64_t cooldownEndTimeS) {
    // Guards the unsigned subtraction: 1000 becomes 999, while 0 and 1 both become 0 and do not
    // wrap to a huge time.
    const uint64_t end =
        cooldownEndTimeS > HIDE_REFRESH_UNDER_S ? cooldownEndTimeS - HIDE_REFRESH_UNDER_S : 0;
    return Chronos::FromServerTimestampS(end);
}

bool IsAttackOnCooldown(uint64_t cooldownEndTimeS, DateTime now) {
    return now < Chronos::FromServerTimestampS(cooldownEndTimeS);
}

bool IsCooldownOver(uint64_t cooldownEndTimeS, DateTime now) {
    // Strict, like the check above, so at the exact end time the attack is no longer on cooldown
    // but the cooldown does not yet count as over.
    return Chronos::FromServerTimestampS(cooldownEndTimeS) < now;
}

bool ShowsCooldownClear(uint64_t attemptsRemaining) {
    return attemptsRemaining != 0;
}

bool ShowsClubSupport(uint64_t attemptsRemaining) {
    return attemptsRemaining == 0;
}

const ItemCounts* LobbyBandPayout(
    const google::protobuf::RepeatedPtrField<Serverproto::KothRankRewardPreview>& previews,
    uint64_t bandMin) {
    for (const Serverproto::KothRankRewardPreview& preview : previews) {
        if (preview.koth_min_rank() == bandMin) {
            return &preview.daily_payout();
        }
    }
    return nullptr;
}

uint64_t OpponentPower(const Serverproto::KothLobbyOpponent& opponent) {
    // The sum saturates, so extreme ratings stop at the largest value and do not wrap to a small
    // one. No units or spells give 0.
    uint64_t power = 0;
    for (const Serverproto::Unit& unit : opponent.units()) {
        power = Saturating::Add<uint64_t>(power, unit.power_rating());
    }
    for (const Serverproto::Spell& spell : opponent.spells()) {
        power = Saturating::Add<uint64_t>(power, spell.power_rating());
    }
    return power;
}

std::string ShardText(uint64_t shardId) {
    return std::to_string(shardId);
}

bool ShardChanged(uint64_t shardId, const std::string& storedShard) {
    return ShardText(shardId) != storedShard;
}

int32_t CooldownSeenValue(uint64_t cooldownEndTimeS) {
    // Times from 2147483648 on come out negative, so the result is fit for comparing for equality,
    // not for ordering.
    return static_cast<int32_t>(static_cast<uint32_t>(cooldownEndTimeS & 0xffffffffu));
}

const Serverproto::KothLobbyOpponent* FindOpponentByRank(const Serverproto::KothLobbyResponse& lobby,
                                                         uint64_t rank) {
    for (const Serverproto::KothLobbyOpponent& opponent : lobby.opponents()) {
        if (opponent.rank() == rank) {
            return &opponent;
        }
    }
    return nullptr;
}

bool SendsProfile(const std::string& playerId) {
    return !playerId.empty();
}

bool SendsBattle(const std::string& playerId, uint64_t rank) {
    // A rank of 0 means no rank here, so an opponent without an id can still be attacked by a rank
    // such as 12.
    return !playerId.empty() || rank != 0;
}

bool RefreshLock::Tick(float unscaledDeltaS) {
    // An idle lock returns false, so the end is reported once per Start. At 0.5 s a frame, the 2 s
    // lock returns true on the fourth tick and false after that.
    if (_remainingS <= 0.0f) {
        return false;
    }
    _remainingS -= unscaledDeltaS;
    return _remainingS <= 0.0f;
}

}  // namespace Taviolo::KothLobbyRules
