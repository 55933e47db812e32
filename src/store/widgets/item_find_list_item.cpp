/*
 * Draws one row of the list that tells where an item can be found, for any kind of source: battle,
 * event, shipment, game feature, tower, raid or store item. Each public setter first calls
 * ResetListItem, then stores what identifies its source and shows the container for it. Taps read
 * those stored fields and dispatch an action; the row itself neither starts battles nor makes
 * purchases. TickUpdate moves the countdowns and changes the row when one runs out. Rows are
 * reused for other sources, so whatever a setter shows or stores has to be undone or overwritten
 * at the next binding.
 */
#include "store/widgets/item_find_list_item.h"

#include <algorithm>

#include "app/kit/localization_keys.h"
#include "app/services/feature_lock_controller.h"
#include "battle/model/battle_restriction_evaluator.h"
#include "engine/core/saturating.h"
#include "engine/core/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "events/model/event_extensions.h"
#include "events/widgets/event_status_component.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/audio/audio_actions.h"
#include "framework/controls/button_confirmation.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/controls/label_button.h"
#include "framework/controls/lockable_feature.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/text/text_util.h"
#include "framework/time/chronos.h"
#include "framework/util/collections_util.h"
#include "framework/views/widget_dependency_container.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "player/widgets/inventory_item_icon_widget.h"
#include "player/widgets/inventory_item_list_item.h"
#include "pve/campaign/popups/campaign_limited_attempt_refresh_popup_controller.h"
#include "social/club/widgets/club_support_request_button.h"
#include "store/model/item_find_actions.h"
#include "store/model/item_find_activity_places.h"
#include "store/model/shipment_names.h"
#include "store/model/store_data.h"
#include "store/widgets/store_item_buy_buttons.h"
#include "store/widgets/store_item_content_preview.h"

namespace Taviolo {

REGISTER_TYPE(ItemFindListItem);

namespace {

using Feature = Gamedata::LockableFeature;

// Least number of stars for an instant battle, compared with >=. At 2 stars the instant button is
// visible but cannot be pressed.
constexpr uint64_t INSTANT_BATTLE_MIN_STARS = 3;
// The first half of a point-at id such as *reward:1234, where the second half is an item id.
constexpr std::string_view REWARD_POINT_AT = "*reward";

// Overload for plain scene objects. It is preferred over the template below, which would ask the
// object for a scene object of its own.
void Show(const Ref<SceneObject>& object, bool show) {
    object->SetActive(show);
}

// For components: it is the owning scene object that is switched, so everything else on that
// object appears and vanishes with the component.
template <class T>
void Show(const Ref<T>& component, bool show) {
    component->GetSceneObject()->SetActive(show);
}

}  // namespace

// One-time setup of the row, as opposed to the setters, which run at each binding. The services
// are resolved first because the locks, buttons and timers below use them. Handlers added here
// stay until Shutdown, so calling this twice without a Shutdown between would add them twice.
void ItemFindListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                  const Ref<Object>& ownerIdentifier) {
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _playerDC = dependencies->Resolve<PlayerDomainController>();
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _costController = dependencies->Resolve<CostController>();
    _campaignUtility = dependencies->Resolve<CampaignUtility>();
    _featureLockController = dependencies->Resolve<FeatureLockController>();
    // Each kind of picture gets its own registry, so that loading a new one does not touch the
    // others.
    _campaignEntryCostIconRegistry = dependencies->CreateNewSingleAssetRegistry();
    _shipmentCurrencyRegistry = dependencies->CreateNewSingleAssetRegistry();
    _overrideCostIconRegistry = dependencies->CreateNewSingleAssetRegistry();
    _pvpPackRegistry = dependencies->CreateNewSingleAssetRegistry();
    _shipmentIconWidget->Initialize(dependencies);

    _instantBattleLock->SetUnlocked(_featureLockController->IsUnlocked(Feature::InstantBattle, false));
    // A first state only for battles with limited attempts, where UpdateLimitedAttemptWidgets
    // decides again whether the button is shown.
    Show(_vipButton, !_playerDC->IsVip() && _featureLockController->IsUnlocked(Feature::Vip, false));

    // These three buttons carry a cost and get their handlers through the cost controller, not
    // through Clicked. Shutdown therefore has to unregister them there.
    _costController->Register(_battleButton, {this, &ItemFindListItem::BattleClicked});
    _costController->Register(_instantBattleButton, {this, &ItemFindListItem::InstantBattleButtonClicked});
    _costController->Register(_shipmentCostButton, {this, &ItemFindListItem::ShipmentBuyClicked});

    _storeBuyButtons->Initialize(dependencies, {this, &ItemFindListItem::StoreItemBuyClicked});
    _storeInfoButton->Clicked.Add({this, &ItemFindListItem::StoreInfoClicked});
    _refreshAttemptsButton->Clicked.Add({this, &ItemFindListItem::RefreshAttemptsClicked});
    _goButton->Clicked.Add({this, &ItemFindListItem::GoClicked});
    _vipButton->Clicked.Add({this, &ItemFindListItem::VipClicked});

    _eventStatusComponent->Initialize(dependencies);
    _clubSupportRequestButton->Initialize(dependencies, ownerIdentifier);
    _clubSupportRequestButton->SetRequestType(Serverproto::CLUB_SUPPORT_REQUEST_CAMPAIGN_ATTEMPT_LIMIT);

    _battleButton->GetLabel()->SetText(_lm->Localize("ITEM_FIND_BATTLE_BUTTON"));
    _instantBattleButton->GetLabel()->SetText(_lm->Localize("INSTANT_BATTLE_BUTTON"));
    _rewardsLabel->SetText(_lm->Localize("ITEM_FIND_POSSIBLE_REWARDS"));
    _goButton->GetLabel()->SetText(_lm->Localize("ITEM_FIND_GO_BUTTON"));
    _refreshAttemptsButton->GetLabel()->SetText(_lm->Localize("NODE_DETAILS_REFRESH_ATTEMPTS"));
    _eventAvailableInPrefixLabel->SetText(_lm->Localize("ITEM_FIND_EVENT_AVAILABLE_IN"));

    for (const auto& reward : _rewardItems) {
        reward->Initialize(dependencies, ownerIdentifier);
    }
    for (const auto& preview : _storeContentPreviews) {
        preview->Initialize(dependencies);
    }
    // TickUpdate reads the three timers without a null check, so the row must be initialized
    // before its first tick.
    _attemptResetTimer = New<TimerLabel>(_attemptResetTimerLabel, _lm);
    _eventAvailableInTimer = New<TimerLabel>(_eventAvailableInLabel, _lm);
    _storeTimerLabel = New<TimerLabel>(_storeTimeLabel, _lm);
}

// Undoes Initialize while the services are still held: the buttons can be unregistered only
// through _costController, so that has to happen before the fields are set to null.
void ItemFindListItem::Shutdown() {
    _eventStatusComponent->Shutdown();
    _shipmentIconWidget->Shutdown();
    _clubSupportRequestButton->Shutdown();
    if (_costController) {
        _costController->Unregister(_battleButton);
        _costController->Unregister(_instantBattleButton);
        _costController->Unregister(_shipmentCostButton);
    }
    _storeBuyButtons->Shutdown();
    _storeInfoButton->Clicked.Clear();
    _refreshAttemptsButton->Clicked.Clear();
    _goButton->Clicked.Clear();
    _vipButton->Clicked.Clear();
    for (const auto& registry : {_campaignEntryCostIconRegistry, _shipmentCurrencyRegistry,
                                 _overrideCostIconRegistry, _pvpPackRegistry}) {
        if (registry) {
            registry->Unload();
        }
    }
    // The loop above ran over copies of the references, so the fields themselves have to be
    // cleared here.
    _campaignEntryCostIconRegistry = _shipmentCurrencyRegistry = _overrideCostIconRegistry =
        _pvpPackRegistry = nullptr;
    _dispatchSystem = nullptr;
    _lm = nullptr;
    _playerDC = nullptr;
    _gamedataDC = nullptr;
    _costController = nullptr;
    _campaignUtility = nullptr;
    _featureLockController = nullptr;
    for (const auto& reward : _rewardItems) {
        reward->Shutdown();
    }
    for (const auto& preview : _storeContentPreviews) {
        preview->Shutdown();
    }
    WrappedScrollRectListItem::Shutdown();
}

// Brings the row back to a neutral state before a setter fills it. GoClicked takes the first
// identifying field that is set, so a leftover _shipmentDefId would win over an arena bound later.
// A new kind of source needs its field cleared and its container hidden here.
void ItemFindListItem::ResetListItem() {
    _campaignIdentifier = nullptr;
    _dailyEventId.reset();
    _scheduledEventId.reset();
    _shipmentDefId = 0;
    _isClubDungeonLocation = _isArenaLocation = _isKothLocation = _isExpeditionLocation = false;
    _isPassportSeasonLevels = _isClubWarLocation = _isTowerLocation = false;
    _playerActivityType = Serverproto::INVALID_PLAYER_ACTIVITY;
    _storeItemData = nullptr;
    _towerEventIdentifier = nullptr;
    _raidIdentifier = nullptr;

    // The elements of such a list must share one type, so controls of other types are hidden by
    // calls of their own below.
    for (const auto& hidden :
         {_battleContainer, _shipmentBuyButton, _shipmentContainer, _limitedAttemptsRoot,
          _clubDungeonContainer, _arenaContainer, _kothContainer, _expeditionContainer,
          _playerActivitiesContainer, _passportSeasonLevelsContainer, _storeContainer, _clubWarContainer,
          _pvpPackContainer, _towerContainer, _campaignMapRewardContainer, _raidsContainer}) {
        Show(hidden, false);
    }
    Show(_goButton, false);
    // Only an event that has not begun holds its Go back; a row that showed one may show any source next.
    _goButton->SetInteractable(true);
    Show(_eventStatusComponent, false);
    // A row shown before for a battle whose attempts ran out may show one that has no limit.
    Show(_refreshAttemptsButton, false);
    Show(_clubSupportRequestButton, false);
    Show(_battleTitleLabel, false);
    Show(_eventAvailableInPrefixLabel, false);
    Show(_eventAvailableInLabel, false);
    // The battle buttons are shown again because UpdateLimitedAttemptWidgets hides them when
    // attempts run out. Their container is hidden at this point, so they appear with battles
    // alone.
    Show(_battleButton, true);
    Show(_instantBattleButton, true);
}

// An empty key blanks the title and skips the lookup.
void ItemFindListItem::SetTitle(std::string_view key) {
    _titleLabel->SetText(key.empty() ? std::string() : _lm->Localize(key));
}

std::string ItemFindListItem::LocalizeFormatted(std::string_view key, const std::string& argument) const {
    return _lm->Localize(key, argument);
}

// Common last step of the feature setters. It resets nothing, so the caller has to call
// ResetListItem first and set the field that GoClicked is to follow.
void ItemFindListItem::ShowFeature(const Ref<SceneObject>& container, std::string_view titleKey) {
    Show(_goButton, true);
    Show(container, true);
    SetTitle(titleKey);
}

// Campaign battles.

void ItemFindListItem::SetCampaignData(const Message<Serverproto::CampaignRewardsPreview>& preview) {
    ResetListItem();
    Show(_battleContainer, true);
    // Kept beyond this call: the battle and refresh taps pass it on, and TickUpdate looks up the
    // attempts with it.
    _campaignIdentifier = Share(preview->campaign_identifier());
    _clubSupportRequestButton->SetContext(_campaignIdentifier);

    const Serverproto::CampaignIdentifier& identifier = *_campaignIdentifier;
    const Gamedata::Campaign* campaign = _gamedataDC->GetCampaign(identifier.campaign_id());
    _titleLabel->SetText(campaign ? _lm->Localize(Gamedata::Str(campaign->NameKey())) : std::string());
    const Gamedata::BattleNode* node = _gamedataDC->GetCampaignBattleNode(identifier);
    Show(_battleTitleLabel, true);
    _battleTitleLabel->SetText(node ? _lm->Localize(Gamedata::Str(node->NameKey())) : std::string());

    const Gamedata::InventoryItem* costItem =
        node ? _gamedataDC->GetInventoryItem(node->EntryCostId(), false) : nullptr;
    // The cost falls to 0 when the node or its cost item is not in the game data, and then no icon
    // is loaded either.
    const uint64_t cost = costItem ? node->EntryCostCount() : 0;
    const uint64_t costId = node ? node->EntryCostId() : 0;
    _battleButton->SetCost(cost, costId);
    _instantBattleButton->SetCost(cost, costId);
    if (cost != 0 && costItem) {
        // Both buttons show the same icon, so one registry and one load serve them together.
        AssetUtil::LoadTextureAssetIntoRawImages(
            Gamedata::Str(costItem->Icon()), _campaignEntryCostIconRegistry, 1.0f,
            {_battleButton->CostImage(), _instantBattleButton->CostImage()});
    }

    const auto progress = _playerDC->GetCampaignProgress(identifier);
    // A restriction id of 0 stands for none and is not looked up.
    const Gamedata::BattleRestriction* restriction =
        node && node->BattleRestriction() != 0 ? _gamedataDC->GetBattleRestriction(node->BattleRestriction())
                                               : nullptr;
    const bool passes = BattleRestrictionEvaluator::PlayerInventoryPassesRestriction(
        _playerDC->GetUnitInventory(), _playerDC->GetSpellInventory(), restriction);
    const uint64_t stars = progress ? StarsOf(*progress) : 0;
    // Without recorded progress, with a restriction not met or with the campaign locked, both
    // buttons stay visible but cannot be pressed.
    const bool canBattle =
        progress && passes && _campaignUtility->IsCampaignUnlocked(identifier.campaign_id(), false);
    _battleButton->SetInteractable(canBattle);
    _instantBattleButton->SetInteractable(canBattle && stars >= INSTANT_BATTLE_MIN_STARS);
    // With 2 stars, images 0 and 1 get the full sprite and image 2 the empty one. The sprite is
    // set on every image, so nothing is left over from an earlier battle.
    for (int star = 0; star < std::ssize(_completionStars); ++star) {
        _completionStars[star]->SetSprite(static_cast<uint64_t>(star) < stars ? _fullStarSprite
                                                                              : _emptyStarSprite);
    }

    // First-time rewards are offered only while the battle has no stars; after that the possible
    // rewards begin at slot 0.
    const int firstTime = stars == 0 ? preview->first_time_reward_ranges_size() : 0;
    for (int slot = 0; slot < std::ssize(_rewardItems); ++slot) {
        const auto& reward = _rewardItems[slot];
        // First-time rewards come first and the possible ones follow. With 2 first-time and 3
        // possible rewards in 6 slots, slots 0 and 1 show the first kind, slots 2 to 4 show
        // possible rewards 0 to 2, and slot 5 gets null and is hidden. Rewards beyond the last
        // slot are not shown.
        const Serverproto::ItemCountRange* range = slot < firstTime ? &preview->first_time_reward_ranges(slot)
                                                   : slot - firstTime < preview->possible_reward_ranges_size()
                                                       ? &preview->possible_reward_ranges(slot - firstTime)
                                                       : nullptr;
        Show(reward, range != nullptr);
        if (!range) {
            continue;
        }
        reward->SetItem(_gamedataDC->GetInventoryItem(range->item_id(), false), *range,
                        AbbreviationLevel::Thousands);
        reward->SetPersistentRewardLabel(false, range->loot_tag());
        if (slot < firstTime) {
            reward->ShowAlert(InventoryItemListItem::AlertType::FirstTimeLoot);
        }
    }

    _limitedAttemptInfo =
        _campaignUtility->GetCampaignLimitedAttemptInfo(DCampaignAddress::FromProto(identifier));
    // A maximum of 0 means that the battle has no limit; the attempt widgets then stay hidden as
    // ResetListItem left them.
    if (_limitedAttemptInfo.TotalMaxAttempts() != 0) {
        Show(_limitedAttemptsRoot, true);
        UpdateLimitedAttemptWidgets();
    }
}

// Draws the attempts from _limitedAttemptInfo. It runs at binding, again when the reset countdown
// ends, and again when the player's VIP status changes, so it has to set each widget both ways
// rather than count on a fresh row.
void ItemFindListItem::UpdateLimitedAttemptWidgets() {
    // Has to come first, because HasExpired below is judged by this time.
    _attemptResetTimer->SetExpireTimeUtc(Chronos::FromServerTimestampS(_limitedAttemptInfo.ResetTime));
    const bool vipUnlocked = _featureLockController->IsUnlocked(Feature::Vip, false);
    const bool isVip = _playerDC->IsVip();
    // Remembered so that TickUpdate can tell when the player's status no longer matches what is
    // drawn.
    _attemptsShownToVip = isVip;
    const bool expired = _attemptResetTimer->HasExpired();
    // No attempts left counts only until the reset time. Afterwards the row shows them as
    // refilled, although the stored info still says 0.
    const bool outOfAttempts = _limitedAttemptInfo.AttemptsRemaining == 0 && !expired;

    _limitedAttemptLabel->SetText(
        _lm->Localize(outOfAttempts ? "NODE_DETAILS_ATTEMPTS_RESET_IN" : "NODE_DETAILS_ATTEMPTS_REMAINING"));
    Show(_attemptResetTimerLabel, outOfAttempts);
    Show(_refreshAttemptsButton, outOfAttempts);
    Show(_clubSupportRequestButton, outOfAttempts);
    // The battle buttons give way to the refresh and club request buttons while no attempts are
    // left, and come back with the attempts.
    Show(_battleButton, !outOfAttempts);
    Show(_instantBattleButton, !outOfAttempts);

    // Once the reset time has passed, the attempts count as refilled. They are split as the battle's own
    // details split them, so that both show one count: the normal ones are used first, and the VIP's bonus is
    // the one that the battle's limit counts for this player.
    CampaignUtility::DLimitedAttemptInfo shown = _limitedAttemptInfo;
    // Changes just the local copy. With 0 left of 5 and the reset time passed, 5 are shown while
    // _limitedAttemptInfo keeps its 0.
    if (expired) {
        shown.AttemptsRemaining = shown.TotalMaxAttempts();
    }
    const uint32_t normalLeft = shown.GetNormalAttemptsRemaining();
    const uint32_t vipLeft = shown.GetVipAttemptsRemaining();
    Show(_limitedAttemptHearts, normalLeft > 0);
    Show(_limitedAttemptCountLabel, normalLeft > 0);
    if (normalLeft > 0) {
        _limitedAttemptCountLabel->SetText(_lm->Localize("HARD_ATTEMPT_COUNT", normalLeft));
    }
    // A player who could become a VIP sees the button as an offer.
    const bool vipShown = vipLeft > 0 || (vipUnlocked && !isVip);
    Show(_vipButton, vipShown);
    // The count needs VIP attempts that are left, so a button shown merely as an offer carries no
    // number.
    Show(_vipAttemptCountLabel, vipLeft > 0);
    if (vipLeft > 0) {
        _vipAttemptCountLabel->SetText(_lm->Localize("HARD_ATTEMPT_COUNT", vipLeft));
    }
}

// Events.

void ItemFindListItem::SetDailyEventData(const Message<Serverproto::Event>& event) {
    ResetListItem();
    Show(_goButton, true);
    // Must follow the reset, which clears both event ids. Which of the two is set decides whether
    // GoClicked sends the daily or the scheduled type.
    _dailyEventId = event->content_id();
    SetEventData(event);
}

void ItemFindListItem::SetScheduledEventData(const Message<Serverproto::Event>& event) {
    ResetListItem();
    Show(_goButton, true);
    _scheduledEventId = event->content_id();
    SetEventData(event);
}

// The part that daily and scheduled events share; the caller has already reset the row and stored
// the id. Activity and beginning are asked separately: an event that has begun but is not active
// shows neither a status nor a countdown, and its Go can be pressed.
void ItemFindListItem::SetEventData(const Message<Serverproto::Event>& event) {
    _titleLabel->SetText(_lm->Localize(event->name()));
    const bool active = EventExtensions::IsActive(*event);
    Show(_eventStatusComponent, active);
    if (active) {
        _eventStatusComponent->SetStatus(event, _playerDC->GetEventStatus(event->content_id()));
    }
    const bool begun = EventExtensions::HasBegun(*event);
    Show(_eventAvailableInPrefixLabel, !begun);
    Show(_eventAvailableInLabel, !begun);
    // Go says that the event has not begun until its countdown ends.
    _goButton->SetInteractable(begun);
    // Set for events that have begun as well; TickUpdate leaves a timer alone while its label is
    // hidden.
    _eventAvailableInTimer->SetExpireTimeUtc(Chronos::FromServerTimestampS(event->begin_timestamp()));
}

// Shipments.

std::string ItemFindListItem::InitShipmentContainer(uint64_t shipmentDefId, bool active) {
    // GoClicked tests this id before all other sources, and 0 means that there is no shipment.
    _shipmentDefId = shipmentDefId;
    // An inactive shipment shows neither icon, quantity nor buy button, but Go stays, so the
    // player can still visit the shipments.
    Show(_shipmentActiveIndicator, active);
    Show(_shipmentInactiveIndicator, !active);
    Show(_shipmentIconWidget, active);
    Show(_shipmentBuyButton, active);
    Show(_quantityText, active);
    Show(_goButton, true);
    Show(_shipmentContainer, true);
    return LocalizedShipmentName(*_gamedataDC, *_lm, shipmentDefId);
}

void ItemFindListItem::SetInactiveShipmentData(uint64_t shipmentDefId) {
    ResetListItem();
    const std::string name = InitShipmentContainer(shipmentDefId, false);
    // ResetListItem does not touch the sale flag, so it is hidden here in case the row showed a
    // sale before.
    Show(_saleFlag, false);
    _titleLabel->SetText(LocalizeFormatted("ITEM_FIND_SHIPMENTS", name));
}

void ItemFindListItem::SetActiveShipmentData(const Message<Serverproto::ItemFindShipment>& offer) {
    ResetListItem();
    const std::string name = InitShipmentContainer(offer->shipment_id(), true);
    // Held for ShipmentBuyClicked, which reads the lock from it and sends the whole offer on.
    _itemFindShipment = offer;
    _titleLabel->SetText(LocalizeFormatted("ITEM_FIND_SHIPMENTS_ACTIVE", name));

    // An offer for VIPs is still listed for other players, but without the button that buys it.
    const bool canSee = !offer->vip_only() || _playerDC->IsVip();
    Show(_shipmentCostButton, canSee);
    if (canSee) {
        _shipmentCostButton->SetCost(offer->cost_count(), offer->cost_def_id());
        _shipmentCostButton->SetInteractable(!offer->is_locked());
        if (_shipmentCostConfirmation) {
            // A locked offer has nothing to confirm, since a tap on it just brings up the reason
            // for the lock.
            _shipmentCostConfirmation->SetEnabled(!offer->is_locked());
        }
    }
    _quantityText->SetText(std::to_string(offer->item_count()));
    if (const Gamedata::InventoryItem* costItem =
            _gamedataDC->GetInventoryItem(offer->cost_def_id(), false)) {
        AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(costItem->Icon()), _shipmentCurrencyRegistry,
                                                _shipmentCostButton->CostImage());
    } else {
        // Removes the icon of the offer that the row showed before, which would otherwise stand
        // beside the new cost.
        _shipmentCostButton->CostImage()->ClearPicture();
    }
    if (const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(offer->item_def_id(), false)) {
        _shipmentIconWidget->SetIcon(*item);
    }
    Show(_saleFlag, offer->on_sale());
    _saleText->SetText(_lm->Localize("SHIPMENT_SALE"));
    if (_shipmentCostConfirmation) {
        // A confirmation begun for an earlier offer must not carry over to this one.
        _shipmentCostConfirmation->ResetState();
    }
}

// Features.

void ItemFindListItem::SetClubDungeonData() {
    // The feature setters follow one pattern: reset, set the one field that GoClicked reads, then
    // show the container and title. The reset has to be first, as it would clear the field again.
    ResetListItem();
    _isClubDungeonLocation = true;
    ShowFeature(_clubDungeonContainer, "ITEM_FIND_CLUB_DUNGEON");
}

void ItemFindListItem::SetArenaData() {
    ResetListItem();
    _isArenaLocation = true;
    ShowFeature(_arenaContainer, "ITEM_FIND_ARENA");
}

void ItemFindListItem::SetKothData() {
    ResetListItem();
    _isKothLocation = true;
    ShowFeature(_kothContainer, "ITEM_FIND_KOTH");
}

void ItemFindListItem::SetExpeditionData() {
    ResetListItem();
    _isExpeditionLocation = true;
    ShowFeature(_expeditionContainer, "ITEM_FIND_EXPEDITION");
}

void ItemFindListItem::SetPlayerActivityData(Serverproto::PlayerActivityType type) {
    ResetListItem();
    _playerActivityType = type;
    // The title depends on the place that the activity type maps to, while Go sends the type
    // itself.
    ShowFeature(_playerActivitiesContainer, ItemFindActivityTitleKey(ItemFindActivityPlaceOf(type)));
}

void ItemFindListItem::SetPassportSeasonLevels() {
    ResetListItem();
    _isPassportSeasonLevels = true;
    ShowFeature(_passportSeasonLevelsContainer, "ITEM_FIND_PASSPORT_LEVELS");
}

void ItemFindListItem::SetClubWarData() {
    ResetListItem();
    _isClubWarLocation = true;
    ShowFeature(_clubWarContainer, "ITEM_FIND_CLUB_WAR");
}

void ItemFindListItem::SetPvpPackData(const std::string& packAssetId) {
    ResetListItem();
    // A pack is found in the arena, so Go leads to the same place as for SetArenaData; just the
    // container, title and picture differ.
    _isArenaLocation = true;
    ShowFeature(_pvpPackContainer, "ITEM_FIND_ARENA_PACK");
    if (!packAssetId.empty()) {
        AssetUtil::LoadTextureAssetIntoRawImage(packAssetId, _pvpPackRegistry, _pvpPackImage);
    }
}

void ItemFindListItem::SetTowerData(const Message<Serverproto::ItemFindTower>& tower) {
    ResetListItem();
    // Shares its container with tower events. The flag alone sends Go to the tower, whereas
    // SetTowerEventData stores an identifier that goes along with the action.
    _isTowerLocation = true;
    ShowFeature(_towerContainer, "ITEM_FIND_TOWER");
    _towerNameLabel->SetText(_lm->Localize(tower->tower_name()));
}

void ItemFindListItem::SetTowerEventData(const Message<Serverproto::ItemFindTower>& tower) {
    ResetListItem();
    _towerEventIdentifier = Share(tower->tower_id());
    ShowFeature(_towerContainer, "ITEM_FIND_TOWER_EVENT");
    _towerNameLabel->SetText(_lm->Localize(tower->tower_name()));
}

void ItemFindListItem::SetCampaignMapReward(uint64_t campaignId) {
    ResetListItem();
    // The identifier holds nothing but the campaign id, as the reward belongs to the map and not
    // to one battle. GoClicked sends it as an ordinary campaign battle action.
    _campaignIdentifier = NewMessage<Serverproto::CampaignIdentifier>();
    _campaignIdentifier->set_campaign_id(campaignId);
    Show(_goButton, true);
    Show(_campaignMapRewardContainer, true);
    const Gamedata::Campaign* campaign = _gamedataDC->GetCampaign(campaignId);
    _titleLabel->SetText(campaign ? LocalizeFormatted("ITEM_FIND_CAMPAIGN_REWARD",
                                                      _lm->Localize(Gamedata::Str(campaign->NameKey())))
                                  : std::string());
}

void ItemFindListItem::SetRaidInfo(const Message<Serverproto::ItemFindRaid>& raid) {
    ResetListItem();
    _raidIdentifier = Share(raid->raid_id());
    Show(_goButton, true);
    Show(_raidsContainer, true);
    _raidLabel->SetText(_lm->Localize(raid->raid_name()));
    // An override name takes precedence. Otherwise the tier is numbered from 1 while the index
    // counts from 0, so index 2 is shown as tier 3.
    _titleLabel->SetText(
        raid->tier_name_override().empty()
            ? _lm->Localize("RAID_TIER_N", Saturating::Cast<int64_t>(raid->raid_id().tier_index()) + 1)
            : _lm->Localize(raid->tier_name_override()));
}

// Store items.

void ItemFindListItem::SetStoreData(const Ref<StoreItemData>& data, uint64_t itemId) {
    ResetListItem();
    Show(_storeContainer, true);
    // Must be set before the calls below: the previews, the purchase limit and the override cost
    // read the item from this field.
    _storeItemData = data;
    // Store rows have a title label of their own, so the common title is blanked to remove the
    // text of an earlier source.
    _titleLabel->SetText({});
    _storeTitleLabel->SetText(_lm->Localize(data->Item->name_key()));
    _storeBuyButtons->ConfigureForItem(*data, false, false);
    _storeBuyButtons->SetPurchaseLimitElapsedTime(
        Chronos::FromServerTimestampS(data->Item->purchase_limits().limit_elapsed_timestamp()));
    // TickUpdate hides the buy buttons once an offer runs out, so a reused row has to show them
    // again.
    Show(_storeBuyButtons, true);
    Show(_storeTimeContainer, data->Expiry.has_value());
    if (data->Expiry) {
        _storeTimerLabel->SetExpireTimeUtc(*data->Expiry);
    }
    SetStoreItemPreviews(itemId);
    // The limit is drawn first because its result decides whether an override cost may be shown.
    ShowStoreItemOverrideCost(ShowStoreItemPurchaseLimit());
}

// Puts the searched item in slot 0 and fills the other slots with the highlighted items, or with
// the contents in random order when none are highlighted. The searched item is passed over where
// the walk meets it, so that it does not appear twice.
void ItemFindListItem::SetStoreItemPreviews(uint64_t searchedId) {
    if (_storeContentPreviews.empty()) {
        return;
    }
    const StoreItemData& data = *_storeItemData;
    const Serverproto::StoreItem& item = *data.Item;
    const int slots = static_cast<int>(_storeContentPreviews.size());
    Show(_storeContentPreviews[0], true);
    _storeContentPreviews[0]->SetData(data, searchedId);
    int overflow = 0;
    if (!item.highlighted_items().empty()) {
        const auto& highlighted = item.highlighted_items();
        int cursor = 0;
        bool found = false;
        for (int slot = 1; slot < slots; ++slot) {
            // With 7, 9, 5 highlighted, 9 searched and 4 slots, slot 1 shows 7. At slot 2 the
            // cursor stands on 9, moves on and shows 5, and slot 3 is hidden.
            if (cursor < highlighted.size() && highlighted[cursor] == searchedId) {
                ++cursor;
                found = true;
            }
            const bool shown = cursor < highlighted.size();
            Show(_storeContentPreviews[slot], shown);
            if (shown) {
                _storeContentPreviews[slot]->SetData(data, highlighted[cursor]);
            }
            ++cursor;
        }
        // A searched item not met among the highlighted ones adds one to the total, as it fills
        // slot 0. With 7 and 5 highlighted, 9 searched and 2 slots, the result is 2 + 1 - 2 = 1,
        // for the 5 that found no room.
        overflow = highlighted.size() + (found ? 0 : 1) - slots;
    } else {
        // The order is drawn anew at each binding, so the contents shown beside the searched item
        // may change.
        const auto entries = CollectionsUtil::RandomlyIterateThroughList(item.item_counts());
        size_t next = 0;
        int shown = 1;
        for (int slot = 1; slot < slots; ++slot) {
            if (next < entries.size() && entries[next].item_id() == searchedId) {
                ++next;
            }
            const bool has = next < entries.size();
            Show(_storeContentPreviews[slot], has);
            if (has) {
                _storeContentPreviews[slot]->SetData(data, entries[next].item_id());
                ++shown;
                ++next;
            }
        }
        // The count of shown items starts at 1 for slot 0. With 6 contents, the searched item
        // among them, and 4 slots, 4 are shown and 2 are left over.
        overflow = item.item_counts_size() - shown;
    }
    if (_storePreviewOverflowRoot) {
        // Zero or less means that nothing was left out, and hides the mark.
        Show(_storePreviewOverflowRoot, overflow > 0);
        _storePreviewOverflowLabel->SetText(_lm->Localize("STORE_ITEM_CONTENT_PREVIEW_OVERFLOW", overflow));
    }
}

// Returns whether the limit is shown, for ShowStoreItemOverrideCost, which gives way to it.
bool ItemFindListItem::ShowStoreItemPurchaseLimit() {
    const Serverproto::StoreItem& item = *_storeItemData->Item;
    const auto& limits = item.purchase_limits().purchase_data();
    const bool shown = !limits.empty() && !item.is_purchase_limits_hidden();
    Show(_purchaseLimitLabel, shown);
    if (!shown) {
        return false;
    }
    // An item may carry several limits; the last in the list is the one written. The list is known
    // not to be empty here.
    const Serverproto::PurchaseLimit& last = *limits.rbegin();
    // With remaining_purchases at 5 and count at 2, 3 are available and the text gets 3 and 5.
    // Both are widened to signed 64 bits first, so a count above the other gives a negative
    // number, read as out of stock, and does not wrap.
    const int64_t available =
        static_cast<int64_t>(last.remaining_purchases()) - static_cast<int64_t>(last.count());
    if (available < 1) {
        _purchaseLimitLabel->SetText(_lm->Localize("ITEM_AVAILABLE_MSG_OUT_OF_STOCK"));
    } else {
        // Any granularity other than a day is worded as a lifetime limit.
        const char* key = last.granularity() == Serverproto::DAY_PURCHASE_LIMIT_GRANULARITY
                              ? "ITEM_AVAILABLE_LIMIT_DAILY"
                              : "ITEM_AVAILABLE_LIMIT_LIFETIME";
        _purchaseLimitLabel->SetText(_lm->Localize(key, available, last.remaining_purchases()));
    }
    return true;
}

void ItemFindListItem::ShowStoreItemOverrideCost(bool purchaseLimitShown) {
    const Serverproto::ItemCount* used = nullptr;
    if (!purchaseLimitShown) {
        // The first cost with both a count and an item is used; entries with a 0 in either are
        // passed over.
        for (const auto& cost : _storeItemData->Item->override_costs()) {
            if (cost.count() != 0 && cost.item_id() != 0) {
                used = &cost;
                break;
            }
        }
    }
    // The text and the icon are switched before the early return, so a reused row drops the cost
    // of its former item.
    Show(_overrideOwnedCostText, used != nullptr);
    const Gamedata::InventoryItem* costItem =
        used ? _gamedataDC->GetInventoryItem(used->item_id(), false) : nullptr;
    Show(_overrideCostIcon, costItem != nullptr);
    if (!used) {
        return;
    }
    // Sets what the player holds against what the cost asks. This needs just the item id, so it is
    // written even when the game data has no such item and the icon is hidden.
    TextUtil::SetFraction(_overrideOwnedCostText, _playerDC->GetItemCount(used->item_id()), used->count(),
                          false);
    if (costItem) {
        AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(costItem->Icon()), _overrideCostIconRegistry,
                                                _overrideCostIcon);
    }
}

// Taps.

void ItemFindListItem::PlaySound(const Ref<Audio::AudioClipGroup>& sound) {
    // The sound may be null; the tap then goes on without one.
    if (sound) {
        _dispatchSystem->Dispatch(DAudioEventPlayAction{sound});
    }
}

void ItemFindListItem::BattleClicked() {
    PlaySound(_battleClickAudio);
    if (_campaignIdentifier) {
        _dispatchSystem->Dispatch(DItemFindCampaignBattleAction{_campaignIdentifier, false});
    }
}

void ItemFindListItem::InstantBattleButtonClicked() {
    PlaySound(_selectClickAudio);
    if (_campaignIdentifier) {
        // The second value marks an instant battle; BattleClicked sends the same action with
        // false.
        _dispatchSystem->Dispatch(DItemFindCampaignBattleAction{_campaignIdentifier, true});
    }
}

// Leads to the source that the row shows. The first field that is set wins, which relies on
// ResetListItem having cleared those of earlier bindings. Battle rows keep Go hidden, so the
// campaign branch serves the map rewards. A store row sets none of these fields, and nothing is
// sent for it.
void ItemFindListItem::GoClicked() {
    PlaySound(_selectClickAudio);
    // The interactable state doubles as the sign that the event has begun: until then a tap brings
    // up an alert and does not open the event.
    const auto eventGo = [this](uint64_t eventId, DItemFindEventBattleAction::Type type) {
        if (_goButton->IsInteractable()) {
            _dispatchSystem->Dispatch(DItemFindEventBattleAction{eventId, type});
        } else {
            _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("EVENT_INACTIVE_ALERT")});
        }
    };
    if (_shipmentDefId != 0) {
        _dispatchSystem->Dispatch(DItemFindShipmentAction{_shipmentDefId});
    } else if (_dailyEventId) {
        eventGo(*_dailyEventId, DItemFindEventBattleAction::Type::Daily);
    } else if (_scheduledEventId) {
        eventGo(*_scheduledEventId, DItemFindEventBattleAction::Type::Scheduled);
    } else if (_isClubDungeonLocation) {
        _dispatchSystem->Dispatch(DItemFindClubDungeonAction{});
    } else if (_isArenaLocation) {
        _dispatchSystem->Dispatch(DItemFindArenaAction{});
    } else if (_isKothLocation) {
        _dispatchSystem->Dispatch(DItemFindKothAction{});
    } else if (_isExpeditionLocation) {
        _dispatchSystem->Dispatch(DItemFindExpeditionAction{});
    } else if (_playerActivityType != Serverproto::INVALID_PLAYER_ACTIVITY) {
        _dispatchSystem->Dispatch(DItemFindPlayerActivityAction{_playerActivityType});
    } else if (_isPassportSeasonLevels) {
        _dispatchSystem->Dispatch(DItemFindPassportSeasonLevelsAction{});
    } else if (_isClubWarLocation) {
        _dispatchSystem->Dispatch(DItemFindClubWarAction{});
    } else if (_isTowerLocation) {
        _dispatchSystem->Dispatch(DItemFindTowerAction{});
    } else if (_towerEventIdentifier) {
        _dispatchSystem->Dispatch(DItemFindTowerEventAction{_towerEventIdentifier});
    } else if (_campaignIdentifier) {
        _dispatchSystem->Dispatch(DItemFindCampaignBattleAction{_campaignIdentifier, false});
    } else if (_raidIdentifier) {
        _dispatchSystem->Dispatch(DItemFindRaidAction{_raidIdentifier});
    }
}

// Refreshes nothing itself, but asks for the popup that deals with it and hands over the address
// of the battle.
void ItemFindListItem::RefreshAttemptsClicked() {
    PlaySound(_selectClickAudio);
    if (!_campaignIdentifier) {
        return;
    }
    _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<CampaignLimitedAttemptRefreshPopupController>(),
                                                  New<CampaignLimitedAttemptRefreshPopupController::Context>(
                                                      DCampaignAddress::FromProto(*_campaignIdentifier))});
}

void ItemFindListItem::VipClicked() {
    _dispatchSystem->Dispatch(DItemFindShowVipAction{});
}

void ItemFindListItem::ShipmentBuyClicked() {
    if (!_itemFindShipment) {
        return;
    }
    // Tested before the interactable state, because a locked offer's button is not interactable
    // either and the player should still learn the reason.
    if (_itemFindShipment->is_locked()) {
        _dispatchSystem->Dispatch(
            DAlertTextAction{_lm->Localize(LocalizationKeys::LockedReason(_itemFindShipment->locked_key()))});
        return;
    }
    // Catches a second tap after a purchase was sent, since sending one turns the button off
    // below.
    if (!_shipmentCostButton->IsInteractable()) {
        return;
    }
    PlaySound(_buyClickAudio);
    // One purchase until the row is bound again.
    _shipmentCostButton->SetInteractable(false);
    _dispatchSystem->Dispatch(
        DItemFindShipmentDirectBuyAction{_itemFindShipment, DItemFindShipmentDirectBuyAction::Type::Buy});
}

void ItemFindListItem::StoreItemBuyClicked() {
    PlaySound(_buyClickAudio);
    if (!_storeItemData) {
        return;
    }
    // A locked item is still sent on, with a type that asks for the lock message and with 0 as its
    // cost item. The currency is read from the buy buttons just for a real purchase.
    const bool locked = _storeItemData->Item->is_item_locked();
    _dispatchSystem->Dispatch(DItemFindStoreAction{
        .StoreItemData = _storeItemData,
        .ActionType = locked ? DItemFindStoreAction::Type::ItemLockedMsg : DItemFindStoreAction::Type::Buy,
        .InfoFindItemId = 0,
        .CostItemId = locked ? 0 : _storeBuyButtons->GetIngameCurrencyCostItemId()});
}

void ItemFindListItem::StoreInfoClicked() {
    if (!_storeItemData) {
        return;
    }
    // Besides the store item, this passes the id in _infoFindItemDefId, which the buy action
    // leaves at 0.
    _dispatchSystem->Dispatch(DItemFindStoreAction{.StoreItemData = _storeItemData,
                                                   .ActionType = DItemFindStoreAction::Type::Info,
                                                   .InfoFindItemId = _infoFindItemDefId});
}

// Ticks.

std::string ItemFindListItem::LimitedAttemptText() const {
    return _limitedAttemptLabel ? _limitedAttemptLabel->Text() : std::string();
}

// Moves the child widgets and the row's three countdowns. A countdown is ticked only while it is
// visible and has not expired, then tested again, so the change at its end is made once, in the
// tick that crosses the end.
void ItemFindListItem::TickUpdate() {
    WrappedScrollRectListItem::TickUpdate();
    _eventStatusComponent->TickUpdate();
    _clubSupportRequestButton->TickUpdate();
    _storeBuyButtons->TickUpdate();
    if (_eventAvailableInTimer->IsVisible() && !_eventAvailableInTimer->HasExpired()) {
        _eventAvailableInTimer->TickUpdate();
        if (_eventAvailableInTimer->HasExpired()) {
            Show(_eventAvailableInLabel, false);
            Show(_eventAvailableInPrefixLabel, false);
            // From here on GoClicked opens the event, as it goes by this state.
            _goButton->SetInteractable(true);
        }
    }
    if (_attemptResetTimer->IsVisible() && !_attemptResetTimer->HasExpired()) {
        _attemptResetTimer->TickUpdate();
        if (_attemptResetTimer->HasExpired()) {
            // Draws the attempts as refilled without fetching them again, because the expired
            // timer makes them count as full.
            UpdateLimitedAttemptWidgets();
        }
    }
    // A limited battle's attempts, counted for a VIP, lose the VIP's once the VIP's time ends.
    if (_campaignIdentifier && _limitedAttemptInfo.TotalMaxAttempts() != 0 &&
        _limitedAttemptsRoot->IsActiveSelf() && _attemptsShownToVip != _playerDC->IsVip()) {
        // Fetched anew because the split between normal and VIP attempts depends on the player's
        // status. The test of _limitedAttemptsRoot is needed since _limitedAttemptInfo outlives a
        // reset: a map reward also has a campaign identifier and could meet the info of an earlier
        // battle.
        _limitedAttemptInfo = _campaignUtility->GetCampaignLimitedAttemptInfo(
            DCampaignAddress::FromProto(*_campaignIdentifier));
        UpdateLimitedAttemptWidgets();
    }
    if (_storeTimerLabel->IsVisible() && !_storeTimerLabel->HasExpired()) {
        _storeTimerLabel->TickUpdate();
        if (_storeTimerLabel->HasExpired()) {
            // An offer that has run out can no longer be bought from this row, though its title
            // and previews stay until the next binding.
            Show(_storeBuyButtons, false);
            Show(_storeTimeContainer, false);
        }
    }
    for (const auto& preview : _storeContentPreviews) {
        preview->TickUpdate();
    }
}

// Finds the part of the row that a point-at id means: one of three buttons by field name, or a
// reward by item id. An id that fits none of these gives null.
Ref<RectTransform> ItemFindListItem::GetDynamicPointAtObject(const std::string& pointAtId) const {
    if (pointAtId == "_battleButton") {
        return _battleButton->GetRectTransform();
    }
    if (pointAtId == "_instantBattleButton") {
        return _instantBattleButton->GetRectTransform();
    }
    if (pointAtId == "_goButton") {
        return _goButton->GetRectTransform();
    }
    // An id such as *reward:1234 splits into exactly two parts. A missing or second colon, another
    // prefix or a part that is not a number ends in null.
    const auto parts = Strings::Split(pointAtId, ':');
    if (parts.size() != 2 || parts[0] != REWARD_POINT_AT) {
        return nullptr;
    }
    const auto itemId = Strings::Parse<uint64_t>(parts[1]);
    if (!itemId) {
        return nullptr;
    }
    for (const auto& reward : _rewardItems) {
        // Hidden slots are passed over, as they may still hold the item of an earlier battle.
        if (reward->GetSceneObject()->IsActiveSelf() && reward->ItemId() == *itemId) {
            return reward->GetRectTransform();
        }
    }
    return nullptr;
}

}  // namespace Taviolo
