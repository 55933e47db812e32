/*
 * Declares the controller of the level tab. It listens for two actions, one from the rows of the
 * track and one from the multi-reward popup, and both can lead to PurchaseLevel. The season is
 * settled in Initialize, while the view and scrim arrive later through asynchronous loading, so
 * methods that can run before that or after a failed start check for null.
 */
#pragma once

#include <cstdint>
#include <string>

#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "events/season_pass/model/passport_season_actions.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

class PassportSeasonLevelsView;
class PlayerDomainController;
class TelemetryTranslator;
class TransientScrimView;
class UnansweredCallGuard;

/// The level tab of the season pass: opens the rewards of a level, and buys the next level.
class PassportSeasonLevelsController final
    : public AFeatureController,
      public Handles<DPassportSeasonLevelListItemAction, DPassportSeasonControllerMultiRewardViewAction> {
public:
    using LevelUpSource = PassportSeasonLevelUpController::LevelUpSource;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DPassportSeasonLevelListItemAction action) override;
    void HandleDispatchAction(DPassportSeasonControllerMultiRewardViewAction action) override;

    // Runs when the load jobs are done; `_view` is null until then.
    void FinishInitialization(const Ref<GameStateTransitionContext>& context);
    /// The track as the player's record has it.
    void ShowSeason();
    void HandleRewardsClicked(uint64_t firstRewardItemId, const std::string& telemetry, int level,
                              bool singleReward, PassportSeasonOwnershipLevel rewardTier);
    // Starts the purchase and returns at once; the outcome arrives in callbacks. Does nothing
    // while the guard is unsure of the record.
    void PurchaseLevel(LevelUpSource source);
    // The second half of a purchase, run by the procrastinator once the fill has had its time.
    void AnimateLevelUpCompleted(LevelUpSource source, const Message<Serverproto::InventoryDelta>& delta);
    void DispatchRewardItemClickedEvent(const std::string& st2, int level, uint64_t firstRewardItemId);

    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<LocalizationManager> _lm{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Ref<PassportSeasonLevelsView> _view;
    // Shown from the start of the level-up fill until its completion step; released in Shutdown.
    Ref<TransientScrimView> _transientScrimView;
    // Notes a purchase whose answer was lost, and holds back the next one until the record has
    // been read.
    Ref<UnansweredCallGuard> _guard;
    // Null when no season is active, in which case initialization fails.
    PassportSeasonUtility::Season _season = nullptr;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
