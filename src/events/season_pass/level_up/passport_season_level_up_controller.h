#pragma once

#include <cstdint>

#include "framework/popups/popup_controller.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

/// The popup that presents the rewards of the season pass's new levels.
class PassportSeasonLevelUpController : public APopupController {
public:
    enum class LevelUpSource {
        INVALID,
        XpEarned,
        BoughtFromLevelsView,
        BoughtFromActivitiesView,
        BoughtFromMultiRewardView
    };

    struct TelemetryContext : ITransitionContext {
        TelemetryContext(LevelUpSource levelSource, int64_t telemetryRefId)
            : LevelSource(levelSource), TelemetryRefId(telemetryRefId) {}

        static Ref<TelemetryContext> DefaultXpEarned() {
            return New<TelemetryContext>(LevelUpSource::XpEarned,
                                         DKelvoSdkLogEventAction::GenerateReferenceId());
        }

        LevelUpSource LevelSource;
        int64_t TelemetryRefId;
    };

    /// The levels that a purchase of the pass has brought at once, under the purchase's analytics reference.
    struct BackfillRewardsContext : ITransitionContext {
        explicit BackfillRewardsContext(int64_t telemetryRefId) : TelemetryRefId(telemetryRefId) {}

        int64_t TelemetryRefId;
    };
};

}  // namespace Taviolo
