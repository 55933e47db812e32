/*
 * Draws a reward track as a zigzag path of cloned items or as a scrolling grid with a fixed last
 * reward, and celebrates a claim. SetData, run on entry and after a re-read, lays out the tier's
 * rewards, sets the buttons and starts the countdown; TickUpdate enables the claim when that runs
 * out. Taps leave as actions, and a successful claim returns through CelebrateSuccess, which marks
 * the item kept in `_itemToClaim` and closes the view after a delay. ViewAssetLoaded must come
 * before SetData, since it creates the timer.
 */
#include "events/daily/tracks/daily_reward_view.h"

#include "engine/animation/particles/particle_system.h"
#include "engine/core/lists.h"
#include "engine/device/application.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "events/daily/model/daily_login_actions.h"
#include "events/daily/tracks/daily_reward_actions.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/popups/popup_actions.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_actions.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/item_actions.h"
#include "player/widgets/inventory_item_list_item.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/emotes/widgets/emote_widget.h"

namespace Taviolo {

REGISTER_VIEW(DailyRewardView);
REGISTER_VIEW(DailyRewardGridView);
REGISTER_TYPE(DailyRewardListItem);
REGISTER_TYPE(DailyRewardGridListItem);

namespace {

constexpr std::string_view ALREADY_CLAIMED_KEY = "DAILY_REWARD_ALREADY_CLAIMED_ALERT";
constexpr std::string_view NUM_DAYS_KEY = "DAILY_REWARD_NUM_DAYS";
constexpr std::string_view DAY_KEY = "DAILY_REWARD_DAY";

// A tier without a name of its own gets the generic title. The count is passed in both cases, so a
// tier's own text may use it too.
std::string TitleOf(LocalizationManager& lm, const Gamedata::DailyRewardTier& tier, int rewardCount) {
    const std::string_view key = Str(tier.NameKey());
    return lm.Localize(key.empty() ? NUM_DAYS_KEY : key, rewardCount);
}

void Celebrate(const Ref<SceneObject>& root, const std::vector<Ref<ParticleSystem>>& particles) {
    if (!root) {
        return;
    }
    // ViewAssetLoaded hides the root, so it is shown again before the particle systems are played.
    root->SetActive(true);
    for (const Ref<ParticleSystem>& system : particles) {
        if (system) {
            system->Play();
        }
    }
}

// Sends one action per item of the delta, so a reward of three different items makes three
// fly-ups, all from the same source.
void FlyUp(DispatchSystem& dispatch, const Serverproto::InventoryDelta& delta,
           const Ref<RectTransform>& source) {
    for (const Serverproto::InventoryItem& item : delta.items()) {
        dispatch.Dispatch(DHudFlyupAction{item.id(), static_cast<int64_t>(item.count()), source});
    }
}

/// A claim's celebration on either kind of track: where a reward waited to be claimed, what it gave flies up
/// from `from` and the reward shows claimed; the claim is done, and the celebration plays.
template <class TItem>
void CelebrateTheClaim(DispatchSystem& dispatch, const Serverproto::InventoryDelta& delta,
                       const Ref<TItem>& claimed, const Ref<RectTransform>& from, Button& claim,
                       const Ref<SceneObject>& root, const std::vector<Ref<ParticleSystem>>& particles) {
    // `from` is used just when an item is waiting, so the grid may pass null for it when none is.
    if (claimed) {
        FlyUp(dispatch, delta, from);
        claimed->SetClaimed();
    }
    // Done even when no item was waiting: from here a tap on the claim gets the alert of
    // SaysClaimedAlready and sends no second claim.
    claim.SetInteractable(false);
    Celebrate(root, particles);
}

/// Says that today's reward is claimed already where a tap on the claim finds the button off; whether it
/// did.
bool SaysClaimedAlready(DispatchSystem& dispatch, LocalizationManager& lm, const Button& claim) {
    if (claim.IsInteractable()) {
        return false;
    }
    dispatch.Dispatch(DAlertTextAction{lm.Localize(ALREADY_CLAIMED_KEY)});
    return true;
}

/// A track's countdown, shown while it runs and the track is not complete.
void ShowTheCountdown(TimerLabel& timer, const Serverproto::DailyReward& dailyReward) {
    // The timer is ticked once by hand here, before HasExpired decides whether it is shown, and
    // not left to the view's next tick.
    timer.TickUpdate();
    timer.Show(!timer.HasExpired() && !dailyReward.completed());
}

DPopupRequestAction ItemDetails(const DInventoryItemListItemAction& action) {
    return {TypeOf<InventoryItemDetailsController>(),
            New<InventoryItemDetailsController::Context>(
                action.ItemId, true, 0,
                InventoryItemDetailsController::Context::UnitGearUsedByAction::UnitDetails,
                action.IsVipExclusive)};
}

}  // namespace

// --- The path

void DailyRewardView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // The item from the layout is a template: it stays hidden, and SetData clones it and activates
    // the clones.
    fields.DailyRewardListItem->GetSceneObject()->SetActive(false);
    fields.CelebrationRoot->SetActive(false);
    fields.ClaimButton->Clicked.Add({this, &DailyRewardView::ClaimClicked});
    _timer = New<TimerLabel>(fields.Timer, WidgetDependencies());
    _dispatchSystem->Register<DInventoryItemListItemAction>(this);
}

// Takes back what ViewAssetLoaded registered and shuts the items down before the base class shuts
// down the view, since the steps here still use its fields.
void DailyRewardView::ViewShuttingDown() {
    _dispatchSystem->Unregister<DInventoryItemListItemAction>(this);
    Fields().ClaimButton->Clicked.RemoveAllOf(this);
    ClearPath();
    APopupView::ViewShuttingDown();
}

// Empties the path so that SetData can lay it again. `_itemToClaim` is dropped too, or a later
// claim could mark an item that has just been destroyed.
void DailyRewardView::ClearPath() {
    // The last item belongs to the view's layout and is not a clone. It is shut down with the
    // others but not destroyed, because SetData places the same one again.
    const Ref<Taviolo::DailyRewardListItem>& last = Fields().FinalDailyRewardListItem;
    for (const Ref<Taviolo::DailyRewardListItem>& item : _rewardItems) {
        if (!item) {
            continue;
        }
        item->Shutdown();
        if (item != last) {
            item->GetSceneObject()->Destroy();
        }
    }
    _rewardItems.clear();
    _itemToClaim = nullptr;
}

void DailyRewardView::SetData(const Message<Serverproto::DailyReward>& dailyReward, int previousRewardsLength,
                              const Gamedata::DailyReward* dailyRewardInfo) {
    using Rules = DailyRewardTierRules;
    SerializedFields& fields = Fields();
    _dailyRewardId = dailyRewardInfo->Id();
    const Gamedata::DailyRewardTier* tier = Rules::Tier(*dailyRewardInfo, dailyReward->tier_index());
    // Without a tier this is an empty list of the same type. The operand of decltype is not
    // evaluated, so the null tier is not dereferenced, and the count of 0 leads to the error
    // below.
    const auto rewards = tier ? List(tier->Rewards()) : decltype(List(tier->Rewards())){};
    const int count = rewards.size();
    // Has to stop here: the last reward is read at `count - 1`, which would be -1. The return
    // comes before ClearPath, so a path laid earlier stays as it was.
    if (count == 0) {
        LogError("The daily reward {0} has no rewards in tier {1}", _dailyRewardId,
                 dailyReward->tier_index());
        return;
    }
    // The guard reads the track again after a claim whose answer was lost: the path is laid afresh, as on
    // entry, and not a second time after the first.
    ClearPath();
    const Ref<Transform> parent = fields.DailyRewardListItem->GetTransform()->Parent();
    // Fills one item, cloned or fixed, and records it for ClearPath. `next` is the state of the
    // reward after it, which colours the stretch of path leading there. The item that can be
    // claimed is remembered for CelebrateSuccess.
    const auto place = [&](const Ref<Taviolo::DailyRewardListItem>& item, int index, DailyRewardState next) {
        const Gamedata::ItemCount* reward = rewards[index];
        const DailyRewardState state = Rules::StateOf(*dailyReward, index);
        item->Initialize(WidgetDependencies(), this, previousRewardsLength + index);
        item->SetReward(_gamedataDc->GetInventoryItem(reward->ItemId()), reward->Count(), state, next);
        if (state == DailyRewardState::CanClaim) {
            _itemToClaim = item;
        }
        _rewardItems.push_back(item);
    };
    // Clones cover every reward but the last. With five rewards the loop runs for indexes 0 to 3,
    // and `index + 1` stays within the tier when the next state is asked for. With one reward it
    // does not run at all.
    for (int index = 0; index + 1 < count; ++index) {
        const Ref<Taviolo::DailyRewardListItem> item = Clone(fields.DailyRewardListItem, parent);
        item->GetSceneObject()->SetActive(true);
        item->SetItemPosition(index);
        place(item, index, Rules::StateOf(*dailyReward, index + 1));
    }
    // The last reward uses the layout's own item, at index 4 of five. Nothing follows it, so its
    // next state is given as Unclaimed.
    place(fields.FinalDailyRewardListItem, count - 1, DailyRewardState::Unclaimed);
    // Moved after the clones are made, since clones added to the same parent would otherwise come
    // after it.
    fields.FinalRewardContainer->SetAsLastSibling();
    AssetUtil::LoadTextureAssetIntoRawImage(Str(tier->Image()), _assetRegistry, fields.FinalRewardImage);
    fields.Title->SetText(TitleOf(*_lm, *tier, count));

    fields.ClaimButton->SetInteractable(!Rules::IsLocked(*dailyReward));
    _timer->SetExpireTimeUtc(Chronos::FromServerTimestampS(dailyReward->reset_time()));
    ShowTheCountdown(*_timer, *dailyReward);
}

// Acts once, on the tick where the countdown runs out: the claim is enabled and the timer hidden.
// A timer that has already expired returns at the top, so later ticks do not turn on a button that
// a claim has turned off.
void DailyRewardView::TickUpdate() {
    if (!_timer || _timer->HasExpired()) {
        return;
    }
    _timer->TickUpdate();
    if (_timer->HasExpired()) {
        Fields().ClaimButton->SetInteractable(true);
        _timer->Show(false);
    }
}

void DailyRewardView::ClaimClicked() {
    if (!SaysClaimedAlready(*_dispatchSystem, *_lm, *Fields().ClaimButton)) {
        _dispatchSystem->Dispatch(DDailyRewardViewAction{DDailyRewardViewAction::Type::Claim});
    }
}

// On the path the items fly up from the claim button, not from the reward. The view stays open for
// the configured time so that the celebration can be seen, then CloseAndMoveOn ends it.
void DailyRewardView::CelebrateSuccess(const Serverproto::InventoryDelta& delta) {
    SerializedFields& fields = Fields();
    CelebrateTheClaim(*_dispatchSystem, delta, _itemToClaim, fields.ClaimButton->GetRectTransform(),
                      *fields.ClaimButton, fields.CelebrationRoot, fields.CelebrationParticles);
    _procrastinator->Delay({this, &DailyRewardView::CloseAndMoveOn}, fields.CelebrationAutoCloseTime);
}

// The id was kept by SetData, so the action can still name the track after the view has been
// closed.
void DailyRewardView::CloseAndMoveOn() {
    ClosePopupView();
    _dispatchSystem->Dispatch(DClaimDailyLoginOrRewardAction{_dailyRewardId, nullptr});
}

void DailyRewardView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // Items of other screens send the same action. The path's items were initialized with this
    // view as their owner, so a match means that the tap was on one of them.
    if (action.OwnerIdentifier.Get() == this) {
        _dispatchSystem->Dispatch(ItemDetails(action));
    }
}

void DailyRewardView::ShowScrim(bool show) {
    Fields().Scrim->SetActive(show);
}

// --- A reward on the path

void DailyRewardListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                     const Ref<Object>& ownerIdentifier, int index) {
    _inventoryItem->Initialize(dependencies, ownerIdentifier);
    // The index counts from zero across tiers, as the earlier tiers' rewards are added to it. With
    // 7 rewards before this tier, its third item has index 9 and shows day 10.
    _dayLabel->SetText(dependencies->LocManager()->Localize(DAY_KEY, index + 1));
}

void DailyRewardListItem::SetReward(const Gamedata::InventoryItem* item, int64_t itemCount,
                                    State currentState, State nextState) {
    _inventoryItem->SetItem(item, itemCount);
    _claimedState->SetActive(currentState == State::Claimed);
    _canClaimState->SetActive(currentState == State::CanClaim);
    // The path images are optional and are coloured as a pair. They take their colour from the
    // next reward's state, so the stretch out of a claimed day shows as claimable when the next
    // day can be claimed.
    if (_verticalPath && _horizontalPath) {
        const Color color = nextState == State::Claimed    ? _claimedPathColor
                            : nextState == State::CanClaim ? _canClaimPathColor
                                                           : _unclaimedPathColor;
        _verticalPath->SetColor(color);
        _horizontalPath->SetColor(color);
    }
}

// Items alternate to make the zigzag, with the path at the opposite edge. Index 0 puts the item at
// the top and its path at the bottom; index 1 puts the item at the bottom and its path at the top.
void DailyRewardListItem::SetItemPosition(int rewardIndex) {
    SetItemPosition(rewardIndex % 2 == 0);
    SetPathPosition(rewardIndex % 2 == 1);
}

// Anchor and pivot are the same point, so a zero offset sets the container flush with the top or
// bottom edge, centred across.
void DailyRewardListItem::SetItemPosition(bool isOnTop) {
    const Vector2 anchor(0.5f, isOnTop ? 1.0f : 0.0f);
    _offsetContainer->SetAnchors(anchor, anchor);
    _offsetContainer->SetPivot(anchor);
    _offsetContainer->SetAnchoredPosition(Vector2(0.0f, 0.0f));
}

// Works as for the item, but anchored at the left edge (x of 0). Items without a horizontal path
// are left alone.
void DailyRewardListItem::SetPathPosition(bool isOnTop) {
    if (!_horizontalPath) {
        return;
    }
    const Ref<RectTransform> path = _horizontalPath->GetRectTransform();
    const Vector2 anchor(0.0f, isOnTop ? 1.0f : 0.0f);
    path->SetAnchors(anchor, anchor);
    path->SetPivot(anchor);
    path->SetAnchoredPosition(Vector2(0.0f, 0.0f));
}

void DailyRewardListItem::SetClaimed() {
    _claimedState->SetActive(true);
}

Ref<RectTransform> DailyRewardListItem::RewardItemRectTransform() const {
    return _inventoryItem->GetRectTransform();
}

void DailyRewardListItem::Shutdown() {
    _inventoryItem->Shutdown();
}

// --- The grid

void DailyRewardGridView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // Both buttons start hidden, because the track is not known yet. SetData shows the claim for a
    // track the player has, or the offer for a preview.
    EngineUtil::SetActive(fields.ClaimButton, false);
    EngineUtil::SetActive(fields.BuyButton, false);
    fields.CelebrationRoot->SetActive(false);
    // The scroll list takes two callbacks: one binds a row to a reward's index, the other sets up
    // a new row. The last reward's row lies outside the list and is handled by
    // InitializeAndBindLastRewardListItem.
    fields.RewardsScrollRect->Initialize<DailyRewardGridListItem>(
        {this, &DailyRewardGridView::BindRewardListItem},
        {this, &DailyRewardGridView::InitializeRewardListItem});
    fields.ClaimButton->Clicked.Add({this, &DailyRewardGridView::ClaimClicked});
    fields.BuyButton->Clicked.Add({this, &DailyRewardGridView::BuyClicked});
    _timer = New<TimerLabel>(fields.Timer, WidgetDependencies());
    _dispatchSystem->Register<DInventoryItemListItemAction>(this);
}

void DailyRewardGridView::ViewShuttingDown() {
    _dispatchSystem->Unregister<DInventoryItemListItemAction>(this);
    SerializedFields& fields = Fields();
    fields.ClaimButton->Clicked.RemoveAllOf(this);
    fields.BuyButton->Clicked.RemoveAllOf(this);
    fields.RewardsScrollRect->Shutdown();
    // The last row is not one of the list's own, so shutting down the scroll list does not cover
    // it.
    fields.FinalDailyRewardGridListItem->Shutdown();
    _rewardItems.clear();
    APopupView::ViewShuttingDown();
}

void DailyRewardGridView::SetData(const Message<Serverproto::DailyReward>& dailyReward,
                                  int previousRewardsLength, const Gamedata::DailyReward* dailyRewardInfo) {
    using Rules = DailyRewardTierRules;
    SerializedFields& fields = Fields();
    // These members are stored before the list gets its count, because the row callbacks read
    // them, both now and later as rows scroll into view.
    _dailyReward = dailyReward;
    _tier = Rules::Tier(*dailyRewardInfo, dailyReward->tier_index());
    _locked = Rules::IsLocked(*dailyReward);
    _previousRewardsLength = previousRewardsLength;
    // Android has its own product id; on other platforms the iOS one is used.
    _platformProductId = Application::Platform() == PlatformKind::Android
                             ? dailyReward->store_item_android_product_id()
                             : dailyReward->store_item_ios_product_id();
    const int count = _tier ? List(_tier->Rewards()).size() : 0;
    if (count == 0) {
        LogError("The daily reward {0} has no rewards in tier {1}", dailyRewardInfo->Id(),
                 dailyReward->tier_index());
        return;
    }
    // The list holds all rewards but the last, which has its fixed row: with ten rewards it shows
    // indexes 0 to 8, and the fixed row shows 9.
    fields.RewardsScrollRect->SetDataCount(count - 1, true);
    InitializeAndBindLastRewardListItem();
    AssetUtil::LoadTextureAssetIntoRawImage(Str(_tier->Image()), _assetRegistry, fields.FinalRewardImage);
    fields.Title->SetText(TitleOf(*_lm, *_tier, count));
    const std::string_view subtitle = Str(_tier->SubtitleNameKey());
    fields.Subtitle->SetText(subtitle.empty() ? std::string() : _lm->Localize(subtitle));
    EngineUtil::SetActive(fields.ClaimButton, !dailyReward->is_preview());
    // The countdown means different things here: for a preview it runs to the store item's
    // available time, for a track the player has to the reset that opens the next claim.
    if (dailyReward->is_preview()) {
        SetBuyOffer();
        _timer->SetExpireTimeUtc(Chronos::FromServerTimestampS(dailyReward->store_item_available_time()));
    } else {
        fields.ClaimButton->SetInteractable(!_locked);
        fields.ClaimButton->GetLabel()->SetText(_lm->Localize("DAILY_REWARD_CLAIM_BUTTON_LABEL"));
        _timer->SetExpireTimeUtc(Chronos::FromServerTimestampS(dailyReward->reset_time()));
    }
    ShowTheCountdown(*_timer, *dailyReward);
}

// Picks the first offer that applies: the platform's price if the product is known to the SDK,
// then free if no cost item is named, then a price in an in-game item. If that item is unknown or
// its count is 0, the button is hidden.
void DailyRewardGridView::SetBuyOffer() {
    const Ref<CostButton>& button = Fields().BuyButton;
    if (!_platformProductId.empty()) {
        if (const auto* product = _kelvoSdk->GetIapProduct(_platformProductId)) {
            button->DisableCost();
            button->SetText(product->PriceString);
            EngineUtil::SetActive(button, true);
            return;
        }
    }
    // Also reached when a product id is set but the SDK does not return the product, so the offer
    // falls back to the in-game cost.
    const uint64_t costItemId = _dailyReward->store_item_cost_item_id();
    if (costItemId == 0) {
        button->DisableCost();
        EngineUtil::SetActive(button->GetLabel(), true);
        button->SetText(_lm->Localize("STORE_BUY_FREE_ITEM_BUTTON"));
        EngineUtil::SetActive(button, true);
        return;
    }
    const Gamedata::InventoryItem* costItem = _gamedataDc->GetInventoryItem(costItemId);
    if (costItem == nullptr || _dailyReward->store_item_cost_count() == 0) {
        EngineUtil::SetActive(button, false);
        return;
    }
    // The cost and its icon take the place of the label, which the free offer shows instead.
    EngineUtil::SetActive(button->GetLabel(), false);
    button->SetCost(_dailyReward->store_item_cost_count(), costItemId);
    AssetUtil::LoadTextureAssetIntoRawImage(Str(costItem->Icon()), _assetRegistry, button->CostImage());
    EngineUtil::SetActive(button, true);
}

void DailyRewardGridView::InitializeAndBindLastRewardListItem() {
    SerializedFields& fields = Fields();
    const Ref<DailyRewardGridListItem>& item = fields.FinalDailyRewardGridListItem;
    // A re-read binds the grid again: the last day's row, which stays, is initialized once.
    if (!Lists::Contains(_rewardItems, item)) {
        _rewardItems.push_back(item);
        item->Initialize(WidgetDependencies(), fields.RewardsScrollRect);
    }
    // SetData calls this after it has found at least one reward, so `last` is 0 or more.
    const int last = List(_tier->Rewards()).size() - 1;
    const Gamedata::ItemCount* reward = List(_tier->Rewards())[last];
    const DailyRewardState state = DailyRewardTierRules::StateOf(*_dailyReward, last);
    item->SetReward(_gamedataDc->GetInventoryItem(reward->ItemId()), reward->Count(), state,
                    DailyRewardState::Unclaimed, _dailyReward->is_preview(), _previousRewardsLength + last);
    // After a re-read the last reward may no longer be claimable, so the reference is cleared, but
    // just when it points at this row. Another row may have taken it during the same SetData.
    if (state == DailyRewardState::CanClaim) {
        _itemToClaim = item;
    } else if (_itemToClaim == item) {
        _itemToClaim = nullptr;
    }
    fields.FinalRewardContainer->SetAsLastSibling();
}

// Runs for a row of the list before it is bound. The scroll list is given as the owner, which
// HandleDispatchAction later compares with.
void DailyRewardGridView::InitializeRewardListItem(const Ref<DailyRewardGridListItem>& listItem) {
    _rewardItems.push_back(listItem);
    listItem->Initialize(WidgetDependencies(), Fields().RewardsScrollRect);
}

void DailyRewardGridView::BindRewardListItem(const Ref<DailyRewardGridListItem>& listItem, int index) {
    // Rows may be bound before SetData has stored a track, or with an index outside the tier; such
    // a row is left as it is.
    if (!_tier || !_dailyReward || index < 0 || index >= List(_tier->Rewards()).size()) {
        return;
    }
    const Gamedata::ItemCount* reward = List(_tier->Rewards())[index];
    const DailyRewardState state = DailyRewardTierRules::StateOf(*_dailyReward, index);
    if (state == DailyRewardState::CanClaim) {
        _itemToClaim = listItem;
    } else if (_itemToClaim == listItem) {
        // The list hands its rows on as it scrolls: this one shows another day's reward now, which the claim
        // must not mark.
        _itemToClaim = nullptr;
    }
    // The grid has no path between its rewards, so the next state is a fixed value that the item
    // ignores.
    listItem->SetReward(_gamedataDc->GetInventoryItem(reward->ItemId()), reward->Count(), state,
                        DailyRewardState::Unclaimed, _dailyReward->is_preview(),
                        _previousRewardsLength + index);
}

void DailyRewardGridView::TickUpdate() {
    // The inner test is true on one tick, the one where the countdown runs out, so the page is
    // moved on at most once per countdown.
    if (_timer && !_timer->HasExpired()) {
        _timer->TickUpdate();
        if (_timer->HasExpired()) {
            Fields().ClaimButton->SetInteractable(true);
            _timer->Show(false);
            // A preview whose countdown has ended is out of date, so the page closes. An available
            // time of 0 means that there was no such countdown, and the preview stays open.
            if (_dailyReward && _dailyReward->is_preview() &&
                _dailyReward->store_item_available_time() != 0) {
                CloseAndMoveOn();
                // Leaves at once, so that the rows are not ticked after the view was told to
                // close.
                return;
            }
        }
    }
    if (HasFields()) {
        Fields().RewardsScrollRect->TickUpdate();
        Fields().FinalDailyRewardGridListItem->TickUpdate();
    }
}

void DailyRewardGridView::ClaimClicked() {
    // A preview is not the player's yet, so a tap that still arrives sends no claim.
    if (_dailyReward && _dailyReward->is_preview()) {
        return;
    }
    if (!SaysClaimedAlready(*_dispatchSystem, *_lm, *Fields().ClaimButton)) {
        _dispatchSystem->Dispatch(DDailyRewardGridViewAction{DDailyRewardGridViewAction::Type::Claim});
    }
}

void DailyRewardGridView::BuyClicked() {
    if (_dailyReward) {
        _dispatchSystem->Dispatch(DDailyRewardGridViewAction{
            DDailyRewardGridViewAction::Type::StoreItemDeeplink, _dailyReward->store_item_def()});
    }
}

// Unlike on the path, the items fly up from the reward's own row. If that row has been handed to
// another day by scrolling, there is no source: nothing flies up, and the rest of the celebration
// plays.
void DailyRewardGridView::CelebrateSuccess(const Serverproto::InventoryDelta& delta) {
    SerializedFields& fields = Fields();
    CelebrateTheClaim(*_dispatchSystem, delta, _itemToClaim,
                      _itemToClaim ? _itemToClaim->RewardItemRectTransform() : nullptr, *fields.ClaimButton,
                      fields.CelebrationRoot, fields.CelebrationParticles);
    _procrastinator->Delay({this, &DailyRewardGridView::CloseAndMoveOn}, fields.CelebrationAutoCloseTime);
}

// Reached after a claim's celebration and also when a preview's countdown runs out.
void DailyRewardGridView::CloseAndMoveOn() {
    ClosePopupView();
    _dispatchSystem->Dispatch(
        DClaimDailyLoginOrRewardAction{_dailyReward ? _dailyReward->reward_id() : 0, nullptr});
}

void DailyRewardGridView::HandleDispatchAction(DInventoryItemListItemAction action) {
    // The rows were given the scroll list as their owner, the fixed last row included, so this
    // comparison covers both. An action without an owner is ignored.
    if (action.OwnerIdentifier && action.OwnerIdentifier.Get() == Fields().RewardsScrollRect.Get()) {
        _dispatchSystem->Dispatch(ItemDetails(action));
    }
}

void DailyRewardGridView::ShowScrim(bool show) {
    Fields().Scrim->SetActive(show);
}

// --- A reward of the grid

void DailyRewardGridListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                         const Ref<Object>& ownerIdentifier) {
    _inventoryItem->Initialize(dependencies, ownerIdentifier);
    // The emote widget is optional, so each use of it in this class is guarded. It takes this item
    // as its owner, while the inventory item takes the one passed in.
    if (_emoteWidget) {
        _emoteWidget->Initialize(dependencies, this);
    }
    _lm = dependencies->LocManager();
}

void DailyRewardGridListItem::SetReward(const Gamedata::InventoryItem* item, int64_t itemCount,
                                        State currentState, State, bool isPreview, int index) {
    _inventoryItem->SetItem(item, itemCount);
    _claimedState->SetActive(currentState == State::Claimed);
    _canClaimState->SetActive(currentState == State::CanClaim);
    _locked->SetActive(isPreview);
    // The text manager is set by Initialize; a row filled before that keeps its label as it was.
    if (_lm) {
        _dayLabel->SetText(_lm->Localize(DAY_KEY, index + 1));
    }
    if (!_emoteWidget) {
        return;
    }
    // Rows are reused for other rewards, so one that showed an emote must unload it when its new
    // reward is not an emote or has no item data.
    if (item != nullptr && item->SubData_type() == Gamedata::InventoryItemSubData::EmoteSubData) {
        _emoteWidget->LoadEmote(item);
        _emoteWidget->Play(true);
    } else {
        _emoteWidget->UnloadEmote();
    }
}

void DailyRewardGridListItem::SetClaimed() {
    _claimedState->SetActive(true);
}

Ref<RectTransform> DailyRewardGridListItem::RewardItemRectTransform() const {
    return _inventoryItem->GetRectTransform();
}

void DailyRewardGridListItem::TickUpdate() {
    if (_emoteWidget) {
        _emoteWidget->TickUpdate();
    }
}

// The base class is shut down first here, then the widgets that this item holds.
void DailyRewardGridListItem::Shutdown() {
    WrappedScrollRectListItem::Shutdown();
    _inventoryItem->Shutdown();
    if (_emoteWidget) {
        _emoteWidget->Shutdown();
    }
}

}  // namespace Taviolo
