/*
 * Declares a list row that can present many kinds of item source through a single class. A caller
 * picks the kind through one of the public `Set...` methods, and the state fields then hold which
 * source the row stands for. The click handlers take no arguments and the read accessors return
 * those same fields, so both depend on a setter having run first. Private helpers carry the work
 * that several kinds share, such as titles, features, attempts and store prices. `Initialize`
 * comes before all of this, because the services the row works through are not constructor
 * arguments.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/tessark.h"
#include "proto/serverproto.h"
#include "pve/campaign/model/campaign_utility.h"

namespace Engine {
// Forward declarations are enough for these types because the class holds or passes them only
// through `Ref` handles. Code that calls into them needs their full headers.
class Image;
class RawImage;
class RectTransform;
class Sprite;
}  // namespace Engine

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
class SingleAssetRegistry;
namespace Audio {
class AudioClipGroup;
}
namespace UI {
class ButtonConfirmation;
class CostButton;
class Label;
class LabelButton;
class LockableFeature;
class TimerLabel;
class WidgetDependencyContainer;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

class ClubSupportRequestButton;
class CostController;
class EventStatusComponent;
class FeatureLockController;
class GamedataDomainController;
class InventoryItemIconWidget;
class InventoryItemListItem;
class PlayerDomainController;
class StoreItemBuyButtons;
class StoreItemContentPreview;
class StoreItemData;

/// One row of a where-to-find list: one place where the searched item can be had, with the button that
/// leads there. The row never navigates itself; its taps go out as actions for the list's item-find module.
/// Rows are pooled, so every `Set...` starts from a reset row.
class ItemFindListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<Object>& ownerIdentifier);
    void Shutdown() override;
    void TickUpdate() override;

    // The source fields have to return to their empty values here. A new kind of source needs its
    // field cleared too, or a reused row would still report the old source next to the new one.
    void ResetListItem();
    void SetCampaignData(const Message<Serverproto::CampaignRewardsPreview>& preview);
    // Daily and scheduled events arrive as the same message type, so the compiler cannot catch a
    // mix-up; the choice of setter is what tells them apart.
    void SetDailyEventData(const Message<Serverproto::Event>& event);
    void SetScheduledEventData(const Message<Serverproto::Event>& event);
    // An inactive shipment needs only its definition id, while an active one brings the whole
    // offer, which the buy button needs later.
    void SetInactiveShipmentData(uint64_t shipmentDefId);
    void SetActiveShipmentData(const Message<Serverproto::ItemFindShipment>& offer);
    void SetClubDungeonData();
    void SetArenaData();
    void SetKothData();
    void SetExpeditionData();
    void SetPlayerActivityData(Serverproto::PlayerActivityType type);
    void SetPassportSeasonLevels();
    // `itemId` is the item being searched for. It is passed apart from the offer because one store
    // item can hold several contents.
    void SetStoreData(const Ref<StoreItemData>& data, uint64_t itemId);
    void SetClubWarData();
    void SetPvpPackData(const std::string& packAssetId);
    void SetTowerData(const Message<Serverproto::ItemFindTower>& tower);
    // Takes the same message as `SetTowerData`, but a tower event is remembered by its identifier,
    // whereas the plain tower is only a flag.
    void SetTowerEventData(const Message<Serverproto::ItemFindTower>& tower);
    void SetCampaignMapReward(uint64_t campaignId);
    void SetRaidInfo(const Message<Serverproto::ItemFindRaid>& raid);
    // Only stores the id; the call redraws nothing.
    void SetFindItemDefId(uint64_t infoFindItemDefId) { _infoFindItemDefId = infoFindItemDefId; }

    /// The element of the row that a tutorial points at, or null.
    Ref<RectTransform> GetDynamicPointAtObject(const std::string& pointAtId) const;

    // Taps.
    void BattleClicked();
    // Like the other tap handlers, this gets no argument and has to find its target in the row's
    // current state.
    void InstantBattleButtonClicked();
    void GoClicked();
    void RefreshAttemptsClicked();
    void VipClicked();
    void ShipmentBuyClicked();
    void StoreItemBuyClicked();
    void StoreInfoClicked();

    // What the row shows, for those that read it.
    const Message<Serverproto::CampaignIdentifier>& CampaignIdentifier() const { return _campaignIdentifier; }
    // Zero when the row stands for no shipment.
    uint64_t ShipmentDefId() const { return _shipmentDefId; }
    /// "NODE_DETAILS_ATTEMPTS_REMAINING", or "NODE_DETAILS_ATTEMPTS_RESET_IN" while the attempts wait.
    std::string LimitedAttemptText() const;
    // `INVALID_PLAYER_ACTIVITY` when the row stands for no player activity.
    Serverproto::PlayerActivityType ActivityType() const { return _playerActivityType; }
    // Returns a reference to the member, so its content changes when the row is reused; copy the
    // `Ref` to keep the item beyond that.
    const Ref<StoreItemData>& StoreData() const { return _storeItemData; }

private:
    // Common part of the two public event setters, which differ in the id field they belong to.
    void SetEventData(const Message<Serverproto::Event>& event);
    std::string InitShipmentContainer(uint64_t shipmentDefId, bool active);
    // Serves places that differ only in their container and title. `titleKey` is a localization
    // key, not text to display.
    void ShowFeature(const Ref<SceneObject>& container, std::string_view titleKey);
    void SetTitle(std::string_view key);
    // Takes no arguments because it works from the stored attempt info, so it can run again on a
    // row that is already showing.
    void UpdateLimitedAttemptWidgets();
    void SetStoreItemPreviews(uint64_t searchedId);
    // Returns whether a limit is shown. `ShowStoreItemOverrideCost` takes that answer as its
    // argument, so this one has to run first.
    bool ShowStoreItemPurchaseLimit();
    void ShowStoreItemOverrideCost(bool purchaseLimitShown);
    // The click clips are optional fields, so `sound` may be null.
    void PlaySound(const Ref<Audio::AudioClipGroup>& sound);
    std::string LocalizeFormatted(std::string_view key, const std::string& argument) const;

    Ref<DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _lm;
    Ref<PlayerDomainController> _playerDC;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<CostController> _costController;
    Ref<CampaignUtility> _campaignUtility;
    Ref<FeatureLockController> _featureLockController;
    Ref<SingleAssetRegistry> _campaignEntryCostIconRegistry;
    Ref<SingleAssetRegistry> _shipmentCurrencyRegistry;
    Ref<SingleAssetRegistry> _overrideCostIconRegistry;
    Ref<SingleAssetRegistry> _pvpPackRegistry;

    // The source that the row shows: exactly one is set.
    Message<Serverproto::CampaignIdentifier> _campaignIdentifier;
    // Optional rather than zero for "none": an event id of 0 would still count as set, unlike
    // `_shipmentDefId`, where 0 means no shipment.
    std::optional<uint64_t> _dailyEventId;
    std::optional<uint64_t> _scheduledEventId;
    uint64_t _shipmentDefId = 0;
    // These places carry no id of their own, so a flag is all that is needed to tell which one the
    // row shows.
    bool _isClubDungeonLocation = false;
    bool _isArenaLocation = false;
    bool _isKothLocation = false;
    bool _isExpeditionLocation = false;
    bool _isPassportSeasonLevels = false;
    bool _isClubWarLocation = false;
    bool _isTowerLocation = false;
    Serverproto::PlayerActivityType _playerActivityType = Serverproto::INVALID_PLAYER_ACTIVITY;
    Ref<StoreItemData> _storeItemData;
    Message<Serverproto::TowerIdentifier> _towerEventIdentifier;
    Message<Serverproto::RaidIdentifier> _raidIdentifier;

    /// Kept through a reset: only the buy button of a live offer reads it.
    Message<Serverproto::ItemFindShipment> _itemFindShipment;
    uint64_t _infoFindItemDefId = 0;
    // Held by value and nested in `CampaignUtility`, so the full header is included above; a
    // nested type cannot be forward-declared from outside its class.
    CampaignUtility::DLimitedAttemptInfo _limitedAttemptInfo;
    /// Whether the battle's attempts were last counted for a VIP: the VIP's go once the VIP's time ends.
    bool _attemptsShownToVip = false;
    // The three timers are not serialized, unlike the plain labels for the same times below, so
    // code has to create them.
    Ref<TimerLabel> _attemptResetTimer;
    Ref<TimerLabel> _eventAvailableInTimer;
    Ref<TimerLabel> _storeTimerLabel;

    SERIALIZED(Ref<Label>, _titleLabel);
    SERIALIZED(Ref<LabelButton>, _goButton);
    SERIALIZED(Ref<SceneObject>, _battleContainer);
    SERIALIZED(Ref<Label>, _battleTitleLabel);
    SERIALIZED(Ref<CostButton>, _battleButton);
    SERIALIZED(Ref<CostButton>, _instantBattleButton);
    SERIALIZED(Ref<LockableFeature>, _instantBattleLock);
    SERIALIZED(Ref<Label>, _rewardsLabel);
    // The slots come from the layout, so their number does not follow the number of rewards in the
    // data.
    SERIALIZED(std::vector<Ref<InventoryItemListItem>>, _rewardItems);
    SERIALIZED(std::vector<Ref<Image>>, _completionStars);
    SERIALIZED(Ref<Sprite>, _emptyStarSprite);
    SERIALIZED(Ref<Sprite>, _fullStarSprite);

    SERIALIZED(Ref<SceneObject>, _limitedAttemptsRoot);
    SERIALIZED(Ref<Label>, _limitedAttemptLabel);
    SERIALIZED(Ref<SceneObject>, _limitedAttemptHearts);
    SERIALIZED(Ref<Label>, _limitedAttemptCountLabel);
    SERIALIZED(Ref<LabelButton>, _vipButton);
    SERIALIZED(Ref<Label>, _vipAttemptCountLabel);
    SERIALIZED(Ref<Label>, _attemptResetTimerLabel);
    SERIALIZED(Ref<LabelButton>, _refreshAttemptsButton);
    SERIALIZED(Ref<ClubSupportRequestButton>, _clubSupportRequestButton);

    SERIALIZED(Ref<EventStatusComponent>, _eventStatusComponent);
    SERIALIZED(Ref<Label>, _eventAvailableInPrefixLabel);
    SERIALIZED(Ref<Label>, _eventAvailableInLabel);

    SERIALIZED(Ref<SceneObject>, _shipmentContainer);
    SERIALIZED(Ref<SceneObject>, _shipmentActiveIndicator);
    SERIALIZED(Ref<SceneObject>, _shipmentInactiveIndicator);
    SERIALIZED(Ref<InventoryItemIconWidget>, _shipmentIconWidget);
    SERIALIZED(Ref<SceneObject>, _shipmentBuyButton);
    SERIALIZED(Ref<CostButton>, _shipmentCostButton);
    // Optional, so a layout may leave it out and code has to allow for null.
    SERIALIZED_OPTIONAL(Ref<ButtonConfirmation>, _shipmentCostConfirmation);
    SERIALIZED(Ref<SceneObject>, _saleFlag);
    SERIALIZED(Ref<Label>, _saleText);
    SERIALIZED(Ref<Label>, _quantityText);

    SERIALIZED(Ref<SceneObject>, _storeContainer);
    SERIALIZED(Ref<Label>, _storeTitleLabel);
    SERIALIZED(Ref<StoreItemBuyButtons>, _storeBuyButtons);
    SERIALIZED(Ref<LabelButton>, _storeInfoButton);
    SERIALIZED(Ref<SceneObject>, _storeTimeContainer);
    SERIALIZED(Ref<Label>, _storeTimeLabel);
    SERIALIZED(std::vector<Ref<StoreItemContentPreview>>, _storeContentPreviews);
    // Stands for contents that do not fit: the preview slots are fixed by the layout, while a
    // store item may hold more.
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _storePreviewOverflowRoot);
    SERIALIZED(Ref<Label>, _storePreviewOverflowLabel);
    SERIALIZED(Ref<RawImage>, _overrideCostIcon);
    SERIALIZED(Ref<Label>, _overrideOwnedCostText);
    SERIALIZED(Ref<Label>, _purchaseLimitLabel);

    SERIALIZED(Ref<SceneObject>, _clubDungeonContainer);
    SERIALIZED(Ref<SceneObject>, _arenaContainer);
    SERIALIZED(Ref<SceneObject>, _kothContainer);
    SERIALIZED(Ref<SceneObject>, _expeditionContainer);
    SERIALIZED(Ref<SceneObject>, _playerActivitiesContainer);
    SERIALIZED(Ref<SceneObject>, _passportSeasonLevelsContainer);
    SERIALIZED(Ref<SceneObject>, _clubWarContainer);
    SERIALIZED(Ref<SceneObject>, _pvpPackContainer);
    SERIALIZED(Ref<RawImage>, _pvpPackImage);
    SERIALIZED(Ref<SceneObject>, _towerContainer);
    SERIALIZED(Ref<Label>, _towerNameLabel);
    SERIALIZED(Ref<SceneObject>, _campaignMapRewardContainer);
    SERIALIZED(Ref<SceneObject>, _raidsContainer);
    SERIALIZED(Ref<Label>, _raidLabel);

    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _battleClickAudio);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _selectClickAudio);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _buyClickAudio);
};

}  // namespace Taviolo
