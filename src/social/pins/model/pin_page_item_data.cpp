/*
 * Builds the entries behind the pin book's cells and keeps returned ones for reuse. Spawn resolves
 * ownership, activity and texts at that moment, so an entry doesn't follow later changes to the
 * player's items.
 */
#include "social/pins/model/pin_page_item_data.h"

#include "framework/localization/localization_manager.h"
#include "player/model/player_domain_controller.h"

namespace Taviolo {

PinPageItemData::Pool::Pool(Ref<PlayerDomainController> playerDC, Ref<LocalizationManager> lm,
                            int initialSize)
    : _playerDC(std::move(playerDC)), _lm(std::move(lm)) {
    for (int index = 0; index < initialSize; ++index) {
        _inactive.push_back(New<PinPageItemData>());
    }
}

Ref<PinPageItemData> PinPageItemData::Pool::Spawn(const Gamedata::PinPageItem* pageItem,
                                                  const Gamedata::InventoryItem* item) {
    Ref<PinPageItemData> entry;
    // An empty pool grows by one entry instead of failing, so the initial size is no limit.
    if (_inactive.empty()) {
        entry = New<PinPageItemData>();
    } else {
        entry = _inactive.back();
        _inactive.pop_back();
    }
    // Each field is overwritten, because a reused entry still holds its last pin. The page item
    // has to be set before Mystery() is asked below, as that reads it.
    entry->PinPageItem = pageItem;
    entry->InventoryItem = item;
    entry->PinOwned = item && _playerDC->GetItemCount(item->Id()) > 0;
    entry->Achievement = pageItem && pageItem->PlayerActivity() != 0
                             ? _playerDC->GetActivity(pageItem->PlayerActivity())
                             : nullptr;
    if (entry->Mystery()) {
        entry->Name = _lm->Localize("PIN_ITEM_MYSTERY_NAME");
        entry->Description = _lm->Localize("PIN_ITEM_MYSTERY_DESC");
    } else {
        entry->Name = item ? _lm->Localize(Gamedata::Str(item->NameKey())) : std::string();
        entry->Description = item ? _lm->Localize(Gamedata::Str(item->DescriptionKey())) : std::string();
    }
    return entry;
}

void PinPageItemData::Pool::Despawn(const Ref<PinPageItemData>& entry) {
    if (entry) {
        // Give an entry back once per spawn; listed twice, it would be handed to two cells.
        _inactive.push_back(entry);
    }
}

}  // namespace Taviolo
