/*
 * Chooses which one of several buy buttons an offer shows and keeps that button's state current. A
 * Configure call, SetCost or Hide first resets the old cooldown, then goes through
 * SetActiveButton, which records the button with its cooldown and switches the scene objects.
 * TickUpdate works from that pair to set interactability, the badge and the confirmation step.
 * _shownPrice remembers the last offer bound by ConfigureForItem, so that a rebind can tell
 * whether a pending confirmation still fits. Initialize must run before any of these calls.
 */
#include "store/widgets/store_item_buy_buttons.h"

#include <utility>

#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/badges/badge.h"
#include "framework/controls/button_confirmation.h"
#include "framework/controls/button_cooldown.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label_button.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/time_format_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "sdk/iap/iap_records.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/model/store_data.h"

namespace Taviolo {

REGISTER_TYPE(StoreItemBuyButtons);

namespace {

constexpr uint32_t HYPER_DRIVE_BUNDLE_PACK_TYPE = 9;

}  // namespace

void StoreItemBuyButtons::Initialize(const Ref<WidgetDependencyContainer>& dependencies, Action buyClicked) {
    _lm = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _costController = dependencies->Resolve<CostController>();
    _kelvoSdkController = dependencies->TryResolve<KelvoSdkController>();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _iconRegistry = dependencies->CreateNewSingleAssetRegistry();
    _buyClicked = buyClicked;
    // The in-game currency button is registered with CostController along with the callback,
    // rather than through Clicked like the others, so Shutdown has to unregister it there.
    _costController->Register(_buyWithIngameCurrencyButton, buyClicked);
    for (const Ref<LabelButton>& button : {_getButton, _buyWithRealCurrencyButton, _videoAdButton}) {
        button->Clicked.Add(buyClicked);
    }
    if (_deepLinkToStoreButton) {
        _deepLinkToStoreButton->Clicked.Add(buyClicked);
    }
    for (const Ref<ButtonCooldown>& cooldown : {_buyWithIngameCurrencyCooldown, _buyWithRealCurrencyCooldown,
                                                _getButtonCooldown, _videoAdButtonCooldown}) {
        if (cooldown) {
            cooldown->Initialize(dependencies);
            cooldown->ClickedOnCooldown = {this, &StoreItemBuyButtons::ClickedOnCooldown};
        }
    }
    if (_getButton->GetLabel()) {
        _getButton->GetLabel()->SetText(_lm->Localize("STORE_BUY_FREE_ITEM_BUTTON"));
    }
    if (_buyWithIngameCurrencyConfirmation) {
        _buyWithIngameCurrencyConfirmation->GetLabel()->SetText(_lm->Localize("BUTTON_CONFIRM"));
    }
}

void StoreItemBuyButtons::Shutdown() {
    for (const Ref<LabelButton>& button : {_getButton, _buyWithRealCurrencyButton, _videoAdButton}) {
        button->Clicked.Clear();
    }
    if (_deepLinkToStoreButton) {
        _deepLinkToStoreButton->Clicked.Clear();
    }
    // Needs _costController, so it comes before the references are dropped below. The null check
    // covers a Shutdown without a prior Initialize.
    if (_costController) {
        _costController->Unregister(_buyWithIngameCurrencyButton);
    }
    if (_iconRegistry) {
        _iconRegistry->Unload();
    }
    for (const Ref<ButtonCooldown>& cooldown : {_buyWithIngameCurrencyCooldown, _buyWithRealCurrencyCooldown,
                                                _getButtonCooldown, _videoAdButtonCooldown}) {
        if (cooldown) {
            cooldown->ClickedOnCooldown = nullptr;
            cooldown->Shutdown();
        }
    }
    if (_buyWithIngameCurrencyConfirmation) {
        _buyWithIngameCurrencyConfirmation->ResetState();
    }
    _lm = nullptr;
    _dispatch = nullptr;
    _costController = nullptr;
    _kelvoSdkController = nullptr;
    _gamedataDc = nullptr;
    _playerDc = nullptr;
    _iconRegistry = nullptr;
    _buyClicked = nullptr;
}

// std::cmp_greater_equal compares by mathematical value even when the two types differ in sign: a
// count of -1 against a price of 5 gives false, where a plain comparison could turn -1 into a huge
// unsigned number. Without _playerDc, as after Shutdown, nothing is affordable.
bool StoreItemBuyButtons::CanAfford(uint64_t itemId, uint64_t count) const {
    return _playerDc && std::cmp_greater_equal(_playerDc->GetItemCount(itemId), count);
}

// Cases are tried in order: the store link, then the platform product if there is a product id,
// and without one the video, free and in-game price buttons. An offer that fits none, or whose
// product or currency is unknown, shows no button.
void StoreItemBuyButtons::ConfigureForItem(const StoreItemData& itemData, bool forceSuppressConfirmComponent,
                                           bool isSrchomeScreen) {
    const Serverproto::StoreItem& item = *itemData.Item;
    const ShownPrice before = _shownPrice;
    _forceSuppressConfirmComponent = forceSuppressConfirmComponent;
    const Serverproto::ItemCount* displayedCost = item.has_cost() ? &item.cost() : nullptr;
    // The first affordable override wins, in list order, not the cheapest; if none is affordable
    // the base cost stays. With a base of 100 and overrides of 5 A and 20 B, a player who holds 3
    // A and 25 B sees 20 B.
    for (const auto& cost : item.override_costs()) {
        if (CanAfford(cost.item_id(), cost.count())) {
            displayedCost = &cost;
            break;
        }
    }
    ResetCooldown();

    if (isSrchomeScreen && item.is_special_offer() &&
        item.store_pack_type() == HYPER_DRIVE_BUNDLE_PACK_TYPE) {
        SetActiveButton(_deepLinkToStoreButton, nullptr);
    } else if (itemData.PlatformIapProductId.empty()) {
        if (item.kelvo_sdk_video_ad_type() != 0) {
            SetActiveButton(_videoAdButton, _videoAdButtonCooldown);
        } else if (item.is_free()) {
            SetActiveButton(_getButton, _getButtonCooldown);
        } else if (const Gamedata::InventoryItem* costItem =
                       displayedCost && displayedCost->count() != 0 && displayedCost->item_id() != 0
                           ? _gamedataDc->GetInventoryItem(displayedCost->item_id())
                           : nullptr) {
            ShowCurrencyPrice(displayedCost->count(), *costItem);
        } else {
            // Reached also by a cost whose count or item id is 0: that is not treated as free,
            // since the free button needs is_free().
            SetActiveButton(nullptr, nullptr);
        }
    } else {
        const auto* product =
            _kelvoSdkController ? _kelvoSdkController->GetIapProduct(itemData.PlatformIapProductId) : nullptr;
        if (product) {
            _buyWithRealCurrencyButton->GetLabel()->SetText(product->PriceString);
            SetActiveButton(_buyWithRealCurrencyButton, _buyWithRealCurrencyCooldown);
        } else {
            // Without a product there is no price text to show, so the button is hidden instead of
            // showing the caption of an earlier offer.
            SetActiveButton(nullptr, nullptr);
        }
    }
    // Built after the button is chosen, because GetIngameCurrencyCostItemId and IsActive read
    // _activeButton. For buttons other than the in-game currency one both cost fields are 0, so
    // only the offer id and the button are compared.
    _shownPrice = {
        .ItemId = item.id(),
        .CostItemId = GetIngameCurrencyCostItemId(),
        .CostAmount = IsActive(_buyWithIngameCurrencyButton) ? _buyWithIngameCurrencyButton->CostAmount : 0,
        .Button = _activeButton};
    // The shelves are bound again whenever a store reply or a restock lands, which may come between a Buy and
    // its Confirm: the same offer at the same price keeps the confirmation that the player asked for.
    if (_buyWithIngameCurrencyConfirmation) {
        // For example, offer 7 at 50 of currency 3 bound twice keeps its prompt, while a change to
        // 40 resets it. The before.Button test excludes an earlier state in which no button was
        // shown.
        if (_shownPrice == before && before.Button) {
            _buyWithIngameCurrencyConfirmation->ShowPromptOverNewCaptions();
        } else {
            _buyWithIngameCurrencyConfirmation->ResetState();
        }
    }
    _isItemLocked = item.is_item_locked();
}

void StoreItemBuyButtons::ShowCurrencyPrice(uint64_t amount, const Gamedata::InventoryItem& costItem) {
    _buyWithIngameCurrencyButton->SetCost(amount, costItem.Id());
    AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(costItem.Icon()), _iconRegistry,
                                            _buyWithIngameCurrencyButton->CostImage());
    SetActiveButton(_buyWithIngameCurrencyButton, _buyWithIngameCurrencyCooldown);
}

void StoreItemBuyButtons::ConfigureForOfferWall() {
    // Emptied so that the next ConfigureForItem finds no match and resets the confirmation, even
    // for the offer shown before this.
    _shownPrice = {};
    ResetCooldown();
    SetActiveButton(_getButton, _getButtonCooldown);
    if (_buyWithIngameCurrencyConfirmation) {
        _buyWithIngameCurrencyConfirmation->ResetState();
    }
}

void StoreItemBuyButtons::SetCost(uint64_t cost, const Gamedata::InventoryItem* costItem) {
    _shownPrice = {};
    ResetCooldown();
    if (!costItem) {
        SetActiveButton(_getButton, _getButtonCooldown);
        return;
    }
    ShowCurrencyPrice(cost, *costItem);
}

// Without a cooldown for the active button the expiry is dropped, not kept for a later button.
void StoreItemBuyButtons::SetPurchaseLimitElapsedTime(DateTime expiryUtc) {
    if (_activeButtonCooldown) {
        _activeButtonCooldown->SetCooldownElapsedTime(expiryUtc);
    }
}

void StoreItemBuyButtons::Hide() {
    _shownPrice = {};
    ResetCooldown();
    SetActiveButton(nullptr, nullptr);
}

// Must run before SetActiveButton, which overwrites _activeButtonCooldown: otherwise the old
// button's cooldown would keep its state with nothing left pointing at it here.
void StoreItemBuyButtons::ResetCooldown() {
    if (_activeButtonCooldown) {
        _activeButtonCooldown->ResetState();
    }
    _activeButtonCooldown = nullptr;
}

void StoreItemBuyButtons::SetActiveButton(const Ref<InteractableOverrideButton>& button,
                                          const Ref<ButtonCooldown>& cooldown) {
    _activeButton = button;
    _activeButtonCooldown = button ? cooldown : nullptr;
    ShowActiveButton();
}

// The null test matters for optional buttons: without it an unwired one would equal an empty
// _activeButton and count as active.
bool StoreItemBuyButtons::IsActive(const Ref<InteractableOverrideButton>& button) const {
    return button && _activeButton == button;
}

void StoreItemBuyButtons::ShowActiveButton() {
    const Ref<InteractableOverrideButton> buttons[] = {_buyWithIngameCurrencyButton,
                                                       _buyWithRealCurrencyButton, _getButton, _videoAdButton,
                                                       _deepLinkToStoreButton};
    for (const auto& button : buttons) {
        if (button) {
            button->GetSceneObject()->SetActive(IsActive(button));
        }
    }
    if (_activeButton && _activeButton->ConfirmationComponent()) {
        _activeButton->ConfirmationComponent()->SetEnabled(!_forceSuppressConfirmComponent);
    }
}

uint64_t StoreItemBuyButtons::GetIngameCurrencyCostItemId() const {
    return IsActive(_buyWithIngameCurrencyButton) ? _buyWithIngameCurrencyButton->CostItemId : 0;
}

Ref<RectTransform> StoreItemBuyButtons::GetActiveButtonForContextualMessagePointAt() {
    if (!_activeButton) {
        return nullptr;
    }
    if (const Ref<ButtonConfirmation>& confirmation = _activeButton->ConfirmationComponent()) {
        confirmation->ShowConfirmation(false);
        confirmation->SetEnabled(false);
        // The flag is what makes the change last: TickUpdate would otherwise enable the
        // confirmation again for an affordable price, and ShowActiveButton would do so on the next
        // choice of button. It holds until ConfigureForItem assigns the flag anew.
        _forceSuppressConfirmComponent = true;
    }
    return Cast<RectTransform>(_activeButton->GetTransform());
}

void StoreItemBuyButtons::TickUpdate() {
    if (!_activeButton) {
        return;
    }
    bool coolingDown = false;
    if (_activeButtonCooldown) {
        _activeButtonCooldown->TickUpdate();
        coolingDown = !_activeButtonCooldown->HasExpired();
    }
    _videoAdImage->GetSceneObject()->SetActive(!coolingDown);

    bool interactable = !coolingDown && !_isItemLocked;
    int badgeCount = 0;
    if (IsActive(_buyWithRealCurrencyButton)) {
        // The real-currency button waits while any platform purchase is pending, not only one for
        // this offer.
        interactable =
            interactable && !(_kelvoSdkController && _kelvoSdkController->HasPendingIapPurchases());
    } else if (IsActive(_buyWithIngameCurrencyButton)) {
        const Gamedata::Constants* constants = _gamedataDc->GetConstants();
        const Gamedata::CurrencyIds* currencies = constants ? constants->CurrencyIds() : nullptr;
        const uint64_t costItemId = _buyWithIngameCurrencyButton->CostItemId;
        // For the premium and grind currencies the owned amount is not checked here, and no badge
        // is set. Other currencies need the full amount: at a price of 30, owning 20 disables the
        // button and owning 30 sets the badge to 1. Missing constants put every currency in the
        // second group.
        const bool isMainCurrency =
            currencies && (costItemId == currencies->Premium() || costItemId == currencies->Grind());
        if (!isMainCurrency) {
            const bool ownsEnough = CanAfford(costItemId, _buyWithIngameCurrencyButton->CostAmount);
            interactable = ownsEnough && !_isItemLocked;
            badgeCount = ownsEnough ? 1 : 0;
            if (!_forceSuppressConfirmComponent && _buyWithIngameCurrencyButton->ConfirmationComponent()) {
                _buyWithIngameCurrencyButton->ConfirmationComponent()->SetEnabled(ownsEnough);
            }
        }
    } else if (IsActive(_getButton)) {
        badgeCount = coolingDown ? 0 : 1;
    }
    _activeButton->SetInteractable(interactable);
    _badge->SetCount(badgeCount);
}

void StoreItemBuyButtons::ClickedOnCooldown() {
    // _dispatch and _lm are set and cleared together, so testing one covers both.
    if (!_activeButtonCooldown || !_dispatch) {
        return;
    }
    const std::string remaining = TimeFormatUtil::FormatTimeSpan(
        _activeButtonCooldown->TimeRemaining(), LocalizationManager::NumberFormatters(), true);
    _dispatch->Dispatch(DAlertTextAction{_lm->Localize("STORE_ALERT_PURCHASE_LIMITED_ON_COOLDOWN", remaining),
                                         DAlertTextViewConfig::Negative});
}

}  // namespace Taviolo
