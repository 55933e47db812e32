#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// One chat channel and its latest messages.
class ChatChannel final : public Object {
public:
    static constexpr size_t MAX_MESSAGES_PER_CHANNEL = 80;

    /// Whether a deletion names the message or its sender. An empty id names nothing.
    static bool IsDeleted(const Serverproto::ChatMessage& message, std::string_view messageId,
                          std::string_view playerId);

    ChatChannel(Serverproto::ChatChannelType type, std::string name, std::string displayName,
                std::string icon = {});

    /// Newest first.
    const std::vector<Message<Serverproto::ChatMessage>>& Messages() const { return _messages; }
    Message<Serverproto::ChatMessage> GetMostRecentMessage() const;

    /// Whether the message belongs here.
    bool Accepts(const Serverproto::ChatMessage& message) const;
    /// Whether the message was stored: it must belong here, not be held already (by its id), and a full
    /// channel keeps nothing older than what it holds.
    bool TryAddMessage(const Message<Serverproto::ChatMessage>& message);
    /// Whether there were any.
    bool RemoveMessages(std::string_view messageId, std::string_view playerId);
    void ClearMessages() { _messages.clear(); }

    const Serverproto::ChatChannelType ChannelType;
    /// The server's name for it; the club's id for both of a club's channels.
    const std::string ChannelName;
    /// As the tabs show it: a club's name in it is shown as typed.
    const std::string DisplayName;
    /// Empty for the default icon.
    const std::string Icon;
    /// In server seconds. What was said before the channel was made counts as seen.
    std::optional<uint64_t> MostRecentSeenMessageTimestamp;

private:
    std::vector<Message<Serverproto::ChatMessage>> _messages;
};

}  // namespace Taviolo
