#pragma once

#include <cstdint>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// The server has pushed an activity.
struct DPlayerActivityDynamicMessageAction {
    Message<Serverproto::PlayerActivity> Activity{};
};

struct DContextualMessageUnlockedAction {
    uint64_t MessageGroupId = 0;
};

struct DContextualMessageAutoCompletedAction {
    uint64_t MessageGroupId = 0;
};

/// Follows the unlocks and completions of one pushed message.
struct DContextualMessageDynamicMessagesProcessed {};

}  // namespace Taviolo
