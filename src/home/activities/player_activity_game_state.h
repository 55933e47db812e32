#pragma once

#include <cstdint>

#include "framework/states/game_state.h"

namespace Taviolo {

/// The player's season-pass, daily, club and lifetime activities, each in a tab.
class PlayerActivityGameState : public AGameState {
public:
    /// In the order of the tab bar.
    enum class Tab { PassportSeason, Daily, Club, Achievements };

    struct AContext : GameStateTransitionContext {
        virtual Tab GetTab() const = 0;

        // 0 for none.
        uint64_t SelectedActivityId = 0;
        uint64_t RewardIdHighlight = 0;
    };

    struct PassportSeasonContext final : AContext {
        PassportSeasonContext() = default;
        explicit PassportSeasonContext(Ref<GameStateTransitionContext> passportContext)
            : PassportContext(std::move(passportContext)) {}

        Tab GetTab() const override { return Tab::PassportSeason; }

        /// What the season pass's own screen opens with; null for its levels.
        Ref<GameStateTransitionContext> PassportContext;
    };

    struct DailyContext final : AContext {
        explicit DailyContext(uint64_t selectedActivityId = 0) { SelectedActivityId = selectedActivityId; }

        Tab GetTab() const override { return Tab::Daily; }
    };

    struct ClubContext final : AContext {
        Tab GetTab() const override { return Tab::Club; }
    };

    struct AchievementContext final : AContext {
        explicit AchievementContext(uint64_t selectedActivityId = 0) {
            SelectedActivityId = selectedActivityId;
        }

        Tab GetTab() const override { return Tab::Achievements; }
    };
};

}  // namespace Taviolo
