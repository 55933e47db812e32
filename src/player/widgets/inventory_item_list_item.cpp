/*
 * Fills a reusable tile from an item definition and the count or reward shown with it. Each richer
 * `SetItem` overload goes through the one-argument form, which loads the picture, stores the
 * item's id and club flag and resets some badges; only then does it write the count and its own
 * badges. The alert and chance helpers read that stored state, so they belong after `SetItem`.
 * `Initialize` has to come first, since it resolves the services used throughout. A tap sends the
 * stored id, the owner and the VIP flag out through the dispatcher.
 */
#include "player/widgets/inventory_item_list_item.h"

#include "engine/core/saturating.h"
#include "framework/audio/audio_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_domain_controller.h"
#include "social/club/model/club_domain_controller.h"
#include "social/emotes/widgets/emote_widget.h"

namespace Taviolo {
namespace {

using Serverproto::LootTag;

struct AlertData {
    Color BackgroundColor;
    Color TextColor;
    // Views a string literal, so the table owns no text. An empty key gives a blank label without
    // a lookup.
    std::string_view TextKey;
};

// Turns channels of 0 to 255 into the range 0 to 1, fully opaque: 188 becomes about 0.74. The
// parameters are floats, so the division keeps its fraction.
constexpr Color Rgb(float red, float green, float blue) {
    return {red / 255, green / 255, blue / 255, 1};
}

constexpr Color CREAM = Rgb(254, 248, 228);

/// In the order of `AlertType`.
constexpr std::array<AlertData, 5> ALERT_DATA{{
    {Color::Clear(), Color::Clear(), ""},
    {Rgb(0, 154, 40), CREAM, ""},
    {Rgb(255, 160, 198), CREAM, "ITEM_REWARD_FIRST_TIME"},
    {Rgb(255, 188, 8), CREAM, "ITEM_REWARD_BONUS"},
    {Rgb(209, 79, 197), CREAM, "ITEM_REWARD_SHARD_SHOP_CONVERSION"},
}};

}  // namespace

REGISTER_TYPE(InventoryItemListItem);

void InventoryItemListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                       Ref<Object> ownerIdentifier) {
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _clubDc = dependencies->Resolve<ClubDomainController>();
    _inventoryUtility = dependencies->Resolve<InventoryUtility>();
    _ownerIdentifier = std::move(ownerIdentifier);
    // A row initialized again, as a screen bound again does, still answers a tap once.
    if (_clickHandler) {
        _clickHandler->Clicked.RemoveAllOf(this);
        _clickHandler->Clicked.Add({this, &InventoryItemListItem::Clicked});
    }
    _iconWidget->Initialize(dependencies);
    if (_emoteWidget) {
        _emoteWidget->Initialize(dependencies, _ownerIdentifier);
    }
    _defaultBackground = _background ? _background->GetSprite() : nullptr;

    ShowVip(false);
    ShowAlert(AlertType::None);
    ShowForLossIcon(false);
    EngineUtil::SetActive(_boostContainer, false);
    SetCaption(_exclusiveLabel, "ITEM_EXCLUSIVE");
    SetCaption(_chanceLabel, "CHANCE_DROP");
    SetCaption(_forLossLabel, "ITEM_REWARD_FOR_LOSS");
    SetCaption(_clubExclusiveLabel, "INVENTORY_ITEM_CLUB_EXCLUSIVE");
    SetCaption(_clubMaxedLabel, "CLUB_INVENTORY_ITEM_DAILY_LIMIT_MAXED");
}

// Clears every listener on the button, not just this tile's own. Afterwards the tile needs
// `Initialize` again before `SetItem`, which uses `_inventoryUtility`.
void InventoryItemListItem::Shutdown() {
    if (_clickHandler) {
        _clickHandler->Clicked.Clear();
    }
    _iconWidget->Shutdown();
    if (_emoteWidget) {
        _emoteWidget->Shutdown();
    }
    _dispatch = nullptr;
    _lm = nullptr;
    _inventoryUtility = nullptr;
    _ownerIdentifier = nullptr;
}

void InventoryItemListItem::TickUpdate() {
    if (_emoteWidget) {
        _emoteWidget->TickUpdate();
    }
}

void InventoryItemListItem::SetItem(Item item) {
    const Gamedata::InventoryItem& definition = OrEmpty(item);
    // Pictures load only when the id changes, so setting the same item again to refresh its count
    // neither reloads the icon nor restarts the emote.
    if (definition.Id() != _itemId) {
        // The null check is needed because the type is read from `item` itself, not from
        // `definition`. An emote item on a tile without an emote widget falls through to the plain
        // icon.
        const bool isEmote =
            item != nullptr && item->SubData_type() == Gamedata::InventoryItemSubData::EmoteSubData;
        if (_emoteWidget && isEmote) {
            _iconWidget->SetIcon(definition, false);
            _emoteWidget->LoadEmote(item);
            _emoteWidget->Play(true);
        } else {
            if (_emoteWidget) {
                // Without this a recycled tile would keep the emote of its previous item.
                _emoteWidget->UnloadEmote();
            }
            // A tile set to wide icons falls back to the normal one when the item has no wide
            // icon.
            _iconWidget->SetIcon(definition, _useWideIcon && !Str(definition.WideIcon()).empty());
        }
    }
    // Stored after the comparison above, which needs the old id, and before the lookups below,
    // which need the new one.
    _itemId = definition.Id();
    _isClubExclusive = definition.IsClubInventoryExclusive();

    // The daily limit is looked up only for club-exclusive items. The two club badges exclude each
    // other: at the limit the maxed one replaces the exclusive one.
    const bool isMaxed = _isClubExclusive && _inventoryUtility->HasMaxedClubInventoryItemDailyLimit(_itemId);
    EngineUtil::SetActive(_canBeUsedIndicator, _inventoryUtility->AnyUnitCanUseGear(_itemId));
    EngineUtil::SetActive(_exclusiveContainer, definition.IsExclusive());
    EngineUtil::SetActive(_clubExclusiveContainer, _isClubExclusive && !isMaxed);
    EngineUtil::SetActive(_clubMaxedContainer, isMaxed);
    // Switched off here so that a reused tile does not keep them; the reward overloads set them
    // again afterwards. The alert, for-loss icon and boost label are not touched.
    ShowChanceIcon(false);
    ShowVip(false);
}

void InventoryItemListItem::SetItem(Item item, int64_t labelCount) {
    SetItem(item);
    TextUtil::SetNumber(_countLabel, labelCount);
    SetPersistentRewardLabel(false, LootTag::NONE);
}

void InventoryItemListItem::SetItem(Item item, uint64_t labelCount, bool showMax) {
    SetItem(item);
    // The maximum is judged by what is owned, not by `labelCount`: a reward of 5 for an item owned
    // 100 times with a cap of 100 shows the maximum caption instead of 5.
    if (showMax && IsAtMax(item)) {
        SetCaption(_countLabel, "ITEM_OWNED_MAX_SHORT");
    } else {
        TextUtil::SetNumber(_countLabel, labelCount);
    }
    SetPersistentRewardLabel(false, LootTag::NONE);
}

void InventoryItemListItem::SetItem(Item item, int64_t numerator, int64_t denominator,
                                    bool checkInsufficientColor) {
    SetItem(item);
    TextUtil::SetAbbreviatedFraction(_countLabel, numerator, denominator, checkInsufficientColor);
    SetPersistentRewardLabel(false, LootTag::NONE);
}

void InventoryItemListItem::SetItem(Item item, const Serverproto::ItemCount& itemCount) {
    SetItem(item, itemCount.count(), true);
    // The call above has just set this label for no tag, so the real tag has to be applied after
    // it.
    SetPersistentRewardLabel(false, itemCount.loot_tag());
    ShowLootBadges(itemCount.loot_tag(), itemCount.guaranteed(), itemCount.vip_exclusive());
}

void InventoryItemListItem::SetItem(Item item, const Serverproto::ItemCountRange& range,
                                    AbbreviationLevel level) {
    SetItem(item);
    TextUtil::SetAbbreviatedRange(_countLabel, range.count_min(), range.count_max(), level);
    ShowLootBadges(range.loot_tag(), range.guaranteed(), range.vip_exclusive());
}

void InventoryItemListItem::SetItem(Item item, const Serverproto::InventoryItem& granted, bool showMax) {
    SetItem(item, Saturating::Cast<uint64_t>(granted.count()), showMax);
    SetPersistentRewardLabel(false, granted.loot_tag());
    const uint32_t goal = item != nullptr ? _inventoryUtility->GetNextGoalCount(_itemId) : 0;
    // Only untagged loot shows progress towards a goal, such as 30 owned of 50; tagged loot goes
    // through `ConfigureAlert`. A null item has no goal.
    if (goal != 0 && granted.loot_tag() == LootTag::NONE) {
        ShowAlert(AlertType::ItemFind);
        // Must follow `ShowAlert`, which writes the same label and would replace the fraction.
        SetAlertFraction(_playerDc->GetItemCount(_itemId), goal);
    } else {
        ConfigureAlert(granted.loot_tag());
    }
    ShowVip(granted.vip_exclusive());
    ShowBoostLabel(granted.boost_amount() > 0, granted.boost_amount());
}

void InventoryItemListItem::ShowAlert(AlertType type) {
    if (!_alertRoot) {
        return;
    }
    // The enum value is the row number: `Bonus` is 3 and picks the fourth row. A new `AlertType`
    // needs a row of its own, as `at` throws `std::out_of_range` past the end.
    const AlertData& alert = ALERT_DATA.at(static_cast<size_t>(type));
    if (_alertBackground) {
        _alertBackground->SetColor(alert.BackgroundColor);
    }
    if (_alertLabel) {
        _alertLabel->SetColor(alert.TextColor);
        _alertLabel->SetText(alert.TextKey.empty() ? "" : _lm->Localize(alert.TextKey));
    }
    _alertRoot->SetActive(type != AlertType::None);
}

void InventoryItemListItem::ConfigureAlert(LootTag lootTag) {
    // Shard shop currency wins over the tag, so even bonus loot of that kind shows the conversion
    // alert. Tags not named in this chain show no alert.
    if (_inventoryUtility->ItemIdIsShardShopCurrency(_itemId)) {
        ShowAlert(AlertType::ShardShopConversion);
    } else if (lootTag == LootTag::BONUS_LOOT) {
        ShowAlert(AlertType::Bonus);
    } else {
        ShowAlert(lootTag == LootTag::FIRST_TIME_REWARD ? AlertType::FirstTimeLoot : AlertType::None);
    }
}

void InventoryItemListItem::SetAlertFraction(int64_t numerator, int64_t denominator) {
    if (!_alertLabel) {
        return;
    }
    // Without a positive denominator there is nothing to measure against, so 30 of 0 shows just
    // 30.
    if (denominator < 1) {
        TextUtil::SetAbbreviatedNumber(_alertLabel, numerator);
    } else {
        TextUtil::SetAbbreviatedFraction(_alertLabel, numerator, denominator);
    }
}

void InventoryItemListItem::ShowVip(bool show) {
    // Kept because `Clicked` sends it along with the item.
    _isVipExclusive = show;
    EngineUtil::SetActive(_vipExclusiveContainer, show);
    if (_background) {
        // A tile without a VIP sprite keeps its default background even when the VIP container
        // shows.
        _background->SetSprite(show && _vipBackground ? _vipBackground : _defaultBackground);
    }
}

void InventoryItemListItem::ShowChanceIcon(bool show) {
    // Club-exclusive items never show the chance icon, even when asked to.
    EngineUtil::SetActive(_chanceIcon, show && !_isClubExclusive);
}

void InventoryItemListItem::ShowForLossIcon(bool show) {
    EngineUtil::SetActive(_forLossIcon, show);
}

void InventoryItemListItem::ShowBoostLabel(bool show, float boostAmount) {
    if (_boostContainer) {
        _boostContainer->SetActive(show);
        // The amount is a fraction: 0.25 reaches the text as 25.
        _boostLabel->SetText(_lm->Localize("BOOST_RESOURCE_LABEL", boostAmount * 100));
    }
}

void InventoryItemListItem::SetPersistentRewardLabel(bool completed, LootTag lootTag) {
    const bool isGoal = lootTag == LootTag::PERSISTENT_GOAL;
    bool hidesChance = false;
    if (_progressContainer && _progressLabel) {
        hidesChance = isGoal && !completed;
        _progressContainer->SetActive(hidesChance);
        SetCaption(_progressLabel, "ITEM_REWARD_PERSISTENT_PROGRESSION");
    }
    if (_completedContainer && _completedLabel) {
        const bool isDone = isGoal && completed;
        // The completed badge takes the place of the count, and the count returns when the goal is
        // not done.
        EngineUtil::SetActive(_countLabel, !isDone);
        _completedContainer->SetActive(isDone);
        SetCaption(_completedLabel, "ITEM_REWARD_PERSISTENT_COMPLETED");
        hidesChance = isDone;
    }
    if (hidesChance) {
        ShowChanceIcon(false);
    }
}

// Call it after `SetItem`: on tiles with a completed badge, most overloads turn the count label
// back on through `SetPersistentRewardLabel`.
void InventoryItemListItem::HideLabel() {
    EngineUtil::SetActive(_countLabel, false);
}

bool InventoryItemListItem::IsAtMax(Item item) const {
    if (item == nullptr) {
        return false;
    }
    // Club-exclusive items are measured by the club's stock and limit, others by the player's.
    // Owning more than the cap, say 105 of 100, also counts as the maximum.
    if (item->IsClubInventoryExclusive()) {
        return _clubDc->GetItemCount(item->Id()) >= _gamedataDc->GetClubItemMaxCount(item->Id());
    }
    return _playerDc->GetItemCount(item->Id()) >= _gamedataDc->GetItemCap(item->Id());
}

void InventoryItemListItem::SetChosen(bool chosen) {
    if (!_clickHandler) {
        return;
    }
    // Set before the button is disabled, so that disabling does not tint it. Unchoosing sets
    // `ColorTint` whatever the transition was before.
    _clickHandler->SetTransition(chosen ? Selectable::Transition::None : Selectable::Transition::ColorTint);
    _clickHandler->SetInteractable(!chosen);
}

void InventoryItemListItem::Clicked() {
    _dispatch->Dispatch(DAudioEventPlayAction{_clickSound});
    // The owner goes back just as `Initialize` received it, so a handler can tell whose tile was
    // tapped.
    _dispatch->Dispatch(DInventoryItemListItemAction{_itemId, _ownerIdentifier, _isVipExclusive});
}

void InventoryItemListItem::SetCaption(const Ref<Label>& label, std::string_view key) {
    // Many tiles lack some of the optional labels, so the null check sits here instead of at each
    // call.
    if (label) {
        label->SetText(_lm->Localize(key));
    }
}

// Must run after the basic `SetItem`, which switches the chance and VIP badges off and stores the
// id and club flag read here.
void InventoryItemListItem::ShowLootBadges(LootTag lootTag, bool guaranteed, bool vipExclusive) {
    ConfigureAlert(lootTag);
    ShowChanceIcon(!guaranteed);
    ShowVip(vipExclusive);
    ShowForLossIcon(lootTag == LootTag::FOR_LOSS);
}

}  // namespace Taviolo
