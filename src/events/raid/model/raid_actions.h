#pragma once

#include <cstdint>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

struct DRaidDefinitionsLoadedAction {
    std::vector<Message<Serverproto::RaidDefinition>> Definitions{};
};

struct DRaidStatusesLoadedAction {
    std::vector<Message<Serverproto::RaidStatus>> Statuses{};
    /// Otherwise the statuses of the raids that are not mentioned stay.
    bool ShouldReplaceCache = false;
};

struct DRaidStatusLoadedAction {
    Message<Serverproto::RaidStatus> Status{};
};

struct DRaidPendingRewardsLoadedAction {
    std::vector<Message<Serverproto::PendingRaidReward>> PendingRewards{};
};

/// A chest was claimed, or its claim failed: either way the client offers it no more.
struct DRaidPendingRewardClaimedAction {
    Message<Serverproto::PendingRaidReward> Reward{};
};

struct DRaidTiersStatusLoadedAction {
    Message<Serverproto::RaidTiersStatus> Status{};
};

struct DRaidsTiersStatusLoadedAction {
    std::vector<Message<Serverproto::RaidTiersStatus>> Statuses{};
};

struct DRaidStartedAction {
    Message<Serverproto::RaidDefinition> RaidDefinition{};
    Message<Serverproto::RaidStatus> RaidStatus{};
};

/// The raid domain holds other statuses, tier statuses or pending rewards than before.
struct DRaidDomainUpdate {};

/// A raid was tapped in the co-op hub. It may have no status.
struct DShowRaidDetailsAction {
    Message<Serverproto::RaidDefinition> RaidDefinition{};
    Message<Serverproto::RaidStatus> RaidStatus{};
};

}  // namespace Taviolo
