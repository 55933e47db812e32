#pragma once

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A whole new player record has come from the server.
struct DPlayerChangeAction {
    Message<Serverproto::Player> Player{};
};

/// The new record has been taken in.
struct DPlayerChangeProcessedAction {
    /// Also true for the first record.
    bool PlayerAccountChanged = false;
};

struct DPlayerCollectionPowerDynamicMessageAction {
    uint64_t NewCollectionPower = 0;
};

struct DShowVipProfileBgDynamicMessage {
    bool ShowVipBg = false;
};

struct DPlayerVipStatusUpdatedAction {
    uint64_t ExpireTimestamp = 0;
};

}  // namespace Taviolo
