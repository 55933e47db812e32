#pragma once

#include "sdk/kelvo_sdk_controller.h"
#include "sdk/marketing/marketing.h"
#include "social/club/model/club_actions.h"

namespace Serverproto {
class StoreService;
}

namespace Tessark {
class IContextualMessageController;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class PassportSeasonUtility;
class StoreDomainController;
class UnansweredCallGuard;

/// Decides what is offered when a screen reaches a placement, and carries out what the backend's offers and
/// the marketing links ask for: a purchase, or a link to follow.
class SdkPlacements final
    : public Object,
      public Loggable<LogCategory::KelvoSdk>,
      public Handles<DKelvoSdkShowVgp, DKelvoSdkPurchaseResponseAction, DAutoJoinPopUp> {
public:
    /// Marks a marketing link as the game's own.
    static constexpr const char* LINK_SCHEME = "taviolo";

    void Initialize();
    void FetchRemoteSwitches();
    bool ShowOfferWallAndRV() const { return _showOfferWallAndRV; }
    bool EnableTeamFeature() const { return _enableTeamFeature; }

private:
    void HandleDispatchAction(DKelvoSdkShowVgp action) override;
    /// Handled only while a purchase that began here is under way.
    void HandleDispatchAction(DKelvoSdkPurchaseResponseAction action) override;
    void HandleDispatchAction(DAutoJoinPopUp action) override;

    void FetchRemoteSwitch(const char* tag, bool SdkPlacements::* value, bool untilKnown);
    void ProcessVGPActions(const Plosk::ZarvoCentralServices::CustomAction& customAction);
    void MarketingDynamicLinkReceived(const Plosk::ZarvoMarketing::DynamicLinkEvent& linkEvent);
    void PurchaseIap(const std::string& productName);
    void PurchaseNonIap(const std::string& productString);
    void RequestDirectStoreItemBuy(uint64_t storeItemId);
    void Reveal(const Message<Serverproto::InventoryDelta>& delta);
    void AlertPurchaseFailed();
    /// Made at the first direct purchase.
    UnansweredCallGuard& Guard();

    Inject<KelvoSdkController> _controller{this};
    Inject<SdkPurchases> _purchases{this};
    Inject<DispatchSystem> _dispatch{this};
    Inject<LocalizationManager> _lm{this};
    Inject<Serverproto::StoreService> _storeService{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<StoreDomainController> _storeDc{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    InjectOptional<IContextualMessageController> _contextualMessageController{this};
    bool _showOfferWallAndRV = false;
    bool _enableTeamFeature = false;
    /// The platform product of the offer purchase under way.
    std::string _offerProductId;
    Ref<UnansweredCallGuard> _guard;
};

}  // namespace Taviolo
