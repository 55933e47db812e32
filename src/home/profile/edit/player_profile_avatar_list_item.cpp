/*
 * Runs one row of the avatar list: `Initialize` takes the dispatcher and an asset registry of the
 * row's own, `SetData` binds an avatar, and a tap sends its id as an action. `Initialize` must
 * come before `SetData`, which loads the icon through that registry.
 */
#include "home/profile/edit/player_profile_avatar_list_item.h"

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "home/model/profile_actions.h"

namespace Taviolo {

REGISTER_TYPE(PlayerProfileAvatarListItem);

void PlayerProfileAvatarListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _button->Clicked.Add({this, [this] {
                              if (_avatar) {
                                  _dispatchSystem->Dispatch(DPlayerProfileEditAvatarAction{_avatar->Id()});
                              }
                          }});
}

void PlayerProfileAvatarListItem::SetData(const Gamedata::InventoryItem* avatar, bool isSelected) {
    // Set ahead of the early return: a rebind with the same avatar, say id 7 again, changes just
    // the border and leaves the loaded icon alone.
    _selectionBorder->GetSceneObject()->SetActive(isSelected);
    if (avatar == nullptr || (_avatar && _avatar->Id() == avatar->Id())) {
        return;
    }
    _avatar = avatar;
    AssetUtil::LoadTextureAssetIntoRawImage(Str(avatar->Icon()), _assetRegistry, _avatarImage, 1.0f, nullptr,
                                            true);
}

void PlayerProfileAvatarListItem::Shutdown() {
    _button->Clicked.Clear();
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
    _assetRegistry = nullptr;
    _dispatchSystem = nullptr;
    _avatar = nullptr;
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
