#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/tessark.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"
#include "social/chat/model/chat_actions.h"

namespace Taviolo {

class ChatChannel;
class ChatPreviewIconWidget;

/// A chat icon was tapped: its screen opens the chat popup on that channel.
struct DChatPreviewIconWidgetAction {
    Serverproto::ChatChannelType Channel{};
    /// None when made from a channel alone.
    Ref<ChatPreviewIconWidget> WidgetRef{};
};

/// The chat icon of a screen, with a badge for what was said since the player last looked. Every icon of a
/// channel shares that channel's mark of the newest message seen.
class ChatPreviewIconWidget final : public Component, public Handles<DChatMessageAddedToChannelAction> {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies, Serverproto::ChatChannelType channel);
    void Shutdown();
    void ShowNewMessageBadge(bool show);

private:
    void HandleDispatchAction(DChatMessageAddedToChannelAction action) override;
    void Clicked();

    Ref<DispatchSystem> _dispatch;
    Serverproto::ChatChannelType _channel = Serverproto::InvalidChannel;
    std::string _localPlayerId;
    Ref<ChatChannel> _channelData;
    bool _isRegistered = false;

    SERIALIZED(Ref<SceneObject>, _newMessageBadge);
    SERIALIZED(Ref<Button>, _button);
};

}  // namespace Taviolo
