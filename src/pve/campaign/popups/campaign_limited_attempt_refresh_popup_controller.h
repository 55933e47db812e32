#pragma once

#include "framework/dialogs/scrim_hold.h"
#include "framework/popups/popup_controller.h"
#include "pve/campaign/model/campaign_actions.h"
#include "pve/model/campaign_address.h"

namespace Serverproto {
class CampaignService;
}

namespace Taviolo {

class CampaignLimitedAttemptRefreshPopupView;
class CampaignUtility;
class FeatureLockController;
class GamedataDomainController;
class PlayerDomainController;
class TelemetryTranslator;
class UnansweredCallGuard;

/// The popup that sells a new set of attempts at a limited battle.
class CampaignLimitedAttemptRefreshPopupController
    : public APopupController,
      public Handles<DCampaignLimitedAttemptRefreshPopupViewAction> {
public:
    struct Context : ITransitionContext {
        explicit Context(DCampaignAddress campaignAddress) : CampaignAddress(campaignAddress) {}

        DCampaignAddress CampaignAddress;
    };

    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<ITransitionContext> GetCurrentContext() override { return _context; }

    void BuyLimitedAttemptRefresh();
    /// After a refresh whose answer never came: the battle's attempts as the record has them now.
    void ProgressReadAgain();

private:
    void HandleDispatchAction(DCampaignLimitedAttemptRefreshPopupViewAction action) override;

    Inject<CampaignUtility> _campaignUtility{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<Serverproto::CampaignService> _campaignService{this};
    Inject<TelemetryTranslator> _telemetryTranslator{this};
    Inject<GamedataDomainController> _gameDataDc{this};
    Inject<FeatureLockController> _featureLockController{this};
    Ref<Context> _context;
    Ref<CampaignLimitedAttemptRefreshPopupView> _view;
    Ref<UnansweredCallGuard> _guard;
    /// A purchase waits for its reply, which closes the popup and hides the scrim.
    bool _purchasePending = false;
    /// Holds the player's taps from a purchase's tap to its answer, whatever opens meanwhile.
    ScrimHold _purchaseScrim;
};

}  // namespace Taviolo
