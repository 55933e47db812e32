#pragma once

#include <cstdint>
#include <string>

#include "engine/core/date_time.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo::KothLobbyRules {

using ItemCounts = google::protobuf::RepeatedPtrField<Serverproto::ItemCount>;

/// The cooldown display ends this many seconds before the cooldown itself.
inline constexpr uint64_t HIDE_REFRESH_UNDER_S = 1;
/// Seconds the refresh button stays disabled after a tap.
inline constexpr float REFRESH_OPPONENT_COOLDOWN_S = 2.0f;

/// The attempts line: how many of the day's attacks are spent, out of how many. A player holding more than
/// the daily number (refills) sees none spent out of what they hold.
struct Attempts {
    uint64_t Used = 0;
    uint64_t Total = 0;
};
Attempts CountAttempts(uint32_t dailyAttacks, uint64_t attemptsRemaining);

/// When the cooldown display (and the disabled attack buttons) ends: a second before the cooldown.
DateTime CooldownDisplayEnd(uint64_t cooldownEndTimeS);

/// Whether an attack is still refused at `now`: the cooldown itself, not its display, decides.
bool IsAttackOnCooldown(uint64_t cooldownEndTimeS, DateTime now);

/// Whether the cooldown had already ended at `now`, so that the lobby counts it as seen.
bool IsCooldownOver(uint64_t cooldownEndTimeS, DateTime now);

/// The clear-the-cooldown buttons show while attempts remain; the club's free refill only when none do.
bool ShowsCooldownClear(uint64_t attemptsRemaining);
bool ShowsClubSupport(uint64_t attemptsRemaining);

/// The daily payout of the band that starts at `bandMin`: the first preview that starts there. Null when
/// none does.
const ItemCounts* LobbyBandPayout(
    const google::protobuf::RepeatedPtrField<Serverproto::KothRankRewardPreview>& previews, uint64_t bandMin);

/// The strength of an opponent's defence: the power of its units and spells together.
uint64_t OpponentPower(const Serverproto::KothLobbyOpponent& opponent);

/// The ladder shard as it is kept between sessions; `Changed` when it differs from what was kept.
std::string ShardText(uint64_t shardId);
bool ShardChanged(uint64_t shardId, const std::string& storedShard);

/// The int preference that remembers an ended cooldown: its low 32 bits.
int32_t CooldownSeenValue(uint64_t cooldownEndTimeS);

/// The first opponent of the lobby at that rank, or null.
const Serverproto::KothLobbyOpponent* FindOpponentByRank(const Serverproto::KothLobbyResponse& lobby,
                                                         uint64_t rank);

/// Whether an opponent's tap is worth sending: a profile needs an id, an attack an id or a rank.
bool SendsProfile(const std::string& playerId);
bool SendsBattle(const std::string& playerId, uint64_t rank);

/// The refresh button's lock after a tap, counted down by unscaled frame time.
class RefreshLock {
public:
    void Start() { _remainingS = REFRESH_OPPONENT_COOLDOWN_S; }
    /// Counts down; true on the frame the lock ends.
    bool Tick(float unscaledDeltaS);
    bool IsLocked() const { return _remainingS > 0.0f; }

private:
    float _remainingS = 0.0f;
};

}  // namespace Taviolo::KothLobbyRules
