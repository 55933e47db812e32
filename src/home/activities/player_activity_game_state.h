#pragma once

#include <cstdint>

#include "framework/states/game_state.h"

namespace Taviolo {

/// The player's daily, club and lifetime activities, each in a tab.
class PlayerActivityGameState : public AGameState {
public:
    enum class Tab { PassportSeason, Daily, Club, Achievements };

    struct AContext : GameStateTransitionContext {
        virtual Tab GetTab() const = 0;

        // 0 for none.
        uint64_t SelectedActivityId = 0;
        uint64_t RewardIdHighlight = 0;
    };

    struct DailyContext final : AContext {
        explicit DailyContext(uint64_t selectedActivityId = 0) { SelectedActivityId = selectedActivityId; }

        Tab GetTab() const override { return Tab::Daily; }
    };
};

}  // namespace Taviolo
