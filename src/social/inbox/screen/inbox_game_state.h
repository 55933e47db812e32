#pragma once

#include <cstdint>

#include "framework/states/game_state.h"

namespace Taviolo {

/// The player's messages, the news, and the daily login and rewards.
class InboxGameState : public AGameState {
public:
    /// The popup that opens over the inbox.
    enum class Tab { DailyLoginAndReward };

    struct Context : GameStateTransitionContext {
        explicit Context(Tab selectedTab, uint64_t dailyRewardId = 0)
            : SelectedTab(selectedTab), DailyRewardId(dailyRewardId) {}

        Tab SelectedTab;
        /// The daily reward to show; 0 for none.
        uint64_t DailyRewardId;
    };

    void Entering(const Ref<ITransitionContext>& context) override;
};

}  // namespace Taviolo
