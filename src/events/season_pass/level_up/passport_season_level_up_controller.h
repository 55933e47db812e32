#pragma once

#include <cstdint>

#include "events/season_pass/model/passport_season_actions.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/popups/popup_controller.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

class GamedataDomainController;
class KelvoSdkController;
class PassportSeasonLevelUpView;
class PlayerDomainController;

/// Celebrates new levels of the season pass: what they brought, and what the passes that the player lacks
/// would have brought so far. It takes the player's pending level-up, and clears it once shown.
class PassportSeasonLevelUpController final : public APopupController,
                                              public Handles<DPassportSeasonLevelUpViewAction> {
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

    bool ShouldBeRestoredFromHistory() const override { return false; }
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void TickUpdate() override;

private:
    void HandleDispatchAction(DPassportSeasonLevelUpViewAction action) override;

    void FinishInitialization(const Message<Serverproto::PassportSeasonLevelUp>& levelUp,
                              PassportSeasonUtility::Season season, bool isBackfill);
    void LogLevelUpTelemetry(const TelemetryContext& context, PassportSeasonUtility::Season season,
                             const Message<Serverproto::InventoryDelta>& delta);
    void LogBackfillTelemetry(const BackfillRewardsContext& context, PassportSeasonUtility::Season season,
                              const Message<Serverproto::InventoryDelta>& delta);

    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
    Ref<PassportSeasonLevelUpView> _levelUpView;
};

}  // namespace Taviolo
