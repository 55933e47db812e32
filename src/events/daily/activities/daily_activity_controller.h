#pragma once

#include <cstdint>
#include <vector>

#include "events/daily/model/daily_activity_energy_util.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/features/feature_controller.h"
#include "framework/popups/popup_actions.h"
#include "home/model/home_actions.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Serverproto {
class PlayerService;
}

namespace Tessark {
class LocalizationManager;
}

namespace Taviolo {

class CardUnlockTrackerController;
class DailyActivityView;
class GamedataDomainController;
class KelvoSdkController;
class PlayerDomainController;
class UnansweredCallGuard;
struct DDailyEnergyGiftClaimAction;
struct DInventoryDeltaProcessedAction;
struct DPlayerXpContainerAction;
struct DSpellListItemAction;
struct DUnitListItemAction;

/// The daily tab of the activities screen: claims the day's activities, the ones paid for by watching an ad,
/// and the energy gifts, and starts the tab over once the player's day has ended.
class DailyActivityController final
    : public AFeatureController,
      public Handles<DPlayerActivityClaimAction, DPlayerActivityUpdatedAction, DDailyEnergyGiftClaimAction,
                     DInventoryDeltaProcessedAction, DPlayerXpContainerAction, DKelvoSdkPlacementShownAction,
                     DUnitListItemAction, DSpellListItemAction, DPopupControllerAction> {
public:
    /// How long after the day's end the tab waits for the server to have begun the next.
    static constexpr uint64_t DAY_END_REFRESH_DELAY_S = 5;

    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;

    void UpdateViewData();
    void ShowLevelUpsIfNecessary();

protected:
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DPlayerActivityClaimAction action) override;
    void HandleDispatchAction(DPlayerActivityUpdatedAction action) override;
    void HandleDispatchAction(DDailyEnergyGiftClaimAction action) override;
    void HandleDispatchAction(DInventoryDeltaProcessedAction action) override;
    void HandleDispatchAction(DPlayerXpContainerAction action) override;
    void HandleDispatchAction(DKelvoSdkPlacementShownAction action) override;
    void HandleDispatchAction(DUnitListItemAction action) override;
    void HandleDispatchAction(DSpellListItemAction action) override;
    void HandleDispatchAction(DPopupControllerAction action) override;

    void ClaimActivity(const Serverproto::PlayerActivity& activity, uint64_t rewardChoice);
    /// Tells the player why the server refused a claim.
    void ClaimFailed(int64_t code);
    void ClaimWatchAdActivity();
    void ShowNewUnlocks();
    void ShowPassportSeasonLevelUp();
    void HideScrims();

    Inject<PlayerDomainController> _playerDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<Serverproto::PlayerService> _playerService{this};
    Inject<CardUnlockTrackerController> _cardUnlockTrackerController{this};
    Inject<LocalizationManager> _lm{this};
    Inject<KelvoSdkController> _kelvoSdk{this};
    Inject<DailyActivityEnergyUtil> _energyUtil{this};
    Ref<DailyActivityView> _view;
    std::vector<DailyEnergyGiftListItemData> _energyGifts;
    /// The watch-ad activity whose ad is playing; 0 for none.
    uint64_t _watchAdActivityId = 0;
    Ref<UnansweredCallGuard> _guard;
    /// Holds the player's taps from the video's tap to its reward's answer, whatever opens meanwhile.
    ScrimHold _adScrim;
    /// The tab has asked to be entered again for the new day.
    bool _dayEnded = false;
    /// When the next gift of energy that the record holds opens, or one that the tab shows runs out: the tab
    /// then shows the gifts again as it would entered at that moment.
    DateTime _nextGiftTurn = DateTime::Max();
    /// Holds the player's taps from a claim's tap to its answer, whatever opens meanwhile.
    ScrimHold _requestScrim;
};

}  // namespace Taviolo
