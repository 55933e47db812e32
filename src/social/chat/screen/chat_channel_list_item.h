#pragma once

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/tessark.h"
#include "framework/views/widget_dependency_container.h"

namespace Tessark {
class DispatchSystem;
class LocalizationManager;
class SingleAssetRegistry;
}  // namespace Tessark

namespace Taviolo {

class ChatChannel;

/// The player picked a channel of the chat tab's list.
struct DChatChannelListItemClickedAction {
    Ref<ChatChannel> Channel{};
};

/// A channel of the chat tab's list: its name and icon. The selected one takes no taps.
class ChatChannelListItem final : public Component {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies);
    void Shutdown();
    void SetData(const Ref<ChatChannel>& channel);
    void SetSelected(bool isSelected);
    const Ref<ChatChannel>& Channel() const { return _channel; }

private:
    void Clicked();

    Ref<DispatchSystem> _dispatchSystem;
    Ref<SingleAssetRegistry> _assetRegistry;
    Ref<ChatChannel> _channel;

    SERIALIZED(Ref<Label>, _label);
    SERIALIZED(Ref<Button>, _button);
    SERIALIZED(Ref<SceneObject>, _customIcon);
    SERIALIZED(Ref<RawImage>, _customIconImage);
    SERIALIZED(Ref<SceneObject>, _defaultIcon);
};

/// A heading between groups of channels.
class ChatChannelListGroupHeading final : public Component {
public:
    void Initialize(const Ref<LocalizationManager>& lm) { _lm = lm; }
    void Shutdown() { _lm = nullptr; }
    void SetLocKey(std::string_view key);

private:
    Ref<LocalizationManager> _lm;

    SERIALIZED(Ref<Label>, _label);
};

}  // namespace Taviolo
