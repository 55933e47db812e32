/*
 * Fills the rows and headings of the channel list and reports taps on a row as a dispatched action
 * carrying its channel. A row needs `Initialize` before `SetData`, which loads icons through the
 * registry made there.
 */
#include "social/chat/screen/chat_channel_list_item.h"

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "social/chat/model/chat_channel.h"

namespace Taviolo {

REGISTER_TYPE(ChatChannelListItem);
REGISTER_TYPE(ChatChannelListGroupHeading);

void ChatChannelListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _dispatchSystem = dependencies->DispatchSystem();
    _button->Clicked.Add({this, &ChatChannelListItem::Clicked});
}

// With the dispatcher dropped, `Clicked` does nothing even if it is still called.
void ChatChannelListItem::Shutdown() {
    if (_assetRegistry) {
        _assetRegistry->Unload();
    }
    _dispatchSystem = nullptr;
    _button->Clicked.Clear();
}

void ChatChannelListItem::SetData(const Ref<ChatChannel>& channel) {
    _channel = channel;
    _label->SetText(channel->DisplayName);
    // Exactly one of the two icons is active: an empty `Icon` shows the default and loads nothing.
    const bool hasIcon = !channel->Icon.empty();
    _defaultIcon->SetActive(!hasIcon);
    _customIcon->SetActive(hasIcon);
    if (hasIcon) {
        AssetUtil::LoadTextureAssetIntoRawImage(channel->Icon, _assetRegistry, _customIconImage);
    }
}

void ChatChannelListItem::SetSelected(bool isSelected) {
    _button->SetInteractable(!isSelected);
}

void ChatChannelListItem::Clicked() {
    if (_dispatchSystem && _channel) {
        _dispatchSystem->Dispatch(DChatChannelListItemClickedAction{_channel});
    }
}

// Without a localization manager, before `Initialize` or after `Shutdown`, the label keeps its
// text.
void ChatChannelListGroupHeading::SetLocKey(std::string_view key) {
    if (_lm) {
        _label->SetText(_lm->Localize(key));
    }
}

}  // namespace Taviolo
