/*
 * Carries chat messages from dispatched actions to the channels on display. Handlers put incoming
 * lines into the worker; TickUpdate takes them out again, drops those withdrawn, gives system
 * messages their text and offers each to the active channels. Player and club changes rebuild the
 * channel list, while a new history empties the channels and refills them by way of the worker.
 * The message, history and deletion handlers need the worker, which exists only between Initialize
 * and Shutdown.
 */
#include "social/chat/model/chat_domain_controller.h"

#include "app/services/feature_lock_controller.h"
#include "engine/core/lists.h"
#include "engine/text/literal_text.h"
#include "framework/localization/localization_manager.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "social/chat/model/chat_worker.h"
#include "social/chat/model/profanity_filter.h"
#include "social/chat/model/system_chat_text.h"

namespace Taviolo {

ChatDomainController::ChatDomainController() = default;
ChatDomainController::~ChatDomainController() = default;

void ChatDomainController::Initialize() {
    // Comes before Register, because the handlers need the worker as soon as actions can reach
    // them.
    StartProcessIncomingMessagesThread();
    _dispatchSystem->Register(this);
}

void ChatDomainController::StartProcessIncomingMessagesThread() {
    // The worker ends before the member that keeps the filter alive.
    const ProfanityFilter* filter = &*_profanityFilter;
    _worker = std::make_unique<ChatWorker>(
        [filter](std::string_view text) { return filter->ReplaceProfanity(text); });
}

void ChatDomainController::Shutdown() {
    // Comes first, so that no action is handled once the worker is gone.
    _dispatchSystem->Unregister(this);
    if (_worker) {
        // Stop only sets a flag that the thread reads between lines. Clear then empties both
        // queues and disowns the line in hand, so its result is dropped.
        _worker->Stop();
        _worker->Clear();
    }
    _worker.reset();
}

void ChatDomainController::TickUpdate() {
    // One tick takes all that is finished. Null ends the loop, whether nothing is ready or there
    // is no worker.
    while (const auto message = _worker ? _worker->TakeFinished() : nullptr) {
        // The worker's Remove reaches only the lines it holds at that moment, so one that was
        // queued after its deletion is caught here.
        if (!IsWithdrawn(*message) && PrepareForDisplay(*message)) {
            AddToChannels(message);
        }
    }
}

Ref<ChatChannel> ChatDomainController::GetChannelForType(Serverproto::ChatChannelType type) const {
    return Lists::FindOrDefault(_activeChannels,
                                [&](const auto& channel) { return channel->ChannelType == type; });
}

bool ChatDomainController::IsInChannel(const Ref<Channel>& channel) const {
    return Lists::Contains(_activeChannels, channel);
}

Serverproto::ChatChannelType ChatDomainController::GetDefaultPreviewMode() {
    // A stored club choice is tested again on each call, since the player may have left the club:
    // it then turns into the global channel. A choice such as SocialChallengesChannel is returned
    // as it is.
    if (_defaultPreviewMode == Serverproto::InvalidChannel ||
        _defaultPreviewMode == Serverproto::ClubChannel) {
        const bool isInClub = PlayerExtensions::IsInAnyClub(_playerDc->Record());
        _defaultPreviewMode = isInClub ? Serverproto::ClubChannel : Serverproto::GlobalChannel;
    }
    return _defaultPreviewMode;
}

void ChatDomainController::HandleDispatchAction(DChatDynamicMessageAction action) {
    Require(_worker.get()).Enqueue(action.ChatMessage);
}

void ChatDomainController::HandleDispatchAction(DPlayerChangeProcessedAction action) {
    // What the account before typed and did not send, and the channel it chose to preview, are its own: kept,
    // one Enter would say its words under the new account's name.
    if (action.AnotherAccountTookOver) {
        _draft = {};
        _defaultPreviewMode = Serverproto::InvalidChannel;
    }
    // Nothing is retained: all channels are made anew and start empty, whereas a club change keeps
    // those that still match.
    RefreshChannels(false);
}

void ChatDomainController::HandleDispatchAction(DPlayerClubChangeProcessedAction) {
    RefreshChannels(true);
}

void ChatDomainController::HandleDispatchAction(DChatHistoryChangeAction action) {
    ChatWorker& worker = Require(_worker.get());
    // Lines still in the worker belong to what is being replaced. Left there, they would come out
    // later and mix with the new history.
    worker.Clear();
    for (const Ref<Channel>& channel : _activeChannels) {
        channel->ClearMessages();
    }
    for (const auto& message : action.ChatHistory) {
        worker.Enqueue(message);
    }
}

void ChatDomainController::HandleDispatchAction(DChatDeleteMessageAction action) {
    // A withdrawn line can be in three places, each handled in turn: not yet arrived, in the
    // worker, or stored in a channel.
    RememberWithdrawn(action.MessageId);
    Require(_worker.get()).Remove(action.MessageId, action.PlayerId);
    bool removedAny = false;
    for (const Ref<Channel>& channel : _activeChannels) {
        removedAny |= channel->RemoveMessages(action.MessageId, action.PlayerId);
    }
    // A line removed only from the worker was never announced, so listeners have nothing to
    // update.
    if (removedAny) {
        _dispatchSystem->Dispatch(DChatChannelsChangedAction{});
    }
}

void ChatDomainController::RememberWithdrawn(const std::string& messageId) {
    // The set tells whether the id is new. Were a repeated id queued twice, dropping its first
    // entry would forget the id while the second still stood in the queue.
    if (messageId.empty() || !_withdrawn.insert(messageId).second) {
        return;
    }
    _withdrawnOrder.push_back(messageId);
    // Set and queue shrink together: the 513th id pushes out the first.
    if (_withdrawnOrder.size() > MAX_WITHDRAWN_KEPT) {
        _withdrawn.erase(_withdrawnOrder.front());
        _withdrawnOrder.pop_front();
    }
}

bool ChatDomainController::IsWithdrawn(const Serverproto::ChatMessage& message) const {
    return !message.message_id().empty() && _withdrawn.contains(message.message_id());
}

void ChatDomainController::RefreshChannels(bool retainHistory) {
    const std::vector<Ref<Channel>> previous = std::exchange(_activeChannels, {});
    const auto add = [&](Serverproto::ChatChannelType type, const std::string& name,
                         const std::string& displayName, const std::string& icon = {}) {
        // A kept channel is the same object, with its messages and last seen time. The club
        // channels are named by the club's id, so another club gets fresh ones and the old club's
        // lines disappear.
        const Ref<Channel> kept = retainHistory ? FindChannel(previous, type, name) : nullptr;
        _activeChannels.push_back(kept ? kept : New<Channel>(type, name, displayName, icon));
    };

    const Serverproto::Player& player = _playerDc->Record();
    // The order of these calls is the display order that Channels promises.
    add(Serverproto::GlobalChannel, player.global_chat_channel_name(), _lm->Localize("CHAT_CHANNEL_GLOBAL"));
    if (_gamedataDc->IsShowSocialPvpFeature() &&
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::SocialPvp, false)) {
        add(Serverproto::SocialChallengesChannel, player.social_pvp_chat_channel_name(),
            _lm->Localize("SOCIAL_PVP_OPEN_CHALLENGE_CHANEL_DISPLAY_NAME"));
    }
    if (PlayerExtensions::IsInAnyClub(player)) {
        const std::string icon(Str(OrEmpty(_gamedataDc->GetInventoryItem(player.club_avatar_id())).Icon()));
        add(Serverproto::ClubChannel, player.club_id(), LiteralText(player.club_name()), icon);
        add(Serverproto::ClubSystemMessageChannel, player.club_id(),
            _lm->Localize("CLUB_SYSTEM_MESSAGE_CHANEL_DISPLAY_NAME", LiteralText(player.club_name())), icon);
    }
    _dispatchSystem->Dispatch(DChatChannelsChangedAction{});
}

Ref<ChatChannel> ChatDomainController::FindChannel(const std::vector<Ref<Channel>>& channels,
                                                   Serverproto::ChatChannelType type, std::string_view name) {
    // Both parts are needed: the two club channels share one name, and the type alone would also
    // match the channel of a club since left.
    return Lists::FindOrDefault(channels, [&](const auto& channel) {
        return channel->ChannelType == type && channel->ChannelName == name;
    });
}

bool ChatDomainController::PrepareForDisplay(Serverproto::ChatMessage& message) {
    if (message.message_type() != Serverproto::SystemChatMessage) {
        // Types other than user and system messages are not shown.
        return message.message_type() == Serverproto::UserChatMessage;
    }
    // A message that cannot be turned into text costs only itself. Uncaught, the exception would
    // leave TickUpdate before the remaining lines were handled.
    try {
        message.set_message(GetSystemChatText(message, *_lm));
    } catch (const std::exception& error) {
        LogWarning("Failed to parse system message: {0}", error.what());
        return false;
    }
    return !message.message().empty();
}

void ChatDomainController::AddToChannels(const Message<Serverproto::ChatMessage>& message) {
    bool isAccepted = false;
    // A listener may change the channels.
    for (const Ref<Channel>& channel : Lists::ToVector(_activeChannels)) {
        // Kept apart from being stored: a duplicate is accepted but not added, and must not be
        // reported as having an unknown channel. The loop goes on after a match, since club news
        // belongs in two channels.
        isAccepted = isAccepted || channel->Accepts(*message);
        if (channel->TryAddMessage(message)) {
            _dispatchSystem->Dispatch(DChatMessageAddedToChannelAction{channel, message});
        }
    }
    if (!isAccepted) {
        LogWarning("Chat message received for unknown channel: {0} [{1}]",
                   Serverproto::ChatChannelType_Name(message->channel_type()), message->channel_name());
    }
}

}  // namespace Taviolo
