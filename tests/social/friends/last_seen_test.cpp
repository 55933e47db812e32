#include <gmock/gmock.h>

#include "social/friends/model/last_seen.h"

namespace Taviolo {
namespace {

struct LastSeenCase {
    uint64_t Days;
    Serverproto::PlayerAvailabilityStatus Availability;
    std::string_view Key;
    uint64_t Shown;
};

TEST(LastSeen, SaysOnlineForAFriendInTheGameAndNeverZeroDaysAgo) {
    using enum Serverproto::PlayerAvailabilityStatus;
    const LastSeenCase cases[] = {
        {0, PLAYER_AVAILABLE, "FRIEND_ONLINE", 0},
        // A record that lags behind the push that the friend came online.
        {3, PLAYER_AVAILABLE, "FRIEND_ONLINE", 0},
        {0, PLAYER_UNAVAILABLE, "LAST_LOGIN_TODAY", 0},
        // Switched friendly battles off: in the game or not, the record cannot tell.
        {0, PLAYER_TEMP_UNAVAILABLE, "LAST_LOGIN_TODAY", 0},
        {1, PLAYER_UNAVAILABLE, "LAST_LOGIN_YESTERDAY", 1},
        {2, PLAYER_TEMP_UNAVAILABLE, "LAST_LOGIN_DAYS", 2},
        {400, PLAYER_UNAVAILABLE, "LAST_LOGIN_DAYS", 400},
    };
    for (const LastSeenCase& each : cases) {
        const LastSeen seen = LastSeenOf(each.Days, each.Availability);
        EXPECT_EQ(seen.Key, each.Key) << each.Days << " " << each.Availability;
        EXPECT_EQ(seen.Days, each.Shown) << each.Days << " " << each.Availability;
    }
}

}  // namespace
}  // namespace Taviolo
