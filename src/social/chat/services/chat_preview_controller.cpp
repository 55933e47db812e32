/*
 * Keeps a small strip of a channel's latest lines in step with the chat model. Initialize picks
 * the channel and loads the view; only when the view is there does it register for dispatched
 * actions and seed the strip with one old line. From then on new messages pass through
 * AddMessageToPreview, which formats them and records them in `_shownMessages`, the list that
 * deletions are matched against by index. `_mostRecentMsg` and `_shownOfNewestSecond` together
 * decide whether a line is still news.
 */
#include "social/chat/services/chat_preview_controller.h"

#include "app/services/feature_lock_controller.h"
#include "engine/core/format.h"
#include "engine/core/lists.h"
#include "engine/text/literal_text.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/prefs/shared_prefs.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view_controller.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/chat/model/chat_channel.h"
#include "social/chat/model/chat_domain_controller.h"
#include "social/chat/widgets/chat_preview_view.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {

REGISTER_TYPE(ChatPreviewController);

namespace {

// The preference is read under this exact text, so a changed key would miss a stored choice and
// fall back to the default of true.
constexpr std::string_view CHAT_PREVIEW_ENABLED = "CHAT_PREVIEW_ENABLED";

}  // namespace

void ChatPreviewController::Initialize(Action completed, bool startActive,
                                       Serverproto::ChatChannelType previewMode) {
    _isShutdown = false;
    _previewMode =
        previewMode == Serverproto::InvalidChannel ? _chatDc->GetDefaultPreviewMode() : previewMode;
    // Decided before the load starts: a Show call made while the view is still loading is not
    // remembered.
    const bool showAtOnce = startActive && ShouldShowChatPreview();
    _viewController->Load<ChatPreviewView>({this,
                                            [this, completed](Ref<ChatPreviewView> view) {
                                                _view = view;
                                                // The view is stored first because
                                                // AddMessageToPreview drops everything while `_view`
                                                // is null, both for dispatched messages and for the
                                                // old line added next.
                                                _dispatch->Register(this);
                                                PopulatePreviewWithOldMessages();
                                                completed();
                                            }},
                                           {this, &ChatPreviewController::IsShutdown}, showAtOnce, nullptr,
                                           {this, [this, completed] {
                                                // `completed` runs on failure as well, so the caller
                                                // is not left waiting; with `_view` null, Show and
                                                // TickUpdate then do nothing.
                                                LogError("failed to load the chat preview");
                                                completed();
                                            }});
}

bool ChatPreviewController::ShouldShowChatPreview() const {
    if (_kelvoSdk->DoesAadcApply() ||
        !_featureLockController->IsUnlocked(Gamedata::LockableFeature::Chat, false)) {
        return false;
    }
    // The player's own setting counts only once both gates above have passed.
    return _sharedPrefs->GetBool(CHAT_PREVIEW_ENABLED, true);
}

void ChatPreviewController::Show(bool show) {
    if (_view) {
        _view->Show(show && ShouldShowChatPreview());
    }
}

void ChatPreviewController::TickUpdate() {
    if (_view) {
        _view->TickUpdate();
    }
}

void ChatPreviewController::Shutdown() {
    _isShutdown = true;
    _dispatch->Unregister(this);
    _shownMessages.clear();
    if (_view) {
        _viewController->Release(_view);
        _view = nullptr;
    }
}

void ChatPreviewController::PopulatePreviewWithOldMessages() {
    const Ref<ChatChannel> channel = _chatDc->GetChannelForType(_previewMode);
    if (!channel) {
        return;
    }
    // The channel hands out its newest message first, so this takes the newest line that is not an
    // emote and stops there.
    for (const Message<Serverproto::ChatMessage>& message : channel->Messages()) {
        if (!ChatDomainController::IsEmoteMessage(message->message())) {
            AddMessageToPreview(message);
            return;
        }
    }
}

void ChatPreviewController::AddMessageToPreview(const Message<Serverproto::ChatMessage>& message) {
    if (!message || !_view) {
        return;
    }
    // Forward in time only; within the newest second, each line once.
    if (_mostRecentMsg && (_mostRecentMsg->timestamp() > message->timestamp() ||
                           (_mostRecentMsg->timestamp() == message->timestamp() &&
                            Lists::Contains(_shownOfNewestSecond, message)))) {
        return;
    }
    std::string line;
    if (message->message_type() == Serverproto::SystemChatMessage) {
        line = message->message();
    } else if (!ChatDomainController::IsEmoteMessage(message->message())) {
        // The name stands outside the format's noparse tags, which is why it goes through
        // LiteralText first.
        line = Format(CHAT_MESSAGE_FORMAT, LiteralText(message->player_username()), message->message());
    }
    // An emote leaves `line` empty and changes nothing here: after a text at second 100 and an
    // emote at 105, the mark stays at 100.
    if (!line.empty()) {
        _view->AddChatMessage(line);
        // Must run before `_mostRecentMsg` is replaced, since it compares the old second with the
        // new one. With 100 as the newest, a line of 99 was refused above, another of 100 joins
        // the list, and one of 101 starts it afresh.
        if (!_mostRecentMsg || _mostRecentMsg->timestamp() != message->timestamp()) {
            _shownOfNewestSecond.clear();
        }
        _shownOfNewestSecond.push_back(message);
        _mostRecentMsg = message;
        _shownMessages.push_back(message);
        // Trimmed from the front at the view's own limit, so that an index here means the same
        // line in the view.
        while (_shownMessages.size() > static_cast<size_t>(ChatPreviewView::MAX_PREVIEW_MESSAGES)) {
            _shownMessages.pop_front();
        }
    }
}

void ChatPreviewController::HandleDispatchAction(DChatMessageAddedToChannelAction action) {
    if (action.Channel && action.Channel->ChannelType == _previewMode) {
        const Message<Serverproto::ChatMessage> newest = action.Channel->GetMostRecentMessage();
        // A line of the same second as the newest stands after it in the channel: the one just taken is the
        // news.
        const bool isOfNewestSecond =
            newest && action.ChatMessage && action.ChatMessage->timestamp() == newest->timestamp();
        AddMessageToPreview(isOfNewestSecond ? action.ChatMessage : newest);
    }
}

void ChatPreviewController::HandleDispatchAction(DChatSettingsChangedAction) {
    const bool shows = ShouldShowChatPreview();
    if (shows && _view) {
        // Without this reset the channel's newest line would count as already shown, and the strip
        // just cleared would stay empty.
        _mostRecentMsg = nullptr;
        _shownOfNewestSecond.clear();
        _shownMessages.clear();
        _view->ClearMessages();
        PopulatePreviewWithOldMessages();
    }
    Show(shows);
}

void ChatPreviewController::HandleDispatchAction(DChatDeleteMessageAction action) {
    for (auto index = static_cast<int>(_shownMessages.size()) - 1; index >= 0; --index) {
        if (ChatChannel::IsDeleted(*_shownMessages[index], action.MessageId, action.PlayerId)) {
            _shownMessages.erase(_shownMessages.begin() + index);
            if (_view) {
                _view->RemoveChatMessage(index);
            }
        }
    }
}

void ChatPreviewController::HandleDispatchAction(DChatPreviewViewAction) {
    _gameStateMachine->EnterState<SocialGameState>(
        New<SocialGameState::ChatContext>(_chatDc->GetChannelForType(_previewMode)),
        DShowScrimAction::ForStateChange());
}

}  // namespace Taviolo
