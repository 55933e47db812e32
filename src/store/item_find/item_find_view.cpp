/*
 * Shows the searched item and its list of sources, driven from outside through the list-view
 * interface. A bind delegate initializes the scroll list, and `SetItemFindResults` then fills in
 * the picture, the name and the number of rows. The contents of each row come from that delegate,
 * while this view only initializes the rows. Tutorial pointers are resolved through a lookup that
 * turns an id into a row index.
 */
#include "store/item_find/item_find_view.h"

#include "engine/core/strings.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/widgets/inventory_item_util.h"
#include "store/widgets/item_find_list_item.h"

namespace Taviolo {

REGISTER_VIEW(ItemFindView);

void ItemFindView::ViewAssetLoaded() {
    AStandardView::ViewAssetLoaded();
    auto& fields = Fields();
    _inventoryItemUtil->CacheInitialColor(fields.ItemNameLabel);
    // The template's text is kept before `SetItemFindResults` can overwrite the label, as it is
    // the fallback for items without a reason of their own.
    _noLocationsText = fields.NoLocationsLabel->Text();
    fields.NoLocationsLabel->GetSceneObject()->SetActive(false);
    // A transparent image and an empty name keep the template's placeholders out of sight until
    // results arrive.
    fields.ItemImage->SetAlpha(0.0f);
    fields.ItemNameLabel->SetText({});
}

void ItemFindView::ViewShuttingDown() {
    // Shutdown can come before the asset has loaded, when there is no list to shut down. The list
    // goes before the base view does.
    if (HasFields()) {
        Fields().ItemFindScrollRect->Shutdown();
    }
    AStandardView::ViewShuttingDown();
}

void ItemFindView::TickUpdate() {
    if (HasFields()) {
        Fields().ItemFindScrollRect->TickUpdate();
    }
}

// Has to run before `SetItemFindResults` sets a data count, since it gives the list both its bind
// delegate and its row initializer.
void ItemFindView::SetListItemBindDataDelegate(WrappedScrollRect::BindDataDelegate bindDataDelegate) {
    Fields().ItemFindScrollRect->Initialize(std::move(bindDataDelegate),
                                            {this, &ItemFindView::InitializeItemFindListItem}, -1);
}

void ItemFindView::SetTutorialPointAtLookup(ItemFindListIndexTutorialPointAtLookup lookup) {
    _itemFindPointAtLookup = std::move(lookup);
}

void ItemFindView::InitializeItemFindListItem(const Ref<WrappedScrollRectListItem>& listItem) {
    if (const auto row = Cast<ItemFindListItem>(listItem)) {
        row->Initialize(WidgetDependencies(), this);
        // The id is copied into the row here and nowhere else in this view, so a later
        // `SetCurrentFindItemDefId` does not reach rows that already exist.
        row->SetFindItemDefId(_findItemDefId);
    }
}

void ItemFindView::SetItemFindResults(uint64_t itemId, int itemFindEntryCount) {
    auto& fields = Fields();
    const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(itemId);
    // An id unknown to the game data gives null: the image is then left as it was, and the
    // empty-list text falls back to the template's.
    if (item) {
        AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(item->Icon()), _assetRegistry.Get(),
                                                fields.ItemImage);
    }
    _inventoryItemUtil->SetInventoryItemName(item, fields.ItemNameLabel);
    const bool none = itemFindEntryCount == 0;
    fields.NoLocationsLabel->GetSceneObject()->SetActive(none);
    // An item without a reason of its own shows the template's text, not the reason of an item shown before.
    if (none) {
        const std::string_view unavailable =
            item ? Gamedata::Str(item->UnavailableKey()) : std::string_view();
        fields.NoLocationsLabel->SetText(unavailable.empty() ? _noLocationsText : _lm->Localize(unavailable));
    }
    fields.ItemFindScrollRect->SetDataCount(itemFindEntryCount, true);
}

void ItemFindView::RebindItemFindList() {
    if (HasFields()) {
        Fields().ItemFindScrollRect->BindAllListItemData();
    }
}

// Resolves ids of the form `row;part`. For `abc;buy` the lookup gets `abc` and gives an index, and
// the row there resolves `buy`. An id without a semicolon, a negative index or a place without a
// matching row falls through to the base view.
Ref<RectTransform> ItemFindView::GetDynamicPointAtObject(std::string_view pointAtId) {
    if (!pointAtId.empty() && _itemFindPointAtLookup) {
        const auto parts = Strings::Split(pointAtId, ';');
        if (parts.size() >= 2) {
            const int index = _itemFindPointAtLookup(parts[0]);
            if (index >= 0) {
                auto& list = *Fields().ItemFindScrollRect;
                // The list is scrolled to the row before the row is asked for, so that the pointer
                // lands on something in view.
                list.GoToIndex(index);
                if (const auto row = Cast<ItemFindListItem>(list.GetItem(index))) {
                    return row->GetDynamicPointAtObject(parts[1]);
                }
            }
        }
    }
    return AStandardView::GetDynamicPointAtObject(pointAtId);
}

}  // namespace Taviolo
