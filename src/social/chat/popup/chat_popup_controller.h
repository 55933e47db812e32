#pragma once

#include "framework/popups/popup_controller.h"
#include "proto/serverproto.h"
#include "social/chat/model/chat_actions.h"
#include "social/chat/popup/chat_popup_view.h"
#include "social/chat/widgets/chat_message_list_item.h"
#include "social/emotes/widgets/emote_keyboard_widget.h"

namespace Taviolo {

class ChatControllerModule;
class ChatDomainController;
class KeptDrafts;
class GamedataDomainController;
class PlayerDomainController;

/// Asks an open chat popup to go, as when the battle under it ends.
struct DChatPopupControllerAction {
    enum class Type { RequestClose };

    Type Action{};
};

/// One channel's chat over another screen, fixed when it opens. In battle, taps on messages do nothing.
class ChatPopupController final
    : public APopupController,
      public Handles<DChatMessageAddedToChannelAction, DChatPopupViewSendMessageAction,
                     DChatMessageListItemClickedAction, DSendEmoteAction, DChatPopupControllerAction,
                     DChatChannelsChangedAction> {
public:
    struct Context : ITransitionContext {
        Context(Serverproto::ChatChannelType channel, bool allowChatPlayerInteraction)
            : Channel(channel), AllowChatPlayerInteraction(allowChatPlayerInteraction) {}

        Serverproto::ChatChannelType Channel;
        bool AllowChatPlayerInteraction;
    };

    bool ShouldBeRestoredFromHistory() const override { return false; }
    void Initialize(const Ref<ITransitionContext>& context, Action completed) override;
    void Shutdown() override;
    void TickUpdate() override;

private:
    void HandleDispatchAction(DChatMessageAddedToChannelAction action) override;
    void HandleDispatchAction(DChatPopupViewSendMessageAction action) override;
    void HandleDispatchAction(DChatMessageListItemClickedAction action) override;
    void HandleDispatchAction(DSendEmoteAction action) override;
    void HandleDispatchAction(DChatPopupControllerAction action) override;
    /// Lines taken back or of a player blocked leave the feed; a channel made anew is followed.
    void HandleDispatchAction(DChatChannelsChangedAction action) override;

    /// The key under which the channel's unsent text waits.
    std::string DraftKey() const;

    Inject<ChatControllerModule> _chatControllerModule{this};
    Inject<KeptDrafts> _drafts{this};
    Inject<ChatDomainController> _chatDc{this};
    Inject<GamedataDomainController> _gamedataDc{this};
    Inject<PlayerDomainController> _playerDc{this};

    Ref<Context> _context;
    Ref<ChatPopupView> _view;
    Ref<ChatChannel> _selectedChannel;
};

}  // namespace Taviolo
