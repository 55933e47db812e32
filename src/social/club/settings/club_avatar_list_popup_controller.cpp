/*
 * Shows the crests that the player owns in a scrolling popup and turns a tap into a change of
 * crest. The controller fetches the icons once the view has loaded, and the view keeps the list
 * and binds its rows by index. A tapped row dispatches itself, and the controller reads the icon
 * from it, announces a different crest and closes.
 */
#include "social/club/settings/club_avatar_list_popup_controller.h"

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "player/model/inventory_utility.h"
#include "social/club/model/club_actions.h"

namespace Taviolo {

REGISTER_TYPE(ClubAvatarListItem);
REGISTER_VIEW(ClubAvatarListPopupView);
REGISTER_TYPE(ClubAvatarListPopupController);

void ClubAvatarListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies, const Ref<Object>&) {
    _dispatchSystem = dependencies->DispatchSystem();
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _button->Clicked.Add({this, &ClubAvatarListItem::Clicked});
}

void ClubAvatarListItem::Shutdown() {
    _button->Clicked.Clear();
    if (_assetRegistry) {
        // The field is emptied before the unload, so a second shutdown finds nothing to unload and
        // a later SetData starts no load.
        std::exchange(_assetRegistry, nullptr)->Unload();
    }
}

void ClubAvatarListItem::SetData(const Gamedata::InventoryItem* icon) {
    _icon = icon;
    if (_assetRegistry) {
        AssetUtil::LoadTextureAssetIntoRawImage(icon != nullptr ? Str(icon->Icon()) : std::string_view(),
                                                _assetRegistry, _iconImage);
    }
}

void ClubAvatarListItem::Clicked() {
    if (_dispatchSystem) {
        _dispatchSystem->Dispatch(DClubAvatarListItemClickedAction{this});
    }
}

void ClubAvatarListPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().AvatarScrollRect->Initialize<ClubAvatarListItem>(
        {this, &ClubAvatarListPopupView::BindItem}, {this, &ClubAvatarListPopupView::InitializeItem});
}

void ClubAvatarListPopupView::ViewShuttingDown() {
    Fields().AvatarScrollRect->Shutdown();
    APopupView::ViewShuttingDown();
}

void ClubAvatarListPopupView::SetIcons(std::vector<const Gamedata::InventoryItem*> icons) {
    // The list goes in before the count, since BindItem looks rows up in it by index.
    _icons = std::move(icons);
    Fields().AvatarScrollRect->SetDataCount(static_cast<int>(_icons.size()));
}

void ClubAvatarListPopupView::InitializeItem(const Ref<ClubAvatarListItem>& item) {
    item->Initialize(WidgetDependencies(), this);
}

void ClubAvatarListPopupView::BindItem(const Ref<ClubAvatarListItem>& item, int index) {
    item->SetData(At(_icons, index));
}

void ClubAvatarListPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // Without a context of this type the opening crest is unknown, and a tap on any row with an
    // icon counts as a change.
    _context = Cast<Context>(context);
    const auto loaded = [this, completed](const Ref<ClubAvatarListPopupView>& view) {
        view->SetIcons(_inventoryUtility->GetOwnedItemsForClubProfileAvatar());
        completed();
    };
    LoadView<ClubAvatarListPopupView>({this, loaded});
}

void ClubAvatarListPopupController::HandleDispatchAction(DClubAvatarListItemClickedAction action) {
    const Gamedata::InventoryItem* icon = action.ListItem ? action.ListItem->Icon() : nullptr;
    // Opened with crest 7, a tap on 7 dispatches nothing and a tap on 9 dispatches 9. Both close
    // the popup, as does a row without an icon.
    if (icon != nullptr && (!_context || icon->Id() != _context->AvatarId)) {
        _dispatchSystem->Dispatch(DClubAvatarChangedAction{icon->Id()});
    }
    Close();
}

}  // namespace Taviolo
