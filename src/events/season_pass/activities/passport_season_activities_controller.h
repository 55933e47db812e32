#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/date_time.h"
#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "events/season_pass/model/passport_season_actions.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "home/model/home_actions.h"
#include "player/model/player_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
class Procrastinator;
}  // namespace Tessark

namespace Taviolo {

class CardUnlockTrackerController;
class GamedataDomainController;
class PassportSeasonActivitiesView;
class PlayerDomainController;
class TransientScrimView;
class UnansweredCallGuard;

/// The activities tab of the season pass: claims the season's activities, buys a level, follows the xp bar
/// and its level-ups, and comes back with the next week's activities when that week begins.
class PassportSeasonActivitiesController final
    : public AFeatureController,
      public Handles<DPassportSeasonActivitiesViewAction, DPlayerActivityUpdatedAction,
                     DPlayerActivityClaimAction, DInventoryDeltaProcessedAction> {
public:
    /// How long after a week begins the tab comes back with its activities.
    static constexpr uint64_t NEW_ACTIVITIES_REFRESH_DELAY_S = 3;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DPassportSeasonActivitiesViewAction action) override;
    void HandleDispatchAction(DPlayerActivityUpdatedAction action) override;
    void HandleDispatchAction(DPlayerActivityClaimAction action) override;
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;

    void FinishInitialization(const Ref<GameStateTransitionContext>& context);
    /// The first activity of the week, in its order, that rewards the item; 0 for none.
    uint64_t FindFirstActivityWithReward(const Gamedata::PassportSeasonWeek& week,
                                         uint64_t rewardItemId) const;
    void ShowAsRead(uint64_t selectActivityId);
    void UpdateViewActivities(uint64_t selectActivityId);
    void PurchaseLevel();
    /// A call that the server refused is told, by its own message or else the fallback; one whose answer was
    /// lost reads the record again instead.
    void TellRefused(int64_t code, const std::string& fallbackLocKey);
    void TryAnimateXp(const Message<Serverproto::InventoryDelta>& delta);
    void AnimateXpCompleted(const Ref<PassportSeasonLevelUpController::TelemetryContext>& context);
    void SampleLastKnown();
    int LevelCount() const;

    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<CardUnlockTrackerController> _cardUnlockTrackerController{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Procrastinator> _procrastinator{this};
    Ref<PassportSeasonActivitiesView> _view;
    Ref<TransientScrimView> _transientScrimView;
    PassportSeasonUtility::Season _season = nullptr;
    int _lastKnownPlayerPassportLevel = 0;
    int64_t _lastKnownPlayerPassportXpAmount = 0;
    bool _purchasedLevelUp = false;
    std::optional<DateTime> _newActivitiesUnlockedTime;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from a request's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
