#pragma once

#include "sandbox/core/world.h"

namespace Taviolo::Sandbox {

/// The daily login calendar that runs for every player.
inline constexpr uint64_t DAILY_LOGIN_ID = 23001;
/// The login streak that every player keeps.
inline constexpr uint64_t LOGIN_STREAK_ID = 23201;
/// The free track of the festival, the bought explorer's track, and the champion's track on sale.
inline constexpr uint64_t FESTIVAL_TRACK_ID = 23101;
inline constexpr uint64_t EXPLORER_TRACK_ID = 23102;
inline constexpr uint64_t CHAMPION_TRACK_ID = 23103;

/// Makes today's login, its bonus and the tracks claimed, as for a player who has played today already.
void ClaimTodaysLogins(World& world);

}  // namespace Taviolo::Sandbox
