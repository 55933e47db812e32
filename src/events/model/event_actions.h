#pragma once

#include <cstdint>
#include <vector>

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

struct DEventStatusesUpdatedAction {
    std::vector<Message<Serverproto::EventStatus>> Statuses{};
};

}  // namespace Taviolo
