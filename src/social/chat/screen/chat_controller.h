/*
 * Declares the controller that ties together the chat view, the chat module and the stored
 * channels. The view does not call it but dispatches actions, which arrive at the handlers below.
 * Those that change the channel end in `SelectChannel`, so that view, module and draft stay on the
 * same one.
 */
#pragma once

#include "framework/features/feature_controller.h"
#include "social/chat/model/chat_actions.h"
#include "social/chat/screen/chat_channel_list_item.h"
#include "social/chat/screen/chat_view.h"
#include "social/chat/widgets/chat_message_list_item.h"
#include "social/emotes/widgets/emote_keyboard_widget.h"

namespace Taviolo {

// Named only, as the `Inject` members need no more here; the source file includes the full types.
class ChatControllerModule;
class ChatDomainController;
class GamedataDomainController;
class PlayerDomainController;

/// The chat tab of the social area. It opens on the channel of its context, or else the global one, and
/// follows the channels as the store rebuilds them.
class ChatController final
    : public AFeatureController,
      public Handles<DChatMessageAddedToChannelAction, DChatViewSendMessageAction,
                     DChatChannelListItemClickedAction, DChatMessageListItemClickedAction, DSendEmoteAction,
                     DPostOpenChallenge, DChatChannelsChangedAction, DChatViewDraftChangedAction> {
public:
    void Initialize(const Ref<GameStateTransitionContext>& context) override;
    void Shutdown() override;
    void TickUpdate() override;
    Ref<GameStateTransitionContext> CreateContext() override;

private:
    void HandleDispatchAction(DChatMessageAddedToChannelAction action) override;
    void HandleDispatchAction(DChatViewSendMessageAction action) override;
    void HandleDispatchAction(DChatChannelListItemClickedAction action) override;
    void HandleDispatchAction(DChatMessageListItemClickedAction action) override;
    void HandleDispatchAction(DSendEmoteAction action) override;
    void HandleDispatchAction(DPostOpenChallenge action) override;
    void HandleDispatchAction(DChatChannelsChangedAction action) override;
    void HandleDispatchAction(DChatViewDraftChangedAction action) override;

    // Sends the channel list to the view, then selects a channel from it; does nothing without a
    // view.
    void SelectDefaultChannel();
    void SelectChannel(const Ref<ChatChannel>& channel);

    Inject<ChatControllerModule> _chatControllerModule{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};
    Inject<ChatDomainController> _chatDc{this};

    // Null until its load has finished and again after `Shutdown`, so the handlers that use it
    // check first.
    Ref<ChatView> _view;
    // May be null, or an object the store has since replaced, until `SelectDefaultChannel` has
    // checked it against the current list.
    Ref<ChatChannel> _selectedChannel;
};

}  // namespace Taviolo
