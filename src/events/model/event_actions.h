#pragma once

#include <cstdint>
#include <string>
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

/// The whole schedule, which replaces the one held.
struct DScheduledEventListUpdatedAction {
    std::vector<Message<Serverproto::EventGroup>> EventGroups{};
    std::vector<Message<Serverproto::Event>> Events{};
    std::vector<Message<Serverproto::TowerEvent>> TowerEvents{};
    std::vector<Message<Serverproto::LimitedTimeArena>> LimitedTimeArenas{};
    std::vector<Message<Serverproto::EventMilestoneRewardStatus>> MilestoneRewardStatuses{};
};

struct DEventGroupActivatedAction {
    uint64_t EventGroupId = 0;
};

/// An event group's activation failed: the screen that asked for it tells the player why, or, where no
/// answer came, reads what the server holds again.
struct DEventGroupActivationFailedAction {
    uint64_t EventGroupId = 0;
    int64_t Code = 0;
};

/// The event domain holds other groups, events, arenas or arena statuses than before.
struct DScheduledEventDomainUpdatedAction {};

enum class EventMilestoneRewardType { Personal, Club };

struct DEventMilestoneRewardTableFetchedAction {
    Message<Serverproto::GetEventMilestoneRewardsResponse> TableResponse{};
};

struct DMilestoneRewardStatusFetchedAction {
    Message<Serverproto::EventMilestoneRewardStatus> Status{};
    std::string StampedClubId{};
};

struct DEventMilestoneRewardClaimed {
    uint64_t RewardTableId = 0;
    int64_t RewardId = 0;
    EventMilestoneRewardType RewardType{};
};

/// What the server granted by itself for milestone tables that ran out.
struct DEventMilestoneRewardsResolvedAction {
    Message<Serverproto::InventoryDelta> Delta{};
    Message<Serverproto::ExpiredMilestoneRewards> RewardsByTable{};
};

/// The event domain has taken in a change of the milestone statuses.
struct DEventMilestoneRewardStatusDomainUpdatedAction {};

struct DQuestStatusLoadedAction {};

/// A battle button of an event's tier was tapped.
struct DEventTierListItemAction {
    enum class Type { EnterBattle, InstantBattle };

    Type ActionType{};
    Message<Serverproto::EventIdentifier> EventId{};
};

}  // namespace Taviolo
