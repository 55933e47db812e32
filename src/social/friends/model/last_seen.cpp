#include "social/friends/model/last_seen.h"

namespace Taviolo {

LastSeen LastSeenOf(uint64_t daysSinceLogin, Serverproto::PlayerAvailabilityStatus availability) {
    // Only a player in the game now is available: each start of the game says so, and the server takes it
    // back when the player leaves.
    if (availability == Serverproto::PLAYER_AVAILABLE) {
        return {"FRIEND_ONLINE", 0};
    }
    if (daysSinceLogin == 0) {
        return {"LAST_LOGIN_TODAY", 0};
    }
    if (daysSinceLogin == 1) {
        return {"LAST_LOGIN_YESTERDAY", 1};
    }
    return {"LAST_LOGIN_DAYS", daysSinceLogin};
}

}  // namespace Taviolo
