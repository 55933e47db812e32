#pragma once

#include <cstdint>
#include <vector>
#include "engine/core/date_time.h"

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

/// Claims an activity's reward; `SelectedOption` counts the reward choices from 1, and 0 is none.
struct DPlayerActivityClaimAction {
    uint64_t ActivityId = 0;
    uint64_t SelectedOption = 0;
};

struct DPlayerActivityClaimedAction {
    uint64_t ActivityId = 0;
    Message<Serverproto::InventoryDelta> InventoryDelta{};
};

/// This and the actions below each carry one section of a home reply.
struct DHomeDailyEventsResponse {
    uint64_t AvailableBattles = 0;
    uint64_t TotalBattles = 0;
};

struct DHomeScheduledEventsResponse {
    std::vector<Message<Serverproto::EventGroup>> ScheduledEventGroups{};
    std::vector<Message<Serverproto::Event>> ScheduledEvents{};
    std::vector<Message<Serverproto::TowerEvent>> ScheduledTowerEvents{};
    std::vector<Message<Serverproto::EventMilestoneRewardStatus>> MilestoneRewardStatuses{};
    std::vector<Message<Serverproto::LeaderboardChallengeDefinition>> LeaderboardChallengeDefinitions{};
    std::vector<Message<Serverproto::LimitedTimeArena>> LimitedTimeArenas{};
};

struct DHomeTowerStatusResponse {
    uint64_t CurrentNode = 0;
    uint64_t TotalNodes = 0;
};

struct DHomeRaidsStatusResponse {
    std::vector<Message<Serverproto::RaidDefinition>> RaidDefinitions{};
    std::vector<Message<Serverproto::RaidStatus>> RaidStatuses{};
};

struct DHomeRaidPendingRewardsResponse {
    std::vector<Message<Serverproto::PendingRaidReward>> PendingRaidRewards{};
};

struct DHomeClubDonationsResponse {
    uint64_t DonationsRemaining = 0;
    DateTime DonationsResetTime{};
    std::vector<Message<Serverproto::ClubItemRequest>> ItemRequests{};
    DateTime NextItemRequestTime{};
    std::vector<Message<Serverproto::ClubSupportRequest>> SupportRequests{};
};

struct DHomeClubInvitesResponse {
    std::vector<Message<Serverproto::ClubInvite>> Invites{};
};

struct DHomeStoreResponse {
    uint32_t FreeItemCount = 0;
    Message<Serverproto::StoreResponse> Store{};
    Message<Serverproto::StoreItem> AdChestInPackOpening{};
};

struct DHomeKothResponse {
    Message<Serverproto::HomeKothResponse> KothResponse{};
};

struct DHomeClubWarResponse {
    Message<Serverproto::HomeClubWarResponse> ClubWarResponse{};
};

struct DHomePvpResponse {
    Message<Serverproto::HomePvpResponse> PvpResponse{};
};

struct DHomeBattleSelectResponse {
    Message<Serverproto::HomeBattleSelectResponse> BattleSelectResponse{};
};

/// Follows the sections of one home reply.
struct DHomeResponseProcessed {};

struct DPlayerActivityUpdatedAction {
    enum class Type { Added, UpdatedProgress, Removed };

    Serverproto::PlayerActivityType ActivityType{};
    Type UpdateType{};
    uint64_t ActivityId = 0;
};

/// A tap on one of the home screen's buttons.
struct DHomeViewAction {
    enum class Type : int32_t {
        Battle,
        Inventory,
        DailyActivity,
        PassportActivity,
        Social,
        Inbox,
        Store,
        Shipments,
        DailyEvents,
        ScheduledEvents,
        Tower,
        Koth,
        ClubWar,
        SpecialOffer,
        ClubSupport,
        ClubBattles,
        Vip,
    };

    Type ActionType{};
};

/// The home carousel is built again from the season pass, the store and the server's own entries.
struct DReloadHomeCarouselAction {};

}  // namespace Taviolo
