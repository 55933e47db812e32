#pragma once

#include <cstdint>
#include <string_view>

#include "proto/serverproto.h"

namespace Taviolo {

/// What a friend's row says of when the friend was last in the game: the text's key, filled with the days
/// since. A friend who is online now, as one available for a friendly battle, reads "Online" and not "Last
/// seen 0 days ago"; one who came today and left reads "today", one day "yesterday", more days their count.
struct LastSeen {
    std::string_view Key;
    uint64_t Days = 0;
};

LastSeen LastSeenOf(uint64_t daysSinceLogin, Serverproto::PlayerAvailabilityStatus availability);

}  // namespace Taviolo
