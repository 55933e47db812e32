/*
 * Runs the chat popup for the one channel type named in its context. Opening resolves that type to
 * a channel, then prepares the chat module and loads the view as two jobs, and joins them once
 * both are done. After that, dispatched actions drive it: new messages go to the view and then the
 * module, while sends, emotes and taps go straight to the module. The view and the module each
 * hold their own idea of the channel, so a change of `_selectedChannel` has to reach both.
 */
#include "social/chat/popup/chat_popup_controller.h"

#include "app/kit/input/kept_drafts.h"
#include "framework/jobs/job_executor.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "social/chat/model/chat_channel.h"
#include "social/chat/model/chat_domain_controller.h"
#include "social/chat/model/chat_emotes.h"
#include "social/chat/services/chat_controller_module.h"
#include "social/chat/widgets/chat_feed.h"

namespace Taviolo {

REGISTER_TYPE(ChatPopupController);

// `completed` is called on each way out, failures included, so whoever waits for the popup to open
// is not left waiting. A wrong context or a missing channel also closes the popup.
void ChatPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    if (!_context) {
        Log::Error(LogCategory::Chat, "Null context for chat popup controller");
        completed();
        Close();
        return;
    }
    _selectedChannel = _chatDc->GetChannelForType(_context->Channel);
    if (!_selectedChannel) {
        Log::Error(LogCategory::Chat, "No chat channel found for {0}",
                   Serverproto::ChatChannelType_Name(_context->Channel));
        completed();
        Close();
        return;
    }
    // Both jobs must call `done`, for the callback of `Execute` uses what each has prepared: the
    // module gets the loaded view there before it gets the channel.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) {
                   _chatControllerModule->Initialize(done, _context->AllowChatPlayerInteraction);
               }});
    jobs->Add({this, [this](Action done) {
                   LoadView<ChatPopupView>({this, [this, done](Ref<ChatPopupView> view) {
                                                _view = view;
                                                done();
                                            }});
               }});
    jobs->Execute({this, [this, completed] {
                       if (!_view) {
                           completed();
                           return;
                       }
                       _view->LoadEmotes(GetChatEmotes(*_gamedataDc, *_playerDc));
                       _chatControllerModule->SetView(_view);
                       // A battle's chat acts on no player: its lines and avatars take no tap there.
                       if (_view->Feed()) {
                           _view->Feed()->ActOnPlayers(_context->AllowChatPlayerInteraction);
                       }
                       _view->SetSelectedChannel(_selectedChannel);
                       _view->KeepDraftAs(DraftKey());
                       _chatControllerModule->SetChannel(_selectedChannel);
                       completed();
                   }});
}

// The module is asked about a message on its way before it is shut down. `_context` is checked
// first because `DraftKey` reads it, and it is null when `Initialize` was given the wrong kind.
void ChatPopupController::Shutdown() {
    // A message on its way is no longer a draft, and its answer will not come here to clear the input: kept,
    // it would stand there unsent, and be sent twice.
    if (_context && _chatControllerModule->IsSendingTheInput()) {
        _drafts->Keep(DraftKey(), "");
    }
    APopupController::Shutdown();
    _chatControllerModule->Shutdown();
    _view = nullptr;
}

// Built from the channel's type and not its name, as in "chat.popup.GlobalChannel", so a channel
// made anew with the same type finds the same draft. Needs `_context`.
std::string ChatPopupController::DraftKey() const {
    return "chat.popup." + Serverproto::ChatChannelType_Name(_context->Channel);
}

void ChatPopupController::TickUpdate() {
    APopupController::TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
    _chatControllerModule->TickUpdate();
}

// Channels are compared by reference, so a message for another channel, or for an older object of
// the same one, is passed over.
void ChatPopupController::HandleDispatchAction(DChatMessageAddedToChannelAction action) {
    if (_view && action.Channel == _selectedChannel) {
        _view->AddMessage(action.ChatMessage);
        _chatControllerModule->LineArrived(*action.Channel, *action.ChatMessage);
    }
}

// The channel comes with the action, as it was when the player submitted, and is not read from
// `_selectedChannel`.
void ChatPopupController::HandleDispatchAction(DChatPopupViewSendMessageAction action) {
    _chatControllerModule->SendMessage(action.MessageText, action.Channel);
}

void ChatPopupController::HandleDispatchAction(DChatMessageListItemClickedAction action) {
    if (!_context || !_context->AllowChatPlayerInteraction || !action.Message) {
        return;
    }
    if (action.ActionType == DChatMessageListItemClickedAction::Type::Bubble) {
        _chatControllerModule->PerformMessageAction(action.Message);
        return;
    }
    const Serverproto::ChatMessage& message = *action.Message;
    // Any tap other than on the bubble opens the player's menu. The menu gets a null transform
    // when the action names no list item.
    _chatControllerModule->ShowPlayerPopupMenu(
        message.channel_name(), message.player_id(), message.player_username(), message.message_id(),
        message.timestamp(), action.ListItem ? action.ListItem->PopupTransform() : nullptr);
}

void ChatPopupController::HandleDispatchAction(DSendEmoteAction action) {
    _chatControllerModule->SendEmoteMessage(action.EmoteId);
}

void ChatPopupController::HandleDispatchAction(DChatChannelsChangedAction) {
    if (!_view || !_context) {
        return;
    }
    // A channel that is gone is looked up again by the context's type, and the popup closes if
    // there is none. One that is still there stays selected, and is only shown again below.
    if (!_chatDc->IsInChannel(_selectedChannel)) {
        _selectedChannel = _chatDc->GetChannelForType(_context->Channel);
        if (!_selectedChannel) {
            Log::Error(LogCategory::Chat, "No chat channel found for {0}",
                       Serverproto::ChatChannelType_Name(_context->Channel));
            Close();
            return;
        }
        // The module hears of the channel only when it was replaced; the view is told either way,
        // so that its feed is filled afresh.
        _chatControllerModule->SetChannel(_selectedChannel);
    }
    _view->SetSelectedChannel(_selectedChannel);
}

void ChatPopupController::HandleDispatchAction(DChatPopupControllerAction action) {
    if (action.Action == DChatPopupControllerAction::Type::RequestClose) {
        Close();
    }
}

}  // namespace Taviolo
