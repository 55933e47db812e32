/*
 * Runs the chat screen: it chooses a channel, keeps the view and the chat module on it, and passes
 * the player's actions on to the module. Each choice of channel ends in `SelectChannel`, which
 * also moves the kept draft along. The draft lives in the domain controller, so it outlasts this
 * controller and can be put back when the screen opens again. A change in the channel list goes
 * through `SelectDefaultChannel`, which rebuilds the list and finds the selected channel again.
 */
#include "social/chat/screen/chat_controller.h"

#include "engine/core/lists.h"
#include "framework/jobs/job_executor.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "social/chat/model/chat_channel.h"
#include "social/chat/model/chat_domain_controller.h"
#include "social/chat/model/chat_emotes.h"
#include "social/chat/services/chat_controller_module.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {

REGISTER_TYPE(ChatController);

void ChatController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // The context's channel wins, then the one the kept draft was typed in. If neither is set,
    // `SelectDefaultChannel` takes the first of the list once the view is there.
    if (const auto chat = Cast<SocialGameState::ChatContext>(context)) {
        _selectedChannel = chat->Channel;
    }
    // Back where the player was writing: a draft sent to another channel than it was written for would
    // say the wrong thing to the wrong people.
    if (!_selectedChannel && !_chatDc->KeptDraft().Text.empty()) {
        _selectedChannel = _chatDc->KeptDraft().TypedIn;
    }
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action done) { _chatControllerModule->Initialize(done, true); }});
    jobs->Add({this, [this](Action done) {
                   LoadAndRegisterView<ChatView>({this, [this, done](Ref<ChatView> view) {
                                                      _view = view;
                                                      done();
                                                  }});
               }});
    jobs->Execute({this, [this, context] {
                       if (!_view) {
                           FeatureInitializeFailed("failed to load chat view");
                           return;
                       }
                       _chatControllerModule->SetView(_view);
                       // The text is put in before a channel is selected. `SelectChannel` then
                       // ties the same draft to whichever channel is chosen, should the one it was
                       // typed in be gone.
                       _view->SetInputText(_chatDc->KeptDraft().Text);
                       _view->LoadEmotes(GetChatEmotes(*_gamedataDc, *_playerDc));
                       // Must come after `_view` is set, for without a view this returns at once
                       // and no channel is chosen.
                       SelectDefaultChannel();
                       FeatureInitializeFinish(context);
                       _dispatchSystem->Dispatch(DSocialControllerInitialized{});
                   }});
}

void ChatController::TickUpdate() {
    AFeatureController::TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
    _chatControllerModule->TickUpdate();
}

// The module is asked about its sending before anything is shut down, and the draft is emptied
// while the domain controller is still at hand.
void ChatController::Shutdown() {
    // A message on its way is no longer a draft, and its answer will not come here to clear the input: kept,
    // it would stand there unsent, and be sent twice.
    if (_chatControllerModule->IsSendingTheInput()) {
        _chatDc->KeepDraft({});
    }
    AFeatureController::Shutdown();
    _chatControllerModule->Shutdown();
    _view = nullptr;
}

// Carries the current channel, so that an `Initialize` given this context opens on it again.
Ref<GameStateTransitionContext> ChatController::CreateContext() {
    const auto context = New<SocialGameState::ChatContext>();
    context->Channel = _selectedChannel;
    return context;
}

void ChatController::SelectDefaultChannel() {
    if (!_view) {
        return;
    }
    const std::vector<Ref<ChatChannel>>& channels = _chatDc->Channels();
    _view->SetChannels(channels);
    // With no channels, the old selection is left alone, so it can still be matched when the list
    // fills again.
    if (channels.empty()) {
        return;
    }
    // Say the selection is an old club channel and the list now holds new global and club objects.
    // The old reference is not among them, but type and name match the new club channel, so that
    // is taken. Had the club gone, the first of the list would be.
    if (!_selectedChannel || !_chatDc->IsInChannel(_selectedChannel)) {
        // The player's record read again makes every channel anew: the one the player was in stays chosen.
        const Ref<ChatChannel> same =
            _selectedChannel
                ? Lists::FindOrDefault(channels,
                                       [&](const Ref<ChatChannel>& channel) {
                                           return channel->ChannelType == _selectedChannel->ChannelType &&
                                                  channel->ChannelName == _selectedChannel->ChannelName;
                                       })
                : nullptr;
        _selectedChannel = same ? same : channels.front();
    }
    // Done even when the selection has not changed, since the view's rows were just rebuilt and
    // its feed may hold lines that are gone.
    SelectChannel(_selectedChannel);
}

void ChatController::SelectChannel(const Ref<ChatChannel>& channel) {
    _selectedChannel = channel;
    // The input keeps its text from channel to channel, and so the draft is for the channel chosen now.
    if (!_chatDc->KeptDraft().Text.empty()) {
        _chatDc->KeepDraft({_chatDc->KeptDraft().Text, channel});
    }
    _chatControllerModule->SetChannel(channel);
    if (_view) {
        _view->SetSelectedChannel(channel);
    }
}

// Compared by reference: this works because `SelectDefaultChannel` swaps an outdated channel
// object for its new one.
void ChatController::HandleDispatchAction(DChatMessageAddedToChannelAction action) {
    if (_view && action.Channel == _selectedChannel) {
        _view->AddMessage(action.ChatMessage);
        _chatControllerModule->LineArrived(*action.Channel, *action.ChatMessage);
    }
}

void ChatController::HandleDispatchAction(DChatViewSendMessageAction action) {
    _chatControllerModule->SendMessage(action.MessageText, action.Channel);
}

void ChatController::HandleDispatchAction(DChatChannelListItemClickedAction action) {
    if (!action.Channel) {
        return;
    }
    // A tap on the channel already selected does not load its feed again, but still sets the
    // preview below.
    if (action.Channel != _selectedChannel) {
        SelectChannel(action.Channel);
    }
    const Serverproto::ChatChannelType type = action.Channel->ChannelType;
    // Only these two types become the default preview; picking another channel leaves the preview
    // as it was.
    if (type == Serverproto::GlobalChannel || type == Serverproto::ClubChannel) {
        _chatDc->SetDefaultPreviewMode(type);
    }
}

void ChatController::HandleDispatchAction(DChatMessageListItemClickedAction action) {
    if (!action.Message) {
        return;
    }
    // A tap on the bubble acts on the message itself; any other opens the menu for the player who
    // wrote it.
    if (action.ActionType == DChatMessageListItemClickedAction::Type::Bubble) {
        _chatControllerModule->PerformMessageAction(action.Message);
        return;
    }
    const Serverproto::ChatMessage& message = *action.Message;
    _chatControllerModule->ShowPlayerPopupMenu(
        message.channel_name(), message.player_id(), message.player_username(), message.message_id(),
        message.timestamp(), action.ListItem ? action.ListItem->PopupTransform() : nullptr);
}

void ChatController::HandleDispatchAction(DSendEmoteAction action) {
    _chatControllerModule->SendEmoteMessage(action.EmoteId);
}

void ChatController::HandleDispatchAction(DPostOpenChallenge) {
    _chatControllerModule->PostOpenBattleChallenge();
}

void ChatController::HandleDispatchAction(DChatChannelsChangedAction) {
    SelectDefaultChannel();
}

// The text is kept together with the channel selected while typing. Emptied input is kept too, and
// `Initialize` and `SelectChannel` take an empty text as no draft.
void ChatController::HandleDispatchAction(DChatViewDraftChangedAction action) {
    _chatDc->KeepDraft({std::move(action.Text), _selectedChannel});
}

}  // namespace Taviolo
