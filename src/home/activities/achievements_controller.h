#pragma once

#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "home/activities/player_activity_choose_reward_controller.h"
#include "home/model/home_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class AchievementsView;
class CardUnlockTrackerController;
class PlayerDomainController;
class UnansweredCallGuard;
struct DInventoryDeltaProcessedAction;
struct DPlayerXpContainerAction;

/// The achievements tab of the activities screen: lists the lifetime activities, claims the finished ones and
/// shows the cards their rewards unlock.
class AchievementsController final
    : public AFeatureController,
      public Handles<DPlayerActivityUpdatedAction, DPlayerActivityClaimAction, DInventoryDeltaProcessedAction,
                     DPlayerXpContainerAction, DPlayerActivityChooseRewardViewShown> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DPlayerActivityUpdatedAction action) override;
    void HandleDispatchAction(DPlayerActivityClaimAction action) override;
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;
    void HandleDispatchAction(DPlayerXpContainerAction action) override;
    void HandleDispatchAction(DPlayerActivityChooseRewardViewShown action) override;

    void Fill();
    void ShowNewUnlocks();

    Inject<PlayerDomainController> _playerDC{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<CardUnlockTrackerController> _cardUnlockTrackerController{this};
    Inject<LocalizationManager> _lm{this};
    Ref<AchievementsView> _view;
    Ref<UnansweredCallGuard> _guard;
    /// Off once a reward choice has shown: pack opening reveals those cards instead.
    bool _checkForUnlocksOnInventoryDelta = true;
    /// Holds the player's taps from a claim's tap to its answer, whatever opens meanwhile.
    ScrimHold _claimScrim;
};

}  // namespace Taviolo
