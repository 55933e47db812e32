/*
 * Declares the list item that shows one store offer, with its click handlers, its private setters
 * for single parts of the tile, and the state these share. Initialize brings the services and the
 * owner, SetData the offer itself, and TickUpdate and Shutdown override the list item's own. The
 * fields fall into two groups: runtime state such as the current offer and the countdown, then
 * serialized references that a template fills in. A new visual element therefore needs a
 * serialized field here and a value in the templates that show it.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Engine {
// These types appear below only through Ref, so a forward declaration is enough. Color and the
// StoreItemSize enum are held by value and need their full headers.
class Graphic;
class Image;
class RawImage;
class RectTransform;
class Texture;
class Tween;
}  // namespace Engine

namespace Tessark {
class SingleAssetRegistry;
namespace UI {
class TimerLabel;
}
}  // namespace Tessark

namespace Taviolo {

class FeatureLockController;
class GamedataDomainController;
class InventoryUtility;
class KelvoSdkController;
class PlayerDomainController;
class StoreItemBuyButtons;
class StoreItemContentPreview;
class StoreItemData;
class StoreTileCountdown;

/// The tile of one store offer: its art, texts, contents, countdown, limits and buy control. Its taps go
/// out as `DStoreItemAction`s addressed by the owner that it was given, or open the popups of the daily
/// rewards, of an alternative currency and of the offer wall. One template exists for each item size.
class StoreItemWidget final : public WrappedScrollRectListItem {
public:
    // One set of VIP fields, used three times below for initial, daily and total gems. Both labels
    // are optional, so code that fills them has to allow for a template that leaves either one
    // unset.
    struct VipFields {
        SERIALIZED_OPTIONAL(Ref<Label>, GemCountLabel);
        SERIALIZED_OPTIONAL(Ref<Label>, TitleLabel);
        SERIALIZED(std::string, TitleLocKey);
    };

    // The owner comes in as a plain Object, so the tile depends on nothing about the type that
    // shows it.
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    void Shutdown() override;
    void TickUpdate() override;

    /// `isSpecialOffer` for the large tile and the tiles of the groups; `isSrchomeScreen` for the
    /// special-offer popup over the home screen alone.
    void SetData(const Ref<StoreItemData>& itemData, bool isSpecialOffer, bool isSrchomeScreen);
    /// For templates.
    void ShowOfferWall();
    /// An element of the tile by its field's name, or "*buy_button".
    Ref<RectTransform> GetPointAtObject(std::string_view pointAtId);

    // Returns a reference to the tile's own member, which follows the tile to its next offer. Copy
    // the Ref to hold on to the present offer.
    const Ref<StoreItemData>& ItemData() const { return _itemData; }
    // Comes from the template and not from the offer, so it can be read before SetData.
    Serverproto::StoreItemSize StoreItemSize() const { return storeItemSize; }
    const Ref<StoreItemBuyButtons>& BuyButtons() const { return _buyButtons; }

private:
    void BuyClicked();
    void ShowDetailsClicked();
    void ShowSecondaryDetails();
    void ShowOverrideCurrencyInfoClicked();
    void Report(int actionType, uint64_t costItemId = 0);
    /// The prices of the offer, for analytics.
    AnalyticsData GetItemPriceData() const;
    void LogDetailsRequest(std::string_view st2);

    // Takes the same label, key and root as StoreTileUtil::SetTextOrHide. With the default null
    // root that function shows or hides the label's own object.
    void SetTextOrHideLabel(const Ref<Label>& label, const std::string& key,
                            const Ref<SceneObject>& root = nullptr);
    void SetFrameColor(Color color, bool keepAlpha);
    void LoadArt(const std::string& assetId);
    void LoadEffect(const std::string& assetId);
    // Fits the `loaded` callback of StoreTileUtil::LoadInstance, which passes null when the asset
    // cannot be loaded.
    void EffectLoaded(const Ref<SceneObject>& effect);
    void SetVipData(const Serverproto::StoreItem& item);
    void SetContentPreviews(const StoreItemData& itemData);
    void SetOverrideCostLabel(const Serverproto::StoreItem& item);
    void SetBottomLabel(const StoreItemData& itemData);
    bool SetPurchaseLimits(const Serverproto::StoreItem& item);
    bool SetPromotionMaterialOwnedGoalCount(const Serverproto::StoreItem& item);
    void SetStampBadge(const Serverproto::StoreItem& item);
    void SetChestProgress(const Serverproto::StoreItem& item);
    void SetOfferWallData();
    void PulseMagicLeapInfoIcon();

    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<PlayerDomainController> _playerDc;
    Ref<InventoryUtility> _inventoryUtility;
    Ref<FeatureLockController> _featureLockController;
    Ref<KelvoSdkController> _kelvoSdkController;
    // Each kind of asset has a registry of its own. StoreTileUtil::LoadInstance unloads its
    // registry before it asks for the next asset, so an effect that shared the art's registry
    // would push the art out.
    Ref<SingleAssetRegistry> _artRegistry;
    Ref<SingleAssetRegistry> _effectRegistry;
    Ref<SingleAssetRegistry> _overrideCostIconRegistry;
    Ref<SingleAssetRegistry> _stampBadgeIconRegistry;
    // The effect's object in the scene, apart from the asset in _effectRegistry. Replacing the
    // effect means both destroying this object and unloading the registry, as
    // StoreTileUtil::LoadInstance does.
    Ref<SceneObject> _effectInstance;

    Ref<Object> _ownerIdentifier;
    Ref<StoreItemData> _itemData;
    bool _isOfferWall = false;
    bool _isHyperDriveSpecialOfferPopup = false;
    // StoreTileCountdown records the sticker's anchored position in its constructor, so it has to
    // be created before anything moves _stickerRoot.
    Ref<StoreTileCountdown> _countdown;
    Color _defaultFrameColor = Color::White();
    std::vector<Ref<StoreItemContentPreview>> _contentPreviews;
    Message<Serverproto::ItemCount> _overrideItemCost;
    Ref<Tween> _magicLeapInfoSequence;

    SERIALIZED(Ref<RawImage>, _mainImage);
    SERIALIZED(Ref<Button>, _detailsButton);
    // SERIALIZED_OPTIONAL marks a field that a template may leave unset, here and below, so test
    // it for null before use.
    SERIALIZED_OPTIONAL(Ref<Button>, _magicLeapDetailsButton);
    SERIALIZED(Ref<StoreItemBuyButtons>, _buyButtons);
    SERIALIZED(std::vector<Ref<Graphic>>, _coloredFramePieces);
    SERIALIZED(Ref<SceneObject>, _infoIcon);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _magicLeapInfoIcon);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _lockContainer);
    SERIALIZED(Ref<StoreItemContentPreview>, _contentPreviewArchetype);
    // Four unless a template sets another number.
    SERIALIZED(int, _maxContentPreviews, 4);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _contentPreviewOverflowRoot);
    SERIALIZED(Ref<Label>, _contentPreviewOverflowLabel);
    SERIALIZED(Ref<Label>, _packNameLabel);
    SERIALIZED(Ref<Label>, _packSubtitleLabel);
    SERIALIZED(Ref<Label>, _bottomLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _bottomLabelBg);
    SERIALIZED(Ref<RectTransform>, _timerRoot);
    SERIALIZED(Ref<Label>, _timerLabel);
    // Where the template places this matters: the countdown puts the sticker back there while the
    // timer shows, and at the default anchored position while it is hidden.
    SERIALIZED(Ref<RectTransform>, _stickerRoot);
    SERIALIZED(Ref<Label>, _stickerLabel);
    SERIALIZED(std::vector<Ref<SceneObject>>, _vipContainers);
    SERIALIZED(VipFields, _vipInitialGems);
    SERIALIZED(VipFields, _vipDailyGems);
    SERIALIZED(VipFields, _vipTotalGems);
    SERIALIZED_OPTIONAL(Ref<Texture>, _offerWallTexture);
    SERIALIZED(Ref<RawImage>, _overrideCostIcon);
    SERIALIZED(Ref<Label>, _overrideOwnedCostText);
    SERIALIZED(Ref<Button>, _overrideCurrencyInfoButton);
    // The default marks a template whose size has not been set.
    SERIALIZED(Serverproto::StoreItemSize, storeItemSize, Serverproto::INVALID_STORE_ITEM_SIZE);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _stampBadge);
    SERIALIZED_OPTIONAL(Ref<RawImage>, _stampBadgeIcon);
    SERIALIZED(Ref<Label>, _stampCountLabel);
    SERIALIZED_OPTIONAL(Ref<Image>, _chestProgressBar);
    SERIALIZED(Ref<Image>, _chestProgressBarFill);
    SERIALIZED(Ref<Label>, _chestProgressBarLabel);
};

}  // namespace Taviolo
