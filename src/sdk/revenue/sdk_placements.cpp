/*
 * Decides what a placement shows and carries out purchases requested by the backend or by
 * marketing links. A placement goes to the season pass upsell, else to a special offer popup, else
 * to the backend through RemoteTags. Custom actions and links come in through ProcessVGPActions
 * and MarketingDynamicLinkReceived, which lead to a deep link, a platform purchase or a direct
 * store purchase. Both purchase paths share _isBuyingAnOffer and _purchaseScrim, and both end in
 * Reveal when goods arrive. Two remote switches are fetched separately and hold defaults until
 * answered.
 */
#include "sdk/revenue/sdk_placements.h"

#include "app/kit/dialogs/system_dialog_manager.h"
#include "app/kit/outside_links.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/model/deep_link_actions.h"
#include "engine/core/strings.h"
#include "engine/device/application.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/i_contextual_message_controller.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "net/services/store_service.h"
#include "sdk/hub/kelvo_sdk.h"
#include "sdk/revenue/remote_tags.h"
#include "sdk/revenue/sdk_purchases.h"
#include "store/model/store_domain_controller.h"
#include "store/pack_opening/pack_opening_game_state.h"
#include "store/special_offer/special_offer_popup_controller.h"

namespace Taviolo {

class ClubAutoJoinPopupController;
class PassportSeasonUpsellController;

namespace {

using Plosk::Revenue::KelvoSDK;

// Initialize registers these names and ProcessVGPActions compares against them exactly, case
// included, so a new action needs a place in both.
constexpr const char* VGP_ACTION_PURCHASE_IAP = "purchaseIAP";
constexpr const char* VGP_ACTION_PURCHASE_NON_IAP = "purchaseNonIAP";
constexpr const char* VGP_ACTION_DEEP_LINK = "deepLink";
constexpr const char* OFFERWALL_NON_SPENDER = "ow_nonspende_N_days_resource";
constexpr const char* ENABLE_FOR_TEAM_TAVIOLO = "enable_for_team_taviolo";
// Link hosts, compared without regard to case, unlike the action names above.
constexpr const char* ZARVO_MARKETING_DYNAMIC_LINK_DEEP_LINK_URI_HOST = "deeplink";
constexpr const char* ZARVO_MARKETING_DYNAMIC_LINK_PURCHASE_IAP_URI_HOST = "purchaseiap";
constexpr const char* ZARVO_MARKETING_DYNAMIC_LINK_PURCHASE_NON_IAP_URI_HOST = "purchasenoniap";

/// A switch's `Enable`: false unless the answer says true as a boolean; "false" in quotes is no yes.
bool ReadEnable(const Plosk::JsonResult& payload) {
    const Plosk::JsonResult enable = payload["Enable"];
    return enable.IsBoolean() && enable.AsBoolean();
}

}  // namespace

std::optional<SdkPlacements::VgpVariantPayload> SdkPlacements::VgpVariantPayload::Read(
    const Plosk::JsonResult& payload) {
    // A non-object gives nullopt, while an object without a text Vgp gives an empty string.
    // LeaveToBackend triggers nothing in either case.
    if (!payload.IsObject()) {
        return std::nullopt;
    }
    const Plosk::JsonResult vgp = payload["Vgp"];
    return VgpVariantPayload{vgp.IsString() ? *vgp.AsString() : std::string()};
}

std::optional<SdkPlacements::OfferWallAndRvVariantPayload> SdkPlacements::OfferWallAndRvVariantPayload::Read(
    const Plosk::JsonResult& payload) {
    // With nullopt the caller's default stands, while an object whose Enable isn't a boolean true
    // reads as false and overrides that default.
    return payload.IsObject() ? std::optional{OfferWallAndRvVariantPayload{ReadEnable(payload)}}
                              : std::nullopt;
}

std::optional<SdkPlacements::TeamTavioloFlag> SdkPlacements::TeamTavioloFlag::Read(
    const Plosk::JsonResult& payload) {
    return payload.IsObject() ? std::optional{TeamTavioloFlag{ReadEnable(payload)}} : std::nullopt;
}

void SdkPlacements::Initialize() {
    _isBuyingAnOffer = false;
    KelvoSDK& sdk = KelvoSDK::Instance();
    // Handlers are bound through Weak, so being registered with the SDK doesn't keep this object
    // alive.
    sdk.ZarvoMarketing->DynamicLinkEventReceived.Add(
        {Weak{this}, &SdkPlacements::MarketingDynamicLinkReceived});
    for (const char* action : {VGP_ACTION_PURCHASE_IAP, VGP_ACTION_PURCHASE_NON_IAP, VGP_ACTION_DEEP_LINK}) {
        sdk.ZarvoCentralServices->RegisterCustomActionHandler(
            action, {Weak{this}, &SdkPlacements::ProcessVGPActions});
    }
}

// SdkMarketing calls this on a player change, which puts both switches back to their defaults
// until the new answers arrive.
void SdkPlacements::FetchRemoteSwitches() {
    GetOfferWallRvVariant(OFFERWALL_NON_SPENDER);
    GetTeamTavioloFlag(ENABLE_FOR_TEAM_TAVIOLO);
}

void SdkPlacements::GetOfferWallRvVariant(const char* tag) {
    // Off until an answer turns it on, so the last player's setting doesn't linger.
    _showOfferWallAndRV = false;
    const auto keep = [this](const Plosk::JsonResult& payload) {
        if (const auto variant = OfferWallAndRvVariantPayload::Read(payload)) {
            _showOfferWallAndRV = variant->Enable;
        }
    };
    RemoteTags::Get(tag, {Weak{this}, keep});
}

void SdkPlacements::GetTeamTavioloFlag(const char* tag) {
    // The opposite default: on unless an answer says otherwise. An empty object is enough to turn
    // it off, while an answer that isn't an object leaves it on.
    _enableTeamFeature = true;
    const auto keep = [this](const Plosk::JsonResult& payload) {
        if (const auto flag = TeamTavioloFlag::Read(payload)) {
            _enableTeamFeature = flag->Enable;
        }
    };
    RemoteTags::Get(tag, {Weak{this}, keep});
}

void SdkPlacements::LeaveToBackend(const std::string& placement) {
    const auto triggerVariant = [](const Plosk::JsonResult& payload) {
        const auto variant = VgpVariantPayload::Read(payload);
        if (variant && !variant->Vgp.empty()) {
            KelvoSDK::Instance().ZarvoCentralServices->TriggerEvent(variant->Vgp);
        }
    };
    RemoteTags::Announce(placement);
    // The launch placement has a tag of its own; other tags are derived, so a placement named
    // store asks for store_variants.
    RemoteTags::Get(placement == "launch" ? "gamedata_variants" : placement + "_variants",
                    {Weak{this}, triggerVariant});
}

void SdkPlacements::HandleDispatchAction(DKelvoSdkShowVgp action) {
    if (action.Placement.empty() ||
        (_contextualMessageController && _contextualMessageController->IsCurrentMessageShowing())) {
        return;
    }
    // The upsell wins over a special offer and returns before the store is asked for one.
    if (_passportSeasonUtility->ShouldShowUpsell(action.Placement)) {
        _dispatch->Dispatch(DPopupRequestAction{TypeOf<PassportSeasonUpsellController>()});
        return;
    }
    const Gamedata::Constants& constants = OrEmpty(_gamedataDc->GetConstants());
    const Message<Serverproto::StoreItem> offer = _storeDc->GetSpecialOfferForPopup(
        action.Placement, constants.SpecialOfferPopupLimit(), constants.SpecialOfferPopupLimitCooldownS());
    // An offer that may not redirect the game state falls through to the backend, the same as no
    // offer at all. In the editor that last step is left out.
    if (offer && action.AllowGameStateRedirection) {
        _dispatch->Dispatch(DPopupRequestAction{TypeOf<SpecialOfferPopupController>(),
                                                New<SpecialOfferPopupController::Context>(offer)});
    } else if (!Application::IsEditor()) {
        LeaveToBackend(action.Placement);
    }
}

void SdkPlacements::HandleDispatchAction(DAutoJoinPopUp) {
    _dispatch->Dispatch(DPopupRequestAction{TypeOf<ClubAutoJoinPopupController>()});
}

void SdkPlacements::ProcessVGPActions(const Plosk::ZarvoCentralServices::CustomAction& customAction) {
    LogInfo("ProcessVGPActions: {0}", customAction.Action);
    Plosk::TextMap data = customAction.Data;
    if (customAction.Action == VGP_ACTION_PURCHASE_IAP) {
        PurchaseIap(data["product"]);
    } else if (customAction.Action == VGP_ACTION_PURCHASE_NON_IAP) {
        PurchaseNonIap(data["product"]);
    } else if (customAction.Action != VGP_ACTION_DEEP_LINK) {
        // Unknown names end here, so the two branches that follow deal with deep links alone. The
        // http test also takes https; any other url is dispatched inside the game.
        LogError("ProcessVGPActions unknown action: {0}", customAction.Action);
    } else if (data["url"].starts_with("http")) {
        _outsideLinks->Open(data["url"]);
    } else {
        _dispatch->Dispatch(DDeepLinkUriAction{data["url"]});
    }
}

void SdkPlacements::MarketingDynamicLinkReceived(const Plosk::ZarvoMarketing::DynamicLinkEvent& linkEvent) {
    using Strings::EqualsIgnoreCase;
    // The launch link wins if it has the game's scheme. The deep link is otherwise taken without a
    // test, which is why the scheme is checked again below.
    const Plosk::ZarvoMarketing::Url& link = EqualsIgnoreCase(linkEvent.LaunchLink.Scheme, LINK_SCHEME)
                                                 ? linkEvent.LaunchLink
                                                 : linkEvent.DeepLink;
    if (!EqualsIgnoreCase(link.Scheme, LINK_SCHEME) || link.Host.empty()) {
        LogError("ZarvoMarketing.DynamicLinkEvent received null host");
        return;
    }
    // Drops leading slashes: /42 gives 42. For a path that is empty or all slashes the search
    // returns npos, and min brings it down to the size, so substr yields empty text instead of
    // throwing.
    const std::string product =
        link.Path.substr(std::min(link.Path.find_first_not_of('/'), link.Path.size()));
    if (EqualsIgnoreCase(link.Host, ZARVO_MARKETING_DYNAMIC_LINK_DEEP_LINK_URI_HOST)) {
        _dispatch->Dispatch(DDeepLinkUriAction{link.FullUrl});
    } else if (!link.Path.empty() &&
               EqualsIgnoreCase(link.Host, ZARVO_MARKETING_DYNAMIC_LINK_PURCHASE_IAP_URI_HOST)) {
        PurchaseIap(product);
    } else if (!link.Path.empty() &&
               EqualsIgnoreCase(link.Host, ZARVO_MARKETING_DYNAMIC_LINK_PURCHASE_NON_IAP_URI_HOST)) {
        PurchaseNonIap(product);
    } else {
        // Reached by unknown hosts and by a purchase host without a path; the host becomes the
        // event's name.
        KelvoSDK::Instance().ZarvoMarketing->LogEvent(link.Host);
    }
}

bool SdkPlacements::IsBuyingAnOffer(const std::string& product) const {
    // The backend's offers show over the game's scrim: a second tap of their buy button comes as a second
    // action, and would buy again.
    if (_isBuyingAnOffer) {
        LogInfo("An offer is being bought already; [{0}] is not", product);
    }
    return _isBuyingAnOffer;
}

bool SdkPlacements::IsWaitingForAGift() const {
    // One gift id serves the grant of every platform purchase: an offer bought while a gift for a friend is
    // under way, or waits to be sent again, would be granted as that gift, or refused as a gift of another
    // product.
    if (_purchases->PendingIapGiftId().empty()) {
        return false;
    }
    _systemDialog->Alert(_lm->Localize("IAP_TRANSACTION_PURCHASE_BLOCKED_ON_PENDING_RESTORE"));
    return true;
}

void SdkPlacements::PurchaseIap(const std::string& productName) {
    // The silent check comes first: a second tap is dropped without an alert about gifts.
    if (IsBuyingAnOffer(productName) || IsWaitingForAGift()) {
        return;
    }
    // Set before the request, as the response handler matches answers against it.
    _offerProductId = productName;
    _dispatch->Register<DKelvoSdkPurchaseResponseAction>(this);
    if (_purchases->RequestIapPurchase(productName, _purchases->PendingIapGiftId())) {
        _isBuyingAnOffer = true;
        _purchaseScrim.Take(_dispatch.Get(), {ScrimOptions::Immediate});
        return;
    }
    // A refused request took no scrim and set no flag, so only the subscription has to be undone.
    AlertPurchaseFailed();
    _dispatch->Unregister<DKelvoSdkPurchaseResponseAction>(this);
}

void SdkPlacements::HandleDispatchAction(DKelvoSdkPurchaseResponseAction action) {
    // A purchase still waiting for its grant is sent again every 30 s, and its answer may come while the
    // offer is at the platform: taking it for the offer's would reveal the wrong goods, or none at all. An
    // answer without a product is still taken, or the offer would wait under its scrim for ever.
    if (!action.ProductId.empty() && action.ProductId != _offerProductId) {
        return;
    }
    // The first accepted answer closes the purchase; one turned away above leaves the
    // subscription, flag and scrim as they are.
    _dispatch->Unregister<DKelvoSdkPurchaseResponseAction>(this);
    _isBuyingAnOffer = false;
    // BuyResponse is read only after the state says Success. Any other outcome just lifts the
    // scrim; no alert is raised here.
    if (action.TransactionState == DKelvoSdkPurchaseResponseAction::State::Success &&
        action.BuyResponse->has_inventory_delta()) {
        Reveal(Share(action.BuyResponse->inventory_delta()));
    } else {
        _purchaseScrim.Release();
    }
}

void SdkPlacements::PurchaseNonIap(const std::string& productString) {
    if (IsBuyingAnOffer(productString)) {
        return;
    }
    // The text has to be a store item id: 42 is requested as item 42, while abc raises the alert
    // and is logged. There is no gift check, since this path goes to the store service and not to
    // the platform.
    if (const auto storeItemId = Strings::Parse<uint64_t>(productString)) {
        RequestDirectStoreItemBuy(*storeItemId);
        return;
    }
    AlertPurchaseFailed();
    LogError("Attempted to PurchaseNonIap with invalid productString: [{0}]", productString);
}

UnansweredCallGuard& SdkPlacements::Guard() {
    // Made on first use and kept, so a failure reported by one purchase is known to the IsSure
    // question of the next.
    if (!_guard) {
        _guard = Scope().Instantiate<UnansweredCallGuard>();
    }
    return *_guard;
}

void SdkPlacements::RequestDirectStoreItemBuy(uint64_t storeItemId) {
    // After a purchase whose answer was lost, the record read again says what the player holds now.
    if (!Guard().IsSure()) {
        return;
    }
    const auto bought = [this](const Message<Serverproto::BuyStoreItemDirectResponse>& response) {
        Reveal(Share(response->inventory_delta()));
    };
    const auto failed = [this, storeItemId](int64_t code) {
        LogError("buy store item direct failed, code: {0}.  StoreItemId: [{1}]", code, storeItemId);
        AlertPurchaseFailed();
        _purchaseScrim.Release();
        Guard().Failed(code);
    };
    const auto request = NewMessage<Serverproto::BuyStoreItemDirectRequest>();
    request->set_store_item_id(storeItemId);
    // Raised before the call, so a second tap finds it set. In this path only done lowers it
    // again, while the scrim is lifted by Reveal or by failed.
    _isBuyingAnOffer = true;
    _purchaseScrim.Take(_dispatch.Get(), {ScrimOptions::Immediate});
    _storeService->BuyStoreItemDirect(request,
                                      {.success = {this, bought},
                                       .failure = {this, failed},
                                       .done = {this, [this] { _isBuyingAnOffer = false; }},
                                       .silence = {_controller.Get(), &KelvoSdkController::IsShutdown}});
}

void SdkPlacements::Reveal(const Message<Serverproto::InventoryDelta>& delta) {
    // The change of state covers the screen from here on.
    _dispatch->Dispatch(DEnterGameStateAction{.State = TypeOf<PackOpeningGameState>(),
                                              .Context = New<PackOpeningGameState::Context>(delta),
                                              .Cover = DShowScrimAction::ForStateChange()});
    // Released after the new state's cover is asked for; the other way round the screen could be
    // open to taps in between.
    _purchaseScrim.Release();
}

void SdkPlacements::AlertPurchaseFailed() {
    _dispatch->Dispatch(
        DAlertTextAction{_lm->Localize("BUY_STORE_ITEM_DIRECT_FAILURE"), DAlertTextViewConfig::Negative});
}

}  // namespace Taviolo
