#pragma once

#include <cstdint>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DEventProgressUpdatedAction {
    Message<Serverproto::EventIdentifier> EventId{};
    uint64_t StarCount = 0;
    bool RewardChestClaimed = false;
};

struct DEventStatusUpdatedAction {
    Message<Serverproto::EventStatus> Status{};
};

}  // namespace Taviolo
