#pragma once

#include <cstdint>

#include "engine/ui/button.h"
#include "framework/audio/audio_clip_group.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/text/number_format_util.h"
#include "player/model/item_actions.h"
#include "player/widgets/inventory_item_icon_widget.h"

namespace Taviolo {

class ClubDomainController;
class EmoteWidget;
class GamedataDomainController;
class InventoryUtility;
class PlayerDomainController;

/// The tile of an item wherever items are listed: its icon, or its emote playing, a count and badges. A tap
/// goes out as a `DInventoryItemListItemAction`. An item without a definition (null) shows as an empty tile
/// with its count.
class InventoryItemListItem : public WrappedScrollRectListItem {
public:
    using Item = const Gamedata::InventoryItem*;

    enum class AlertType { None, ItemFind, FirstTimeLoot, Bonus, ShardShopConversion };

    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Ref<Object> ownerIdentifier);
    void Shutdown() override;
    /// Plays the emote of an emote item, where the tile has room for one.
    void TickUpdate() override;

    void SetItem(Item item);
    void SetItem(Item item, int64_t labelCount);
    void SetItem(Item item, uint64_t labelCount, bool showMax);
    void SetItem(Item item, int64_t numerator, int64_t denominator, bool checkInsufficientColor);
    void SetItem(Item item, const Serverproto::ItemCount& itemCount);
    /// Leaves the labels of persistent rewards as they are.
    void SetItem(Item item, const Serverproto::ItemCountRange& range, AbbreviationLevel level);
    void SetItem(Item item, const Serverproto::InventoryItem& granted, bool showMax);

    void ShowAlert(AlertType type);
    void ConfigureAlert(Serverproto::LootTag lootTag);
    void SetAlertFraction(int64_t numerator, int64_t denominator);
    void ShowVip(bool show);
    void ShowChanceIcon(bool show);
    void ShowForLossIcon(bool show);
    void ShowBoostLabel(bool show, float boostAmount);
    void SetPersistentRewardLabel(bool completed, Serverproto::LootTag lootTag);
    void HideLabel();
    /// The chosen tile of a list whose item shows beside it: it shows what it leads to already, so it takes
    /// no tap, and stands as it is rather than dimmed, as a chosen tab does.
    void SetChosen(bool chosen);
    void SetImageColor(Color color) { _iconWidget->SetColor(color); }
    void SetUseWideIcon(bool useWideIcon) { _useWideIcon = useWideIcon; }

    bool IsAtMax(Item item) const;
    bool IsVipExclusive() const { return _isVipExclusive; }
    uint64_t ItemId() const { return _itemId; }
    const Ref<Button>& ClickHandler() const { return _clickHandler; }

private:
    void Clicked();
    void SetCaption(const Ref<Label>& label, std::string_view key);
    void ShowLootBadges(Serverproto::LootTag lootTag, bool guaranteed, bool vipExclusive);

    Ref<DispatchSystem> _dispatch;
    Ref<LocalizationManager> _lm;
    Ref<GamedataDomainController> _gamedataDc;
    Ref<PlayerDomainController> _playerDc;
    Ref<ClubDomainController> _clubDc;
    Ref<InventoryUtility> _inventoryUtility;
    Ref<Object> _ownerIdentifier;
    Ref<Sprite> _defaultBackground;
    uint64_t _itemId = 0;
    bool _isVipExclusive = false;
    bool _isClubExclusive = false;

    SERIALIZED(bool, _useWideIcon);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _clickSound);
    SERIALIZED_OPTIONAL(Ref<Button>, _clickHandler);
    SERIALIZED(Ref<InventoryItemIconWidget>, _iconWidget);
    SERIALIZED_OPTIONAL(Ref<Image>, _background);
    SERIALIZED_OPTIONAL(Ref<Sprite>, _vipBackground);
    SERIALIZED(Ref<Label>, _countLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _alertRoot);
    SERIALIZED_OPTIONAL(Ref<Image>, _alertBackground);
    SERIALIZED_OPTIONAL(Ref<Label>, _alertLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _canBeUsedIndicator);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _exclusiveContainer);
    SERIALIZED_OPTIONAL(Ref<Label>, _exclusiveLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _chanceIcon);
    SERIALIZED_OPTIONAL(Ref<Label>, _chanceLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _clubExclusiveContainer);
    SERIALIZED_OPTIONAL(Ref<Label>, _clubExclusiveLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _clubMaxedContainer);
    SERIALIZED_OPTIONAL(Ref<Label>, _clubMaxedLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _progressContainer);
    SERIALIZED_OPTIONAL(Ref<Label>, _progressLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _completedContainer);
    SERIALIZED_OPTIONAL(Ref<Label>, _completedLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _vipExclusiveContainer);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _forLossIcon);
    SERIALIZED_OPTIONAL(Ref<Label>, _forLossLabel);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _boostContainer);
    SERIALIZED_OPTIONAL(Ref<Label>, _boostLabel);
    SERIALIZED_OPTIONAL(Ref<EmoteWidget>, _emoteWidget);
};

}  // namespace Taviolo
