#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "events/model/event_actions.h"
#include "framework/states/game_state.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

/// The kind of content that owns a milestone reward table.
enum class MilestoneTypes { EventTower, Raid, LeaderboardChallenge, LimitedTimeArena, Expeditions };

/// The milestone reward button of the events screen was tapped.
struct DEventViewMilestoneRewardAction {
    uint64_t EventMilestoneRewardTableId = 0;
};

/// A reward row's claim button.
struct DEventMilestoneRewardClaimAction {
    int64_t RewardId = 0;
    EventMilestoneRewardType RewardType{};
};

/// A club member's row.
struct DEventMilestonePlayerListItemAction {
    std::string PlayerID{};
};

struct DEventMilestoneRewardViewAction {
    enum class Type { JoinAClub };

    Type ActionType{};
};

/// A milestone reward table's personal and club tracks, and their claims.
class EventMilestoneRewardGameState final : public AGameState {
public:
    struct Context : GameStateTransitionContext {
        Context(uint64_t rewardTableId, EventMilestoneRewardType tab, MilestoneTypes type,
                std::optional<AnalyticsData> analyticsTags = std::nullopt,
                std::optional<DateTime> overrideShownExpiryTime = std::nullopt, uint64_t bonusGameMode = 0,
                std::string bonusGameModeId = {})
            : RewardTableId(rewardTableId),
              Tab(tab),
              Type(type),
              AnalyticsTags(std::move(analyticsTags)),
              OverrideShownExpiryTime(overrideShownExpiryTime),
              BonusGameMode(bonusGameMode),
              BonusGameModeId(std::move(bonusGameModeId)) {}

        /// 0 is no table.
        uint64_t RewardTableId;
        EventMilestoneRewardType Tab;
        MilestoneTypes Type;
        /// Merged into every claim's analytics.
        std::optional<AnalyticsData> AnalyticsTags;
        std::optional<DateTime> OverrideShownExpiryTime;
        uint64_t BonusGameMode;
        std::string BonusGameModeId;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
