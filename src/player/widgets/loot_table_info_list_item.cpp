/*
 * Fills one list row from a range of drops or from a fixed amount. Both SetData overloads end in
 * Show, which keeps the range, writes the labels and switches the marks. A tap dispatches the
 * range kept by the latest Show. Initialize has to come before SetData, since Show reads the
 * services resolved there, and Shutdown lets go of them.
 */
#include "player/widgets/loot_table_info_list_item.h"

#include "engine/core/saturating.h"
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
    // Shutdown clears this handler. Were it left in place, a row initialized again would dispatch
    // twice for one tap.
    _button->Clicked.Add({this, &LootTableInfoListItem::Clicked});
}

void LootTableInfoListItem::SetData(const Serverproto::ItemCountRange& range) {
    Show(range, range.count_min(), range.count_max());
}

void LootTableInfoListItem::Show(const Serverproto::ItemCountRange& range, uint64_t countMin,
                                 uint64_t countMax) {
    // Kept for Clicked, which runs after this call has returned.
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
    // Equal ends read as one number: 5 to 5 shows 5, while 5 to 10 shows a range. The amounts come
    // from the arguments, because the range's own counts may have been clamped.
    if (countMin == countMax) {
        TextUtil::SetAbbreviatedNumber(_quantityLabel, countMin);
    } else {
        TextUtil::SetAbbreviatedRange(_quantityLabel, countMin, countMax, AbbreviationLevel::Millions);
    }
    // The chance mark stands for a drop that may not come, so a guaranteed one hides it.
    EngineUtil::SetActive(_chanceIcon, !range.guaranteed());
    EngineUtil::SetActive(_vipIcon, range.vip_exclusive());
    // The maximum goes before the goal. Below the maximum, a goal of 0 means that there is none to
    // count towards, and the owned number stands alone.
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
    // Only 0 to 0 hides the two blocks; 0 to 5 still shows them. Both are set on every call, so a
    // reused row does not keep the state of its last entry.
    const bool hasAmount = countMin != 0 || countMax != 0;
    EngineUtil::SetActive(_ownedContent, hasAmount);
    EngineUtil::SetActive(_quantityContent, hasAmount);
}

void LootTableInfoListItem::SetData(const Serverproto::ItemCount& itemCount) {
    Serverproto::ItemCountRange range;
    range.set_item_id(itemCount.item_id());
    // The range's counts are 32 bits: the row shows the amount whole, and a tap hands on the nearest count.
    range.set_count_min(Engine::Saturating::Cast<uint32_t>(itemCount.count()));
    range.set_count_max(Engine::Saturating::Cast<uint32_t>(itemCount.count()));
    range.set_loot_tag(itemCount.loot_tag());
    range.set_guaranteed(itemCount.guaranteed());
    range.set_vip_exclusive(itemCount.vip_exclusive());
    // For a count of 5,000,000,000 the range holds 4,294,967,295, but the label gets the full
    // amount through these arguments.
    Show(range, itemCount.count(), itemCount.count());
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
