/*
 * Draws the energy popup from the game data and the player's record, and turns taps into actions
 * for the controller. SetData redraws nearly everything and stores the energy id that the tracker
 * lookups use, so it has to run before the other updates. Each offer is hidden when it does not
 * apply, while a daily limit greys a video button or puts the "Max" button in the refill's place.
 * Handlers are hooked when the asset loads and removed at shutdown.
 */
#include "player/energy/energy_refresh_view.h"

#include "app/services/feature_lock_controller.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/services/cost_controller.h"

namespace Taviolo {

using Gamedata::LockableFeature;

REGISTER_VIEW(EnergyRefreshView);

// Can be called again at any time after loading, to show changed counts; the controller does so
// after a new day's read and after a video's reward.
void EnergyRefreshView::SetData(const Energy& energy, const Gamedata::InventoryItem& item) {
    _energyItemId = item.Id();
    Fields().NameLabel->SetText(_lm->Localize(Str(item.NameKey())));
    const auto& costItem = OrEmpty(_gamedataDc->GetInventoryItem(energy.RefreshCostItemId()));
    AssetUtil::LoadTextureAssetIntoRawImage(Str(item.Icon()), _assetRegistry, Fields().EnergyImage);
    AssetUtil::LoadTextureAssetIntoRawImage(Str(costItem.Icon()), _assetRegistry,
                                            Fields().PurchaseButton->CostImage());

    const auto& limits = OrEmpty(List(energy.LevelConstants()).AtClamped(_playerDc->Record().level()));
    const int64_t count = _playerDc->GetItemCount(_energyItemId);
    // Energy generates only below the level's cap: with a cap of 100, the timer shows at 99 and is
    // hidden at 100 or more.
    Fields().EnergyGenerateParent->SetActive(count < limits.GeneratedCap());

    // Whether the video exists at all decides if the button is shown; the day's count only greys
    // it. With a cap of 3, it can be used after two videos and is greyed after the third.
    const bool hasVideo = _featureLockController->IsUnlocked(LockableFeature::AdRewardedEnergy, false) &&
                          energy.AdRewardedCap() > 0 &&
                          energy.BonusKelvosdkItem() != Gamedata::KelvoSdkRewardType{};
    EngineUtil::SetActive(Fields().BonusButton, hasVideo);
    Fields().BonusButton->SetInteractable(
        std::cmp_less(Tracker().daily_ad_reward_count(), energy.AdRewardedCap()));
    // Must follow the lines that show or hide BonusButton, because it reads that button's state to
    // decide on the container around the ads.
    UpdateBonusGenerateElements(energy, item);
    ShowRefreshOffer(energy, count, limits.RefreshGrantAmount());
    ShowVipOffer();
}

// The bonus elements are redrawn along with the timer because a bonus can run out between two
// generations, which changes the label and may bring its video back.
void EnergyRefreshView::SetNextEnergyGenerateTimeUtc(DateTime nextGenerateTime, const Energy& energy,
                                                     const Gamedata::InventoryItem& item) {
    _nextGenerateTimer->SetExpireTimeUtc(nextGenerateTime);
    UpdateBonusGenerateElements(energy, item);
}

void EnergyRefreshView::SetClubSuppotRequestType(Serverproto::ClubSupportRequestType requestType) {
    Fields().ClubSupportRequestButton->SetRequestType(requestType);
    EngineUtil::SetActive(Fields().ClubSupportRequestButton,
                          requestType != Serverproto::CLUB_SUPPORT_REQUEST_INVALID);
}

// Sends one fly-up for each item of the delta, starting at the purchase button, so the view must
// still be there.
void EnergyRefreshView::CelebrateEnergyRefresh(const Serverproto::InventoryDelta& delta) {
    for (const Serverproto::InventoryItem& item : delta.items()) {
        _dispatchSystem->Dispatch(
            DHudFlyupAction{item.id(), item.count(), Fields().PurchaseButton->GetRectTransform()});
    }
}

void EnergyRefreshView::TickUpdate() {
    Fields().ClubSupportRequestButton->TickUpdate();
    _nextGenerateTimer->TickUpdate();
}

void EnergyRefreshView::ClosePopupView() {
    // The callback is copied first, since closing may tear down this view and its members before
    // it is called.
    const Action closed = _closeCallback;
    APopupView::ClosePopupView();
    closed();
}

// The timer is created here from a loaded label, so neither the next generation time nor a tick
// may reach the view earlier.
void EnergyRefreshView::ViewAssetLoaded() {
    using enum DEnergyRefreshViewAction::Type;
    APopupView::ViewAssetLoaded();
    _costController->Register(Fields().PurchaseButton, Sending(Refresh));
    HookVideoButton(Fields().BonusButton, Bonus, "ENERGY_AD_REWARD_MAXED");
    HookVideoButton(Fields().BonusGenerateButton, BonusGenerate, "ENERGY_GENERATE_AD_REWARD_MAXED");
    Fields().VipBonusRefreshButton->Clicked.Add(Sending(ShowVip));
    // The greyed "Max" in the refill's place says why no refill is offered, which a label may not say.
    Fields().MaxedButton->Clicked.Add(
        {this, [this] { _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(_maxedReasonKey)}); }});
    _nextGenerateTimer = New<TimerLabel>(Fields().NextEnergyGenerateLabel, WidgetDependencies());
    // Passing the view as owner lets the controller tell this button's requests from those of
    // other club support buttons.
    Fields().ClubSupportRequestButton->Initialize(WidgetDependencies(), this);
}

// The handlers hold on to this view, so they are removed before the base class lets go of the
// fields.
void EnergyRefreshView::ViewShuttingDown() {
    Fields().ClubSupportRequestButton->Shutdown();
    Fields().BonusButton->Clicked.Clear();
    Fields().BonusGenerateButton->Clicked.Clear();
    Fields().VipBonusRefreshButton->Clicked.Clear();
    Fields().MaxedButton->Clicked.Clear();
    _costController->Unregister(Fields().PurchaseButton);
    APopupView::ViewShuttingDown();
}

// A player without a tracker for this energy gets the default message, whose counters are 0: no
// video watched, nothing bought, and so the first price of the day.
const Serverproto::PlayerEnergyTracker& EnergyRefreshView::Tracker() const {
    const auto tracker = _playerDc->GetPlayerEnergyTracker(_energyItemId);
    return tracker ? *tracker : Serverproto::PlayerEnergyTracker::default_instance();
}

void EnergyRefreshView::UpdateBonusGenerateElements(const Energy& energy,
                                                    const Gamedata::InventoryItem& item) {
    const bool isActive = PlayerExtensions::IsEnergyGenerateBonusActive(_playerDc->Record(), item.Id(),
                                                                        energy.GeneratedFrequencySeconds());
    const uint32_t amount = energy.GeneratedAmount();
    // While the bonus runs, the label gets the usual amount and the extra apart: 1 and 2 for a
    // bonus amount of 3.
    Fields().EnergyGenerateLabel->SetText(isActive
                                              ? _lm->Localize("ENERGY_PURCHASE_NEXT_GENERATE_TIME_BONUS",
                                                              amount, energy.BonusGeneratedAmount() - amount)
                                              : _lm->Localize("ENERGY_PURCHASE_NEXT_GENERATE_TIME", amount));

    // A running bonus cannot be stacked, so the video is withdrawn until it ends. The bonus amount
    // must also exceed the usual one, which keeps the extra told in the reward's text above zero.
    const bool isOffered = _featureLockController->IsUnlocked(LockableFeature::BonusGenerateEnergy, false) &&
                           !isActive &&
                           energy.BonusGenerationKelvosdkItem() != Gamedata::KelvoSdkRewardType{} &&
                           energy.BonusGeneratedAmount() > amount && energy.TimesToApplyGeneratedBonus() != 0;
    EngineUtil::SetActive(Fields().BonusGenerateButton, isOffered);
    Fields().BonusGenerateButton->SetInteractable(
        std::cmp_less(Tracker().daily_bonus_generate_claims(), energy.MaxDailyBonusGenerateCap()));
    // Reads the button's own flag rather than its visibility on screen, which would also depend on
    // its parents being active.
    Fields().AdsContainer->SetActive(isOffered || Fields().BonusButton->GetSceneObject()->IsActiveSelf());
}

// Offers a refill if a price is left for today and the grant stays below the global cap. With
// prices 50, 100 and 200, two refills bought make the next cost 200, and a third uses up the day.
// With a cap of 100 and a grant of 10, a count of 89 is offered a refill and 90 is not.
void EnergyRefreshView::ShowRefreshOffer(const Energy& energy, int64_t count, uint32_t grantAmount) {
    const auto prices = List(energy.RefreshCostAmount());
    const uint64_t bought = Tracker().daily_refreshes_purchased();
    const bool isUsedUp = std::cmp_greater_equal(bought, prices.size());
    const bool isOffered = !isUsedUp && count + grantAmount < energy.GlobalCap();

    EngineUtil::SetActive(Fields().PurchasePromptLabel, isOffered);
    Fields().ActionButtonContainer->SetActive(isOffered);
    Fields().MaxedContainer->SetActive(!isOffered);
    // An empty price list counts as used up with nothing bought; the "Max" container then shows
    // without either of its labels.
    EngineUtil::SetActive(Fields().PurchasesMaxedLabel, isUsedUp && bought > 0);
    EngineUtil::SetActive(Fields().EnergyMaxedLabel, !isUsedUp && !isOffered);
    _maxedReasonKey = isUsedUp ? "ENERGY_PURCHASES_MAXED" : "ENERGY_MAXED";
    if (isOffered) {
        Fields().PurchasePromptLabel->SetText(_lm->Localize("ENERGY_PURCHASE_PROMPT", grantAmount));
        // The index is in range because an offer implies that fewer refills were bought than there
        // are prices.
        Fields().PurchaseButton->SetCost(prices[static_cast<int64_t>(bought)], energy.RefreshCostItemId());
    }
}

// No perk bonus for this energy reads as 0 and hides the offer. A VIP sees it too, with a prompt
// of its own.
void EnergyRefreshView::ShowVipOffer() {
    const auto bonus =
        OrEmpty(GamedataDomainController::GetVIPBonusEnergy(_gamedataDc->GetVipPerks(), _energyItemId))
            .PerRefreshBonus();
    const bool isOffered = bonus != 0 && _featureLockController->IsUnlocked(LockableFeature::Vip, false);
    EngineUtil::SetActive(Fields().VipBonusRefreshButton, isOffered);
    Fields().VipContainer->SetActive(isOffered);
    Fields().VipBonusRefreshPrompt->SetText(_lm->Localize(
        _playerDc->IsVip() ? "ENERGY_PURCHASED_VIP_PROMPT" : "ENERGY_PURCHASE_VIP_PROMPT", bonus));
}

Action EnergyRefreshView::Sending(DEnergyRefreshViewAction::Type type) {
    return {this, [this, type] { _dispatchSystem->Dispatch(DEnergyRefreshViewAction{type}); }};
}

// A greyed button still reports clicks, so the state is tested at the tap and a maxed video
// explains itself. The key is kept as a bare pointer until then, so it must be a string that lives
// on, such as a literal.
void EnergyRefreshView::HookVideoButton(const Ref<Button>& button, DEnergyRefreshViewAction::Type type,
                                        const char* maxedKey) {
    button->Clicked.Add({this, [this, button, type, maxedKey] {
                             if (button->IsInteractable()) {
                                 _dispatchSystem->Dispatch(DEnergyRefreshViewAction{type});
                             } else {
                                 _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(maxedKey)});
                             }
                         }});
}

}  // namespace Taviolo
