/*
 * Shows an emote's icon in a list cell and reports the cell's current id when it is tapped.
 * SetData may be called again for another emote, which replaces both the id and the icon.
 */
#include "social/emotes/widgets/emote_list_item.h"

#include "engine/ui/raw_image.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

REGISTER_TYPE(EmoteListItem);

void EmoteListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                               ClickCallback clickCallback) {
    // The cell has a registry of its own, so unloading its icon leaves the other cells' icons
    // alone.
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _clickCallback = std::move(clickCallback);
    _clickHandler->Clicked.Add({this, &EmoteListItem::ListItemClicked});
}

void EmoteListItem::SetData(const Gamedata::InventoryItem* emote) {
    // Reset to 0 for an empty cell, so that the id of the emote shown before doesn't linger.
    _emoteId = emote ? emote->Id() : 0;
    if (emote) {
        AssetUtil::LoadTextureAssetIntoRawImage(Gamedata::Str(emote->Icon()), _assetRegistry, _icon);
        return;
    }
    // An icon still on its way is the emote's that the cell showed before, not this one's.
    _assetRegistry->Unload();
    _icon->ClearPicture();
}

void EmoteListItem::ListItemClicked() {
    if (_clickCallback) {
        _clickCallback(_emoteId);
    }
}

void EmoteListItem::Shutdown() {
    _clickHandler->Clicked.RemoveAllOf(this);
    // The registry is made in Initialize, so it is null if that has not run.
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
