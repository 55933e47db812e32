#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/ui/button.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/tessark.h"
#include "player/model/item_actions.h"
#include "proto/serverproto.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
class UiInputSquish;
namespace UI {
class Label;
class WidgetDependencyContainer;
}  // namespace UI
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class InventoryUtility;
class PlayerDomainController;

/// One option of an open grant, or one small preview inside a grant's row: the item with its count range
/// and its own chance. A tap opens the item's details.
class StoreItemGrantOddsPopupListItem final : public WrappedScrollRectListItem,
                                              public Handles<DInventoryItemListItemAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;
    void SetData(const Message<Serverproto::StoreItemGrantOption>& option);

    const Message<Serverproto::StoreItemGrantOption>& Option() const { return _option; }

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    Ref<DispatchSystem> _dispatchSystem;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<LocalizationManager> _lm;
    Message<Serverproto::StoreItemGrantOption> _option;

    SERIALIZED(Ref<InventoryItemListItem>, _itemListItem);
    SERIALIZED(Ref<Label>, _chanceLabel);
};

/// One grant of an offer's odds: its chance, and the one item it surely gives with how many the player owns,
/// or its name with previews of what it may give. A tap opens or closes the grant's options.
class StoreItemOddsPopupListItem final : public WrappedScrollRectListItem,
                                         public Handles<DInventoryItemListItemAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown() override;
    void SetData(const Message<Serverproto::StoreItemGrant>& grant, const std::string& grantName);
    void SetSelected(bool selected);

    /// Where the popup's marker lands on this row.
    const Ref<RectTransform>& PingNode() const { return _pingNode; }
    const Message<Serverproto::StoreItemGrant>& Grant() const { return _grant; }

    /// Whether a certain grant names one item in all its options, and the counts that it can give of it.
    static bool GetTrueMinMaxForGrantWithMultipleOptionsAllWithTheSameId(
        const Serverproto::StoreItemGrant& grant, uint32_t& trueMin, uint32_t& trueMax);

private:
    void HandleDispatchAction(DInventoryItemListItemAction action) override;
    void Clicked();
    void ShowSureItem(const Serverproto::StoreItemGrantOption& first, uint32_t trueMin, uint32_t trueMax);
    void ShowPreviews(const Serverproto::StoreItemGrant& grant, const std::string& grantName);

    Ref<DispatchSystem> _dispatchSystem;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDC;
    Ref<PlayerDomainController> _playerDC;
    Ref<InventoryUtility> _inventoryUtility;
    Message<Serverproto::StoreItemGrant> _grant;
    std::vector<Ref<StoreItemGrantOddsPopupListItem>> _contentPreviews;

    SERIALIZED(Ref<Button>, _button);
    SERIALIZED_OPTIONAL(Ref<UiInputSquish>, _uiInputSquish);
    SERIALIZED(Ref<Label>, _descriptionLabel);
    SERIALIZED(Ref<Label>, _groupPrefixLabel);
    SERIALIZED(Ref<InventoryItemListItem>, _guaranteedItem);
    SERIALIZED(Ref<SceneObject>, _grantIcon);
    SERIALIZED(Ref<SceneObject>, _quantityGroup);
    SERIALIZED(Ref<SceneObject>, _ownedGroup);
    SERIALIZED(Ref<Label>, _quantityLabel);
    SERIALIZED(Ref<Label>, _ownedLabel);
    SERIALIZED(Ref<SceneObject>, _clubGift);
    SERIALIZED(Ref<RectTransform>, _pingNode);
    SERIALIZED_OPTIONAL(Ref<Image>, _bg);
    SERIALIZED(Color, _selectedBgColor, 0.42f, 0.48f, 0.84f, 1.0f);
    SERIALIZED(Color, _deselectedBgColor, 0.16f, 0.19f, 0.40f, 1.0f);
    SERIALIZED(Ref<StoreItemGrantOddsPopupListItem>, _contentPreviewArchetype);
    SERIALIZED(int, _maxContentPreviews, 3);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _contentPreviewOverflowRoot);
    SERIALIZED(Ref<Label>, _contentPreviewOverflowLabel);
};

/// The grant's options by chance, highest first. Equal chances keep the order that the server gave, so that
/// a grant reads alike each time it opens.
std::vector<Message<Serverproto::StoreItemGrantOption>> OptionsByChance(
    const Serverproto::StoreItemGrant& grant);

}  // namespace Taviolo
