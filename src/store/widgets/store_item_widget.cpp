/*
 * Fills a reusable store tile from a StoreItemData, or turns it into an offer wall entry, and
 * converts its taps into dispatched actions, popups and log events. Initialize builds the
 * registries, countdown and preview slots once; SetData or ShowOfferWall may then run repeatedly,
 * each overwriting what the last offer left behind. SetData works in a fixed order, since later
 * steps read or undo earlier ones: the override cost decides whether the bottom line shows, and
 * the offer wall step hides parts filled just before. TickUpdate keeps the buy buttons in step
 * with the countdown, and Shutdown releases handlers, registries and the pulse.
 */
#include "store/widgets/store_item_widget.h"

#include "app/kit/common_extensions.h"
#include "app/services/feature_lock_controller.h"
#include "engine/core/format.h"
#include "engine/core/saturating.h"
#include "engine/render/texture.h"
#include "engine/tween/tween_sequence.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "events/daily/tabs/daily_login_and_reward_tab_controller.h"
#include "framework/assets/asset_handle.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/engine_util.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/inventory_item_details_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "sdk/iap/iap_records.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "store/model/store_actions.h"
#include "store/model/store_data.h"
#include "store/model/store_extensions.h"
#include "store/widgets/store_item_buy_buttons.h"
#include "store/widgets/store_item_content_preview.h"
#include "store/widgets/store_tile_parts.h"

namespace Taviolo {

REGISTER_TYPE(StoreItemWidget);

namespace {

// These are compared with store_pack_type(). Type 4 can show the VIP containers, 5 sends a details
// tap to the daily login popup, 7 makes the tile an offer wall, and 9 matters only when SetData is
// called with both isSpecialOffer and isSrchomeScreen.
constexpr uint32_t GEMS_SUBSCRIPTION_PACK_TYPE = 4;
constexpr uint32_t DAILY_REWARD_PACK_TYPE = 5;
constexpr uint32_t OFFER_WALL_PACK_TYPE = 7;
constexpr uint32_t HYPER_DRIVE_BUNDLE_PACK_TYPE = 9;
// One cycle of the pulse is a pause of 4 s and a punch of 1 s, so the icon moves once every 5 s.
constexpr float MAGIC_LEAP_PULSE_PAUSE_S = 4.0f;
constexpr float MAGIC_LEAP_PULSE_S = 1.0f;
constexpr float MAGIC_LEAP_PULSE_SCALE = 0.5f;

DateTime FromServerSeconds(uint64_t seconds) {
    return Chronos::FromServerTimestampS(seconds);
}

}  // namespace

void StoreItemWidget::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                 Ref<Object> ownerIdentifier) {
    _ownerIdentifier = std::move(ownerIdentifier);
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _inventoryUtility = dependencies->Resolve<InventoryUtility>();
    _featureLockController = dependencies->Resolve<FeatureLockController>();
    // This controller is optional: it may be null, and the code that looks up product prices
    // checks for that.
    _kelvoSdkController = dependencies->TryResolve<KelvoSdkController>();
    _artRegistry = dependencies->CreateNewSingleAssetRegistry();
    _effectRegistry = dependencies->CreateNewSingleAssetRegistry();
    _overrideCostIconRegistry = dependencies->CreateNewSingleAssetRegistry();
    _stampBadgeIconRegistry = dependencies->CreateNewSingleAssetRegistry();
    _buyButtons->Initialize(dependencies, {this, &StoreItemWidget::BuyClicked});
    _overrideCurrencyInfoButton->Clicked.Add({this, &StoreItemWidget::ShowOverrideCurrencyInfoClicked});
    _detailsButton->Clicked.Add({this, &StoreItemWidget::ShowDetailsClicked});
    _countdown = New<StoreTileCountdown>(_timerLabel, _timerRoot, _stickerRoot, dependencies);
    // The colour is read before any offer has tinted the pieces, so it stays available as the
    // fallback for offers without a frame colour and for ShowOfferWall.
    if (!_coloredFramePieces.empty() && _coloredFramePieces.front()) {
        _defaultFrameColor = _coloredFramePieces.front()->GetColor();
    }
    _contentPreviewArchetype->GetSceneObject()->SetActive(false);
    _contentPreviewArchetype->Initialize(dependencies);
    _contentPreviews = {_contentPreviewArchetype};
    const Ref<Transform> parent = _contentPreviewArchetype->GetTransform()->Parent();
    // The archetype itself is slot 0, so the loop starts at 1: with _maxContentPreviews at 4 it
    // makes three copies and the list holds four previews. Each copy needs its own Initialize call
    // before SetData can use it.
    for (int slot = 1; slot < _maxContentPreviews; ++slot) {
        const Ref<SceneObject> copy = _contentPreviewArchetype->GetSceneObject()->Clone(parent);
        const Ref<StoreItemContentPreview> preview = copy->GetComponent<StoreItemContentPreview>();
        preview->Initialize(dependencies);
        _contentPreviews.push_back(preview);
    }
    // The titles do not depend on the offer, so they are localized once here; SetVipData later
    // changes just the numbers.
    for (VipFields* vip : {&_vipInitialGems, &_vipDailyGems, &_vipTotalGems}) {
        if (vip->TitleLabel) {
            vip->TitleLabel->SetText(_lm->Localize(vip->TitleLocKey));
        }
    }
}

void StoreItemWidget::Shutdown() {
    for (const auto& preview : _contentPreviews) {
        preview->Shutdown();
    }
    _contentPreviews.clear();
    _buyButtons->Shutdown();
    _detailsButton->Clicked.RemoveAllOf(this);
    // This handler is added in SetData rather than in Initialize, and the button itself is
    // optional.
    if (_magicLeapDetailsButton) {
        _magicLeapDetailsButton->Clicked.RemoveAllOf(this);
    }
    _overrideCurrencyInfoButton->Clicked.RemoveAllOf(this);
    for (const auto& registry :
         {_artRegistry, _effectRegistry, _overrideCostIconRegistry, _stampBadgeIconRegistry}) {
        // The registries are set to null after unloading, so a repeated call skips them.
        if (registry) {
            registry->Unload();
        }
    }
    _artRegistry = _effectRegistry = _overrideCostIconRegistry = _stampBadgeIconRegistry = nullptr;
    _ownerIdentifier = nullptr;
    _dispatch = nullptr;
    _lm = nullptr;
    _gamedataDc = nullptr;
    _playerDc = nullptr;
    _inventoryUtility = nullptr;
    _featureLockController = nullptr;
    _kelvoSdkController = nullptr;
    // The pulse loops without an end of its own, so it has to be killed here or it would go on
    // driving the icon.
    KillTween(_magicLeapInfoSequence);
}

void StoreItemWidget::TickUpdate() {
    for (const auto& preview : _contentPreviews) {
        preview->TickUpdate();
    }
    // Previews are ticked before this check because they do not depend on the countdown, which is
    // null until Initialize has run.
    if (!_countdown) {
        return;
    }
    _countdown->TickUpdate();
    _buyButtons->TickUpdate();
    // This is set on every tick, so the buttons vanish once the offer runs out and return when
    // SetExpiry starts a new countdown. A change made elsewhere to this object's active state
    // lasts only until the next tick.
    _buyButtons->GetSceneObject()->SetActive(!_countdown->HasRunOut());
}

void StoreItemWidget::SetData(const Ref<StoreItemData>& itemData, bool isSpecialOffer, bool isSrchomeScreen) {
    _itemData = itemData;
    const Serverproto::StoreItem& item = *itemData->Item;
    ShowsToActOn("offer", std::to_string(item.id()));
    if (_lockContainer) {
        _lockContainer->SetActive(item.is_item_locked() && !isSrchomeScreen);
    }
    _isOfferWall = item.store_pack_type() == OFFER_WALL_PACK_TYPE;
    // All three conditions are needed. When they hold, a tap on the buy button opens the details
    // instead of buying, and a details tap skips the PACK_INFO log event.
    _isHyperDriveSpecialOfferPopup =
        isSpecialOffer && isSrchomeScreen && item.store_pack_type() == HYPER_DRIVE_BUNDLE_PACK_TYPE;
    _infoIcon->SetActive(!_isOfferWall);

    const bool hasMagicLeap = !item.magic_leap_desc().empty();
    if (_magicLeapInfoIcon) {
        _magicLeapInfoIcon->SetActive(hasMagicLeap && !_isOfferWall);
        PulseMagicLeapInfoIcon();
    }
    if (hasMagicLeap && _magicLeapDetailsButton) {
        // SetData runs again for each offer the tile shows, so the old handlers are cleared first;
        // otherwise one tap would report once for every offer shown so far.
        _magicLeapDetailsButton->Clicked.Clear();
        _magicLeapDetailsButton->Clicked.Add({this, &StoreItemWidget::ShowSecondaryDetails});
    }
    SetVipData(item);

    // The medium special offer is a reduced layout: it drops the subtitle, takes box_back_asset as
    // its picture and asks for no effect. The special offer overrides for picture and effect apply
    // only to the other sizes.
    const bool isMediumSpecialOffer = isSpecialOffer && storeItemSize == Serverproto::MEDIUM_STORE_ITEM_SIZE;
    SetTextOrHideLabel(_packNameLabel, item.name_key());
    SetTextOrHideLabel(_stickerLabel, item.sticker_key(), _stickerRoot->GetSceneObject());
    const std::string& subtitle = isSpecialOffer && !item.subtitle_key_special_offer_override().empty()
                                      ? item.subtitle_key_special_offer_override()
                                      : item.subtitle_key();
    SetTextOrHideLabel(_packSubtitleLabel, isMediumSpecialOffer ? std::string() : subtitle);

    // Alpha is kept per piece, so a half-transparent piece stays half-transparent in the new
    // colour.
    SetFrameColor(CommonExtensions::IsClearlyDefined(item.frame_color())
                      ? CommonExtensions::ToColor(item.frame_color())
                      : _defaultFrameColor,
                  true);
    if (isMediumSpecialOffer) {
        LoadArt(item.box_back_asset());
    } else {
        LoadArt(isSpecialOffer && !item.main_image_special_offer_override().empty()
                    ? item.main_image_special_offer_override()
                    : item.main_image());
    }
    LoadEffect(isMediumSpecialOffer ? std::string()
               : isSpecialOffer && !item.vfx_asset_special_offer_override().empty()
                   ? item.vfx_asset_special_offer_override()
                   : item.vfx_asset());

    _buyButtons->ConfigureForItem(*itemData, item.show_details_for_purchase_confirm(), isSrchomeScreen);
    _buyButtons->SetPurchaseLimitElapsedTime(
        FromServerSeconds(item.purchase_limits().limit_elapsed_timestamp()));
    SetContentPreviews(*itemData);

    _countdown->SetExpiry(itemData->Expiry);
    // This must come before SetBottomLabel, which hides its line when _overrideItemCost is set.
    SetOverrideCostLabel(item);
    SetBottomLabel(*itemData);
    SetStampBadge(item);
    // The offer wall step runs after the ordinary steps because it hides the previews, the
    // overflow, the bottom line and the override cost that they may just have shown.
    if (_isOfferWall) {
        SetOfferWallData();
    }
    // The list reuses its tiles: one that hid as a locked offer wall shows again for the next offer.
    GetSceneObject()->SetActive(
        !_isOfferWall || _featureLockController->IsUnlocked(Gamedata::LockableFeature::StoreAdReward, false));
    SetChestProgress(item);
}

void StoreItemWidget::PulseMagicLeapInfoIcon() {
    // SetData calls this for every offer, and a sequence that already exists is left running.
    // Starting another would put two punches on the same transform.
    if (_magicLeapInfoSequence || !_magicLeapInfoIcon) {
        return;
    }
    _magicLeapInfoSequence =
        Tweens::Sequence(this)
            ->AppendInterval(MAGIC_LEAP_PULSE_PAUSE_S)
            ->Append(Tweens::PunchScale(
                _magicLeapInfoIcon->GetTransform(),
                Vector3(MAGIC_LEAP_PULSE_SCALE, MAGIC_LEAP_PULSE_SCALE, MAGIC_LEAP_PULSE_SCALE),
                MAGIC_LEAP_PULSE_S, {.Vibrato = 0, .Elasticity = 1}))
            ->SetLoops(-1);
}

void StoreItemWidget::SetVipData(const Serverproto::StoreItem& item) {
    // Both the data and the pack type must match before the containers show. The counts below are
    // written either way, which does no harm to the display while the containers are hidden.
    const bool isVip = item.has_vip_data() && item.store_pack_type() == GEMS_SUBSCRIPTION_PACK_TYPE;
    for (const auto& container : _vipContainers) {
        container->SetActive(isVip);
    }
    const std::pair<VipFields*, const Serverproto::ItemCount*> counts[] = {
        {&_vipInitialGems, &item.vip_data().initial_reward()},
        {&_vipDailyGems, &item.vip_data().daily_reward()},
        {&_vipTotalGems, &item.vip_data().total_reward()}};
    for (const auto& [fields, count] : counts) {
        if (fields->GemCountLabel) {
            TextUtil::SetNumber(fields->GemCountLabel, count->count());
        }
    }
}

void StoreItemWidget::SetTextOrHideLabel(const Ref<Label>& label, const std::string& key,
                                         const Ref<SceneObject>& root) {
    StoreTileUtil::SetTextOrHide(*_lm, label, key, root);
}

// With keepAlpha set, a piece at alpha 0.5 takes the new red, green and blue but stays at 0.5.
// Without it, the piece takes the alpha of the given colour too.
void StoreItemWidget::SetFrameColor(Color color, bool keepAlpha) {
    for (const auto& piece : _coloredFramePieces) {
        piece->SetColor(keepAlpha ? color.WithAlpha(piece->GetColor().a) : color);
    }
}

void StoreItemWidget::LoadArt(const std::string& assetId) {
    AssetUtil::LoadTextureAssetIntoRawImage(assetId, _artRegistry, _mainImage);
}

void StoreItemWidget::LoadEffect(const std::string& assetId) {
    StoreTileUtil::LoadInstance(_effectRegistry, _effectInstance, assetId,
                                {this, &StoreItemWidget::EffectLoaded});
}

void StoreItemWidget::EffectLoaded(const Ref<SceneObject>& effect) {
    if (!effect) {
        return;
    }
    _effectInstance = effect;
    // The effect needs its new parent before its sibling index is set, since the index counts
    // among the children of that parent. With the main image at index 2 the effect goes to 3,
    // directly after it; this relies on the image being a direct child of the widget.
    EngineUtil::SetParentAndResetTransform(effect->GetTransform(), GetTransform());
    effect->GetTransform()->SetSiblingIndex(_mainImage->GetTransform()->SiblingIndex() + 1);
}

// Slots past the end of the highlighted items are hidden, so a shorter offer does not show
// leftovers from a longer one. With 5 items and _maxContentPreviews at 3, three slots are filled
// and the overflow label gets 2; with 3 items or fewer the overflow is 0 or negative and its root
// is hidden.
void StoreItemWidget::SetContentPreviews(const StoreItemData& itemData) {
    const auto& highlighted = itemData.Item->highlighted_items();
    for (size_t slot = 0; slot < _contentPreviews.size(); ++slot) {
        const bool show = static_cast<int>(slot) < highlighted.size();
        _contentPreviews[slot]->GetSceneObject()->SetActive(show);
        if (show) {
            _contentPreviews[slot]->SetData(itemData, highlighted[static_cast<int>(slot)]);
        }
    }
    if (_contentPreviewOverflowRoot) {
        const int overflow = highlighted.size() - _maxContentPreviews;
        _contentPreviewOverflowRoot->SetActive(overflow > 0);
        if (overflow > 0) {
            _contentPreviewOverflowLabel->SetText(
                _lm->Localize("STORE_ITEM_CONTENT_PREVIEW_OVERFLOW", overflow));
        }
    }
}

void StoreItemWidget::SetOverrideCostLabel(const Serverproto::StoreItem& item) {
    // The cost of the previous offer is cleared first, because other methods take a non-null value
    // to mean that the present offer has one.
    _overrideItemCost = nullptr;
    for (const auto& cost : item.override_costs()) {
        // The first entry with both a count and an item id wins. Given item 0 with count 5, item
        // 12 with count 0 and item 12 with count 3, the third is taken, and a player who owns 2
        // sees the fraction of 2 and 3.
        if (cost.count() != 0 && cost.item_id() != 0) {
            _overrideItemCost = Share(cost);
            break;
        }
    }
    _overrideOwnedCostText->GetSceneObject()->SetActive(static_cast<bool>(_overrideItemCost));
    if (!_overrideItemCost) {
        return;
    }
    TextUtil::SetFraction(_overrideOwnedCostText, _playerDc->GetItemCount(_overrideItemCost->item_id()),
                          _overrideItemCost->count());
    const Gamedata::InventoryItem* costItem = _gamedataDc->GetInventoryItem(_overrideItemCost->item_id());
    _overrideCostIcon->GetSceneObject()->SetActive(costItem != nullptr);
    if (costItem) {
        AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(costItem->Icon()), _overrideCostIconRegistry,
                                                _overrideCostIcon);
    }
}

void StoreItemWidget::SetBottomLabel(const StoreItemData& itemData) {
    const Serverproto::StoreItem& item = *itemData.Item;
    // The original price takes the line ahead of limits and owned counts. If the controller is
    // missing or does not know the product, the code falls through to those instead.
    if (item.has_original_pack_info() && _kelvoSdkController) {
        if (const auto* product =
                _kelvoSdkController->GetIapProduct(StoreExtensions::DiscountedPlatformIapProductId(item))) {
            _bottomLabel->SetText(_lm->Localize("IAP_ORIGINAL_PRICE", product->PriceString));
            _bottomLabel->GetSceneObject()->SetActive(true);
            return;
        }
    }
    // The owned count is tried only when there is no limit text. Either may write to the label
    // even when an override cost then keeps it hidden.
    const bool applies = SetPurchaseLimits(item) || SetPromotionMaterialOwnedGoalCount(item);
    const bool show = applies && !_overrideItemCost;
    _bottomLabel->GetSceneObject()->SetActive(show);
    if (_bottomLabelBg) {
        _bottomLabelBg->SetActive(show);
    }
}

bool StoreItemWidget::SetPurchaseLimits(const Serverproto::StoreItem& item) {
    const auto& limits = item.purchase_limits().purchase_data();
    if (limits.empty() || item.is_purchase_limits_hidden()) {
        return false;
    }
    // The last entry gives both the numbers and the wording, and the check above ensures that
    // there is one. If it is a daily limit with remaining_purchases 3 and count 1, the daily text
    // gets 2 and 3; at 3 and 3 the out-of-stock text shows.
    const Serverproto::PurchaseLimit& last = *limits.rbegin();
    const auto left = Saturating::Sub<int32_t>(last.remaining_purchases(), last.count());
    if (left < 1) {
        _bottomLabel->SetText(_lm->Localize("ITEM_AVAILABLE_MSG_OUT_OF_STOCK"));
    } else {
        const char* key = last.granularity() == Serverproto::DAY_PURCHASE_LIMIT_GRANULARITY
                              ? "ITEM_AVAILABLE_LIMIT_DAILY"
                              : "ITEM_AVAILABLE_LIMIT_LIFETIME";
        _bottomLabel->SetText(_lm->Localize(key, left, last.remaining_purchases()));
    }
    return true;
}

// Returns true only after it has written the text: the offer must come down to one material, must
// not hide the owned info, and must have a next goal. An owned count of 12 with a goal of 50
// passes 12 and 50 to the text.
bool StoreItemWidget::SetPromotionMaterialOwnedGoalCount(const Serverproto::StoreItem& item) {
    const std::optional<uint64_t> material = StoreTileUtil::OnlyMaterial(item, *_gamedataDc);
    if (!material || item.hide_you_own_info()) {
        return false;
    }
    const uint32_t goal = _inventoryUtility->GetNextGoalCount(*material);
    if (goal == 0) {
        return false;
    }
    _bottomLabel->SetText(
        _lm->Localize("STORE_WIDGET_OWNED_COUNT", _playerDc->GetItemCount(*material), goal));
    return true;
}

void StoreItemWidget::SetStampBadge(const Serverproto::StoreItem& item) {
    // The badge is hidden before the early returns, so it comes back only once an asset for this
    // offer has been requested.
    if (_stampBadge) {
        _stampBadge->SetActive(false);
    }
    if (!_stampBadgeIcon || !_gamedataDc->IsShowStampsFeature()) {
        return;
    }
    const bool hasBadge = !item.stamp_store_badge_asset().empty();
    _stampBadgeIcon->GetSceneObject()->SetActive(hasBadge);
    if (!hasBadge) {
        return;
    }
    AssetUtil::LoadTextureAssetIntoRawImage(item.stamp_store_badge_asset(), _stampBadgeIconRegistry,
                                            _stampBadgeIcon);
    if (_stampBadge) {
        _stampBadge->SetActive(true);
    }
    _stampCountLabel->SetText(Format("x{0}", item.stamp_tokens()));
}

void StoreItemWidget::SetChestProgress(const Serverproto::StoreItem& item) {
    // A reused tile must not keep the ghosting of the completed chest that it showed before.
    SetGhosted(false);
    EnableInput(true);
    if (_chestProgressBar) {
        _chestProgressBar->GetSceneObject()->SetActive(false);
    }
    if (item.player_activity() == 0 || !_chestProgressBar) {
        return;
    }
    _chestProgressBar->GetSceneObject()->SetActive(true);
    for (const auto& activity : _playerDc->GetActivities()) {
        // Both type and definition id have to match, and the first match ends the search.
        if (activity->type() != Serverproto::STORE_CHEST ||
            activity->definition_id() != item.player_activity()) {
            continue;
        }
        // Reaching the goal blocks input as well as ghosting the tile. At 4 of 4 the chest is
        // complete; at 3 of 4 it stays usable and the bar fills to 0.75.
        if (activity->current_value() >= activity->required_value()) {
            SetGhosted(true);
            EnableInput(false);
        }
        const auto required = activity->required_value();
        // A requirement of 0 counts as a full bar, which also avoids dividing by zero.
        _chestProgressBarFill->SetFillAmount(required == 0 ? 1.0f
                                                           : static_cast<float>(activity->current_value()) /
                                                                 static_cast<float>(required));
        TextUtil::SetAbbreviatedFraction(_chestProgressBarLabel, activity->current_value(), required, false,
                                         AbbreviationLevel::Millions);
        return;
    }
}

// Shared by SetData, for an offer of the offer wall type, and ShowOfferWall, which has no offer at
// all. It therefore reads nothing from _itemData.
void StoreItemWidget::SetOfferWallData() {
    _buyButtons->ConfigureForOfferWall();
    for (const auto& preview : _contentPreviews) {
        preview->GetSceneObject()->SetActive(false);
    }
    if (_contentPreviewOverflowRoot) {
        _contentPreviewOverflowRoot->SetActive(false);
    }
    _countdown->Stop();
    _bottomLabel->GetSceneObject()->SetActive(false);
    if (_bottomLabelBg) {
        _bottomLabelBg->SetActive(false);
    }
    const Gamedata::OfferWallSpecial* special = _gamedataDc->GetOfferWallSpecial();
    SetTextOrHideLabel(_stickerLabel,
                       special ? std::string(Gamedata::Str(special->SpecialTextKey())) : std::string(),
                       _stickerRoot->GetSceneObject());
    // The sticker is placed after its text has been set or hidden, and after the countdown has
    // stopped, so that placement follows the final state of both.
    _countdown->PlaceSticker();
    _overrideOwnedCostText->GetSceneObject()->SetActive(false);
}

// Clearing _itemData makes Report send nothing, and _isOfferWall routes taps to the offer wall
// instead. Unlike SetData, this leaves the tile's active state alone and does not ask whether the
// feature is unlocked.
void StoreItemWidget::ShowOfferWall() {
    _itemData = nullptr;
    _isOfferWall = true;
    _infoIcon->SetActive(false);
    for (const auto& container : _vipContainers) {
        container->SetActive(false);
    }
    _packNameLabel->SetText(_lm->Localize("OFFER_WALL_TITLE"));
    _packSubtitleLabel->SetText(_lm->Localize("OFFER_WALL_SUBTITLE"));
    SetFrameColor(_defaultFrameColor, false);
    // The main image is about to get a fixed texture that does not come from this registry, so the
    // art loaded for the previous offer is released first.
    _artRegistry->Unload();
    LoadEffect({});
    _mainImage->SetTexture(_offerWallTexture);
    _mainImage->SetAlpha(1.0f);
    SetOfferWallData();
}

void StoreItemWidget::Report(int actionType, uint64_t costItemId) {
    if (!_dispatch || !_itemData) {
        return;
    }
    _dispatch->Dispatch(DStoreItemAction{.ActionType = static_cast<DStoreItemAction::Type>(actionType),
                                         .ItemData = _itemData,
                                         .OwnerIdentifier = _ownerIdentifier,
                                         .CostItemId = costItemId});
}

// Needs a non-null _itemData. The price string is empty when there is no controller, no product id
// or no matching product; the in-game cost is filled in regardless.
AnalyticsData StoreItemWidget::GetItemPriceData() const {
    const Serverproto::StoreItem& item = *_itemData->Item;
    const auto* product = _kelvoSdkController && !_itemData->PlatformIapProductId.empty()
                              ? _kelvoSdkController->GetIapProduct(_itemData->PlatformIapProductId)
                              : nullptr;
    return {{"IAP", product ? product->PriceString : std::string()},
            {"COST_ITEM", static_cast<uint64_t>(item.cost().item_id())},
            {"COST", static_cast<uint64_t>(item.cost().count())}};
}

// Reads _itemData and _dispatch without checking them, so callers make sure that an offer is set
// before calling. st2 tells which kind of details was asked for.
void StoreItemWidget::LogDetailsRequest(std::string_view st2) {
    const Serverproto::StoreItem& item = *_itemData->Item;
    _dispatch->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                                                .Name = item.name_key(),
                                                .St1 = "INFO",
                                                .St2 = std::string(st2),
                                                .St3 = "STORE",
                                                .Val = static_cast<int64_t>(item.id()),
                                                .Data = GetItemPriceData()});
}

void StoreItemWidget::BuyClicked() {
    using Type = DStoreItemAction::Type;
    // This is tested before _itemData, because ShowOfferWall leaves that null and the tap must
    // still open the wall.
    if (_isOfferWall) {
        _dispatch->Dispatch(DKelvoSdkShowOfferWallAction{});
        return;
    }
    if (!_itemData) {
        return;
    }
    const Serverproto::StoreItem& item = *_itemData->Item;
    // A gift has first claim, then anything that goes through the details, then the lock message.
    // A locked offer that confirms through its details therefore opens them. Only Buy passes on
    // the currency item that the buttons report.
    if (item.is_a_friend_gift()) {
        Report(static_cast<int>(Type::Gift));
    } else if (item.show_details_for_purchase_confirm() || _isHyperDriveSpecialOfferPopup) {
        Report(static_cast<int>(Type::ShowDetails));
    } else if (item.is_item_locked()) {
        Report(static_cast<int>(Type::ShowItemLockMsg));
    } else {
        Report(static_cast<int>(Type::Buy), _buyButtons->GetIngameCurrencyCostItemId());
    }
}

void StoreItemWidget::ShowDetailsClicked() {
    using Type = DStoreItemAction::Type;
    // The lock is tested first, so a locked offer of the offer wall type shows its lock message
    // rather than the wall. The null check comes after the offer wall branch, which works without
    // an item, and the branches below it can then read _itemData freely.
    if (_itemData && _itemData->Item->is_item_locked()) {
        LogDetailsRequest("PACK_LOCKED");
        Report(static_cast<int>(Type::ShowItemLockMsg));
    } else if (_isOfferWall) {
        _dispatch->Dispatch(DKelvoSdkShowOfferWallAction{});
    } else if (!_itemData) {
        return;
    } else if (_itemData->Item->store_pack_type() == DAILY_REWARD_PACK_TYPE) {
        _dispatch->Dispatch(
            DPopupRequestAction{TypeOf<DailyLoginAndRewardTabController>(),
                                DailyLoginAndRewardTabController::Context::OfPlayer(
                                    _playerDc->Player().Get(), _itemData->Item->daily_reward_id(), true)});
    } else if (_isHyperDriveSpecialOfferPopup) {
        Report(static_cast<int>(Type::ShowDetails));
    } else {
        LogDetailsRequest("PACK_INFO");
        Report(static_cast<int>(Type::ShowDetails));
    }
}

void StoreItemWidget::ShowSecondaryDetails() {
    // Report would check this by itself, but LogDetailsRequest runs first and reads the item
    // directly.
    if (!_itemData) {
        return;
    }
    LogDetailsRequest("BUNDLE_INFO");
    Report(static_cast<int>(DStoreItemAction::Type::ShowSecondaryDetails));
}

void StoreItemWidget::ShowOverrideCurrencyInfoClicked() {
    // The cost alone is not enough: SetOfferWallData hides the text but leaves _overrideItemCost
    // set, so the active state is checked as well.
    if (!_overrideItemCost || !_overrideOwnedCostText->GetSceneObject()->IsActiveSelf()) {
        return;
    }
    _dispatch->Dispatch(DPopupRequestAction{
        TypeOf<InventoryItemDetailsController>(),
        New<InventoryItemDetailsController::Context>(_overrideItemCost->item_id(), true)});
}

Ref<RectTransform> StoreItemWidget::GetPointAtObject(std::string_view pointAtId) {
    if (pointAtId.empty()) {
        return nullptr;
    }
    // The ids are the field names, spelled exactly. A field that is not assigned in this tile
    // gives null rather than going on to the buy button case.
    const std::pair<std::string_view, Ref<Component>> elements[] = {
        {"_mainImage", _mainImage},
        {"_detailsButton", _detailsButton},
        {"_magicLeapDetailsButton", _magicLeapDetailsButton},
        {"_buyButtons", _buyButtons},
        {"_contentPreviewArchetype", _contentPreviewArchetype},
        {"_contentPreviewOverflowLabel", _contentPreviewOverflowLabel},
        {"_packNameLabel", _packNameLabel},
        {"_packSubtitleLabel", _packSubtitleLabel},
        {"_bottomLabel", _bottomLabel},
        {"_timerLabel", _timerLabel},
        {"_stickerLabel", _stickerLabel},
        {"_overrideCostIcon", _overrideCostIcon},
        {"_overrideOwnedCostText", _overrideOwnedCostText},
        {"_overrideCurrencyInfoButton", _overrideCurrencyInfoButton},
        {"_stampBadgeIcon", _stampBadgeIcon},
        {"_stampCountLabel", _stampCountLabel},
        {"_chestProgressBar", _chestProgressBar},
        {"_chestProgressBarFill", _chestProgressBarFill},
        {"_chestProgressBarLabel", _chestProgressBarLabel}};
    for (const auto& [name, element] : elements) {
        if (name == pointAtId) {
            return element ? Cast<RectTransform>(element->GetTransform()) : nullptr;
        }
    }
    // The buy button has an id of its own because the answer depends on which button is active at
    // the moment of the call; "_buyButtons" above gives the whole control instead. An unknown id
    // gives null.
    return pointAtId == "*buy_button" ? _buyButtons->GetActiveButtonForContextualMessagePointAt() : nullptr;
}

}  // namespace Taviolo
