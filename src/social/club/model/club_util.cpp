/*
 * Works out the lock on joining another club from the game's constants, and answers questions
 * about the player's support requests by passing them on to the injected controllers. The lock
 * functions are static and keep no state: one gives the next level, the other turns a level into
 * seconds.
 */
#include "social/club/model/club_util.h"

#include "engine/core/saturating.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "social/club/model/club_domain_controller.h"

namespace Taviolo {

uint64_t ClubUtil::GetJoinClubLockDuration(uint64_t level, const Gamedata::Constants& constants) {
    const auto durations = List(constants.JoinClubLockTimeS());
    // The level is cut to the list's size before the cast, so a huge unsigned level can't turn
    // negative. With three durations, level 7 becomes 3, which AtClamped brings down to the last
    // index, 2.
    return durations.AtClamped(static_cast<int64_t>(std::min<uint64_t>(level, durations.size())));
}

uint64_t ClubUtil::GetNextJoinClubLockLevel(uint64_t leftClubTimestamp, uint64_t currentLevel,
                                            const Gamedata::Constants& constants) {
    const TimeSpan sinceLeaving =
        Chronos::SyncedRealTimeUtc() - Chronos::FromServerTimestampS(leftClubTimestamp);
    const bool isForgotten =
        sinceLeaving.TotalSeconds() >= static_cast<double>(constants.JoinClubLockResetTimeS());
    // A level at the end of 64 bits stays there rather than wrap round to no lock at all.
    return leftClubTimestamp == 0 || isForgotten ? 0 : Saturating::Add<uint64_t>(currentLevel, 1);
}

const Gamedata::ClubSupportRequest* ClubUtil::GetSupportDefinition(
    Serverproto::ClubSupportRequestType type) const {
    return _gamedataDc->GetClubSupportRequest(static_cast<Gamedata::ClubSupportRequestType>(type));
}

Message<Serverproto::ClubSupportRequest> ClubUtil::GetClubSupportRequestForLocalPlayer(
    Serverproto::ClubSupportRequestType type) const {
    // OrEmpty stands in for a definition that is missing, so the daily limit is then that of an
    // empty record.
    return _clubDc->GetClubSupportRequest(type, _playerDc->PlayerId(),
                                          OrEmpty(GetSupportDefinition(type)).MaxRequestPerDay());
}

bool ClubUtil::ClubSupportRequestAllEnabled() const {
    return _playerDc->IsVip();
}

}  // namespace Taviolo
