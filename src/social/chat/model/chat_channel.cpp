/*
 * Keeps one channel's messages sorted newest first, so the front is the latest and the back is the
 * first to give way when the list is full. TryAddMessage asks Accepts, then looks for the id, then
 * makes room, and only then inserts by timestamp. RemoveMessages shares its IsDeleted test with
 * the worker's queues, so a deletion matches the same messages wherever they are held.
 */
#include "social/chat/model/chat_channel.h"

#include <algorithm>

#include "framework/time/chronos.h"

namespace Taviolo {

bool ChatChannel::IsDeleted(const Serverproto::ChatMessage& message, std::string_view messageId,
                            std::string_view playerId) {
    return (!messageId.empty() && message.message_id() == messageId) ||
           (!playerId.empty() && message.player_id() == playerId);
}

ChatChannel::ChatChannel(Serverproto::ChatChannelType type, std::string name, std::string displayName,
                         std::string icon)
    : ChannelType(type),
      ChannelName(std::move(name)),
      DisplayName(std::move(displayName)),
      Icon(std::move(icon)),
      MostRecentSeenMessageTimestamp(Chronos::SyncedRealTimeUtc().ToUnixSeconds()) {}

Message<Serverproto::ChatMessage> ChatChannel::GetMostRecentMessage() const {
    // Null for an empty channel, so callers must test the result.
    return _messages.empty() ? nullptr : _messages.front();
}

bool ChatChannel::TryAddMessage(const Message<Serverproto::ChatMessage>& message) {
    if (!Accepts(*message)) {
        return false;
    }
    // A line can reach us twice: a reconnect replays pushes, and a history can hold a line already pushed.
    const bool isHeld =
        !message->message_id().empty() && std::ranges::any_of(_messages, [&](const auto& held) {
            return held->message_id() == message->message_id();
        });
    if (isHeld) {
        return false;
    }
    // Strictly older, so a message goes behind those of its own timestamp: with 30, 20, 10 held,
    // another 20 lands just before the 10.
    const auto isOlder = [&](const auto& held) { return held->timestamp() < message->timestamp(); };
    if (_messages.size() >= MAX_MESSAGES_PER_CHANNEL) {
        // Not stored, so not announced either: listeners would show a line the channel does not hold.
        if (_messages.back()->timestamp() > message->timestamp()) {
            return false;
        }
        // A tie with the oldest also ends here: the held message goes and the new one takes the
        // last place.
        _messages.pop_back();
    }
    _messages.insert(std::ranges::find_if(_messages, isOlder), message);
    return true;
}

bool ChatChannel::RemoveMessages(std::string_view messageId, std::string_view playerId) {
    return std::erase_if(_messages, [&](const auto& held) { return IsDeleted(*held, messageId, playerId); }) >
           0;
}

bool ChatChannel::Accepts(const Serverproto::ChatMessage& message) const {
    // Club news is addressed to the club's channel, and the system message channel takes it as
    // well, whatever its name.
    const bool isClubNews = message.message_type() == Serverproto::SystemChatMessage &&
                            message.channel_type() == Serverproto::ClubChannel;
    return (message.channel_type() == ChannelType && message.channel_name() == ChannelName) ||
           (isClubNews && ChannelType == Serverproto::ClubSystemMessageChannel);
}

}  // namespace Taviolo
