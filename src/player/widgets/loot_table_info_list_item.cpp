#include "player/widgets/loot_table_info_list_item.h"

#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/item_actions.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

REGISTER_TYPE(LootTableInfoListItem);

void LootTableInfoListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatch = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    _icon->Initialize(dependencies);
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _playerDc = dependencies->Resolve<PlayerDomainController>();
    _inventoryUtility = dependencies->Resolve<InventoryUtility>();
    _button->Clicked.Add({this, &LootTableInfoListItem::Clicked});
}

void LootTableInfoListItem::SetData(const Serverproto::ItemCountRange& range) {
    _range = Share(range);
    const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(range.item_id());
    // The row is pooled: an item that the game data lacks must not show the picture of the row's last one.
    _icon->GetSceneObject()->SetActive(item != nullptr);
    if (item != nullptr) {
        _icon->SetIcon(*item);
        _itemNameLabel->SetText(_lm->Localize(Str(item->NameKey())));
    } else {
        _itemNameLabel->SetText({});
    }
    if (range.count_min() == range.count_max()) {
        TextUtil::SetAbbreviatedNumber(_quantityLabel, range.count_min());
    } else {
        TextUtil::SetAbbreviatedRange(_quantityLabel, range.count_min(), range.count_max(),
                                      AbbreviationLevel::Millions);
    }
    EngineUtil::SetActive(_chanceIcon, !range.guaranteed());
    EngineUtil::SetActive(_vipIcon, range.vip_exclusive());
    if (_inventoryUtility->HasMaxItemCount(range.item_id())) {
        _ownedLabel->SetText(_lm->Localize("ITEM_OWNED_MAX_SHORT"));
    } else {
        const uint32_t goal = _inventoryUtility->GetNextGoalCount(range.item_id());
        const int64_t owned = _playerDc->GetItemCount(range.item_id());
        if (goal != 0) {
            TextUtil::SetAbbreviatedFraction(_ownedLabel, owned, goal, false, AbbreviationLevel::Millions);
        } else {
            TextUtil::SetAbbreviatedNumber(_ownedLabel, owned);
        }
    }
    const bool hasAmount = range.count_min() != 0 || range.count_max() != 0;
    EngineUtil::SetActive(_ownedContent, hasAmount);
    EngineUtil::SetActive(_quantityContent, hasAmount);
}

void LootTableInfoListItem::SetData(const Serverproto::ItemCount& itemCount) {
    Serverproto::ItemCountRange range;
    range.set_item_id(itemCount.item_id());
    range.set_count_min(itemCount.count());
    range.set_count_max(itemCount.count());
    range.set_loot_tag(itemCount.loot_tag());
    range.set_guaranteed(itemCount.guaranteed());
    range.set_vip_exclusive(itemCount.vip_exclusive());
    SetData(range);
}

void LootTableInfoListItem::Shutdown() {
    _icon->Shutdown();
    _gamedataDc = nullptr;
    _playerDc = nullptr;
    _inventoryUtility = nullptr;
    _button->Clicked.Clear();
    WrappedScrollRectListItem::Shutdown();
}

void LootTableInfoListItem::Clicked() {
    _dispatch->Dispatch(DClubRewardChestInfoItemDetailsDropListItemAction{_range});
}

}  // namespace Taviolo
