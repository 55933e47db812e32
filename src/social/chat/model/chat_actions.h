#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/tessark.h"
#include "proto/serverproto.h"

namespace Taviolo {

class ChatChannel;

/// The player has switched the chat previews on or off.
struct DChatSettingsChangedAction {};

/// The server has pushed a chat message.
struct DChatDynamicMessageAction {
    Message<Serverproto::ChatMessage> ChatMessage{};
};

/// Removes one message, or all those of one sender.
struct DChatDeleteMessageAction {
    std::string MessageId{};
    std::string PlayerId{};
};

/// Replaces all that the chat holds.
struct DChatHistoryChangeAction {
    std::vector<Message<Serverproto::ChatMessage>> ChatHistory{};
};

/// The item ids of the equipped emotes, by slot.
struct DEmoteDeckChangeAction {
    std::vector<uint64_t> EmoteDeck{};
};

struct DChatMessageAddedToChannelAction {
    Ref<ChatChannel> Channel{};
    Message<Serverproto::ChatMessage> ChatMessage{};
};

/// The set of channels was rebuilt, or messages were removed from one.
struct DChatChannelsChangedAction {};

}  // namespace Taviolo
