#pragma once

#include "framework/dialogs/scrim_hold.h"
#include "sdk/kelvo_sdk_controller.h"
#include "sdk/marketing/marketing.h"
#include "social/club/model/club_actions.h"

namespace Plosk {
class JsonResult;
}

namespace Serverproto {
class StoreService;
}

namespace Tessark {
class IContextualMessageController;
class LocalizationManager;
}  // namespace Tessark

namespace Taviolo {

class OutsideLinks;

class GamedataDomainController;
class PassportSeasonUtility;
class StoreDomainController;
class SystemDialogManager;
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
    /// Asks the backend again for both switches. Each reads its value until known meanwhile.
    void FetchRemoteSwitches();
    void GetOfferWallRvVariant(const char* tag);
    void GetTeamTavioloFlag(const char* tag);
    bool ShowOfferWallAndRV() const { return _showOfferWallAndRV; }
    bool EnableTeamFeature() const { return _enableTeamFeature; }

private:
    // The backend's tag answers, read as records: a field that is missing, or holds a value of another
    // type, keeps its default; an answer that is not an object gives no record.
    struct VgpVariantPayload {
        std::string Vgp;
        static std::optional<VgpVariantPayload> Read(const Plosk::JsonResult& payload);
    };
    struct OfferWallAndRvVariantPayload {
        bool Enable = false;
        static std::optional<OfferWallAndRvVariantPayload> Read(const Plosk::JsonResult& payload);
    };
    struct TeamTavioloFlag {
        bool Enable = false;
        static std::optional<TeamTavioloFlag> Read(const Plosk::JsonResult& payload);
    };

    void HandleDispatchAction(DKelvoSdkShowVgp action) override;
    /// Handled only while a purchase that began here is under way.
    void HandleDispatchAction(DKelvoSdkPurchaseResponseAction action) override;
    void HandleDispatchAction(DAutoJoinPopUp action) override;

    void LeaveToBackend(const std::string& placement);
    void ProcessVGPActions(const Plosk::ZarvoCentralServices::CustomAction& customAction);
    void MarketingDynamicLinkReceived(const Plosk::ZarvoMarketing::DynamicLinkEvent& linkEvent);
    /// Says so when an offer's purchase is under way, which the offer's product must wait for.
    bool IsBuyingAnOffer(const std::string& product) const;
    /// Says so, as the store does for any purchase that waits, while a gift for a friend is under way.
    bool IsWaitingForAGift() const;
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
    Inject<SystemDialogManager> _systemDialog{this};
    Inject<Serverproto::StoreService> _storeService{this};
    Inject<OutsideLinks> _outsideLinks{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<StoreDomainController> _storeDc{this};
    Inject<PassportSeasonUtility> _passportSeasonUtility{this};
    InjectOptional<IContextualMessageController> _contextualMessageController{this};
    bool _showOfferWallAndRV = false;
    bool _enableTeamFeature = false;
    /// The platform product of the offer purchase under way.
    std::string _offerProductId;
    /// From an offer's purchase, platform or direct, until its answer.
    bool _isBuyingAnOffer = false;
    /// Holds the player's taps from an offer's purchase to its answer, whatever opens meanwhile.
    ScrimHold _purchaseScrim;
    Ref<UnansweredCallGuard> _guard;
};

}  // namespace Taviolo
